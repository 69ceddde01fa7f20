/*
 * Exercises the sentence readers. readSale finds items, quantities, the customer and credit in a
 * sales sentence. sentenceToStep and stepJson make one button step. describeToButton splits a
 * description into a name, steps and unread text. recipeToShare and recipeToInstall strip a button
 * to a shareable recipe and fit one to this shop. stepToCommand turns a step into a ledger command
 * in minor units.
 */
#include <gtest/gtest.h>

#include "parse/button_description.h"
#include "parse/recipe_share.h"
#include "parse/sale_sentence.h"
#include "parse/step_command.h"
#include "parse/step_sentence.h"

namespace qv::sentences {
namespace {

// A small shop: two names that hold one another, and a product whose name
// starts with "و" and one with "ل", which must not be cut as "and" or "to".
ProductIndex shop() {
  // Each entry is sku, name and an empty third field.
  return ProductIndex({{"T1", "شاي", ""},
                       {"T2", "شاي كبير", ""},
                       {"S1", "سكر", ""},
                       {"R1", "أرز", ""},
                       {"B1", "عيش بلدي", ""},
                       {"C1", "جبنة", ""},
                       {"W1", "ورق عنب", ""},
                       {"L1", "لبن", ""},
                       {"E1", "Tea", ""}});
}

// One name holds another, so the longest-match rule can be checked.
const std::vector<std::string> kCustomers = {"أحمد", "أحمد علي", "Sara"};

std::string described(const SaleReading& r) {
  std::string out;
  // Each item is written as sku x qty (times), with "?" before parts no product matched.
  for (const SaleItem& item : r.items) out += item.sku + "x" + item.qty + "(" + std::to_string(item.times) + ") ";
  for (const std::string& part : r.notFound) out += "?" + part + " ";
  out += "|" + r.customer + (r.credit ? "|credit" : "|");
  return out;
}

struct SaleCase {
  const char* text;
  const char* expected;
};

TEST(SentenceToSale, ReadsItemsCustomerAndCredit) {
  const SaleCase cases[] = {
      {"بعت 3 شاي و2 سكر لأحمد آجل", "T1x3(3) S1x2(2) |أحمد|credit"},
      {"بعت 2 ارز لأحمد آجل", "R1x2(2) |أحمد|credit"},
      // Arabic-Indic digits, a blank after "و", the mark as its own word.
      {"بعت ٣ شاي و ٢ سكر ل أحمد", "T1x3(3) S1x2(2) |أحمد|"},
      // Credit said before the customer; the longer known name wins.
      {"بعنا 2 أرز على الحساب لاحمد علي", "R1x2(2) |أحمد علي|credit"},
      // Dialect spellings fold: taa marbuta, alef forms, tatweel.
      {"بعت تلاتة عيش لـأحمد", "B1x3(3) |أحمد|"},
      {"بعت ثلاثه عيش", "B1x3(3) ||"},
      {"بعت نص كيلو جبنة", "C1x0.5(1) ||"},
      {"بعت نص جبنه", "C1x0.5(1) ||"},
      {"بعت 2.5 جبنة، 1 سكر", "C1x2.5(3) S1x1(1) ||"},
      {"sold 3 tea and 2 sugar to Sara on credit", "E1x3(3) ?sugar |Sara|credit"},
      {"sell Tea, 2 tea to Mona Adel", "E1x1(1) E1x2(2) |Mona Adel|"},
      // A new customer joined to "ل"; "لبن" and "ورق" are products, not cuts.
      {"بعت 2 لبن و ورق عنب لمحمود", "L1x2(2) W1x1(1) |محمود|"},
      {"بعت 2 لبن", "L1x2(2) ||"},
      {"بعت شاي كبير", "T2x1(1) ||"},
      {"بعت 2 فول و3 سكر", "S1x3(3) ?فول ||"},
      {"شكك", "||credit"},
      {"بعت 99999 سكر", "S1x99999(1000) ||"},
  };
  ProductIndex products = shop();
  for (const SaleCase& c : cases) {
    // The cases show times as qty made whole: 0.5 gives 1, 2.5 gives 3, and 99999 is held at 1000.
    // A name after the "to" mark that is not in kCustomers is still taken as the customer.
    EXPECT_EQ(described(readSale(c.text, products, kCustomers)), c.expected) << c.text;
  }
}

struct StepCase {
  const char* text;
  const char* json;  // "" for no step
};

// The cases follow sentenceToStep's rule order. "" expects nullopt, as when a transfer or expense
// has no amount, or the open words name no screen.
TEST(SentenceToStep, OneRuleWinsInOrder) {
  const StepCase cases[] = {
      {"حوّل 500 من البنك", R"({"amount":500,"from":"BANK","k":"transfer","to":"CASH:main"})"},
      {"حوّل 500 من الخزنة للخزنة", ""},
      {"حول ٢٠٠٠ من الخزنة لفودافون كاش", R"({"amount":2000,"from":"CASH:main","k":"transfer","to":"WALLET"})"},
      {"move 300", R"({"amount":300,"from":"CASH:main","k":"transfer","to":"BANK"})"},
      {"حول من البنك", ""},
      {"ادفع كهربا 1٬250", R"({"amount":1250,"category":"power","from":"CASH:main","k":"expense"})"},
      {"يدفع مصروف إيجار 3,000.50 من البنك", R"({"amount":3000.5,"category":"rent","from":"BANK","k":"expense"})"},
      {"pay a rent expense of 3000 from cash", R"({"amount":3000,"category":"rent","from":"CASH:main","k":"expense"})"},
      {"اصرف ٫٥ يومية", R"({"amount":5,"category":"wages","from":"CASH:main","k":"expense"})"},
      {"مصروف 40 بنزين", R"({"amount":40,"category":"other","from":"CASH:main","k":"expense"})"},
      {"ادفع الايجار", ""},
      {"ابعت واتساب بمبيعات النهارده والربح", "{\"k\":\"whatsapp\",\"text\":\"{shop} · {date}\\nمبيعات النهارده {sales}\\nالربح {profit}\"}"},
      {"رسالة فيها صباح الخير", R"({"k":"whatsapp","text":"صباح الخير"})"},
      {"whatsapp", R"({"k":"whatsapp","text":"تمام"})"},
      {"افتح شاشة الجرد", R"({"k":"goto","view":"count"})"},
      {"go to reports", R"({"k":"goto","view":"reports"})"},
      {"افتح الباب", ""},
      {"يحط فيها 2 شاي، سكر و3 فول", R"({"k":"sale","lines":[{"name":"شاي","qty":2,"sku":"T1"},{"name":"سكر","qty":1,"sku":"S1"},{"name":"فول","qty":3}]})"},
      // "نص" is a quantity in a sale only: here it is part of the name.
      {"حط نص شاي", R"({"k":"sale","lines":[{"name":"شاي","qty":1,"sku":"T1"}]})"},
      {"اعمل قهوة", ""},
  };
  ProductIndex products = shop();
  for (const StepCase& c : cases) {
    auto step = sentenceToStep(c.text, products);
    // A missing step is compared as "", so a wrong rule firing shows its JSON in the failure.
    EXPECT_EQ(step ? stepJson(*step) : "", c.json) << c.text;
  }
}

std::string stepsOf(const ButtonDraft& draft) {
  std::string out;
  // Step JSON is concatenated with no separator, so stepsOf strings compare the whole sequence at
  // once.
  for (const Step& step : draft.steps) out += stepJson(step);
  return out;
}

TEST(DescribeToButton, NameStepsAndWhatWasNotUnderstood) {
  ProductIndex products = shop();
  // The name follows the button word, and the two clauses joined by "then" become two steps with
  // nothing left over.
  ButtonDraft rent = describeToButton("زرار اسمه إيجار يدفع مصروف إيجار 3000 من الخزنة وبعدين يبعت واتساب بمبيعات النهارده", products);
  EXPECT_EQ(rent.name, "إيجار");
  EXPECT_EQ(stepsOf(rent), "{\"amount\":3000,\"category\":\"rent\",\"from\":\"CASH:main\",\"k\":\"expense\"}"
                           "{\"k\":\"whatsapp\",\"text\":\"{shop} · {date}\\nمبيعات النهارده {sales}\"}");
  EXPECT_TRUE(rent.notUnderstood.empty());

  ButtonDraft english = describeToButton("a button called \"Rent\" pays a rent expense of 3000 from cash then sends a WhatsApp with today's sales", products);
  EXPECT_EQ(english.name, "Rent");
  EXPECT_EQ(english.steps.size(), 2u);

  // A guillemet-quoted name is taken whole. Clauses split at the Arabic semicolon and at the
  // newline, and the unreadable clause lands in notUnderstood.
  ButtonDraft quoted = describeToButton("زر «فطار الصبح» يبيع 2 شاي؛ يفتح البيع\nيعمل حاجة غريبة", products);
  EXPECT_EQ(quoted.name, "فطار الصبح");
  EXPECT_EQ(stepsOf(quoted), R"({"k":"sale","lines":[{"name":"شاي","qty":2,"sku":"T1"}]}{"k":"goto","view":"sell"})");
  EXPECT_EQ(quoted.notUnderstood, std::vector<std::string>{"يعمل حاجة غريبة"});

  // No "button … verb": the first three words name it and the whole text is read.
  ButtonDraft plain = describeToButton("حول 500 للبنك ثم ادفع نور 200", products);
  // With no button word, the first three words name the button and every clause is still read as
  // steps.
  EXPECT_EQ(plain.name, "حول 500 للبنك");
  EXPECT_EQ(plain.steps.size(), 2u);

  ButtonDraft long_name = describeToButton("button named ThisNameIsMuchLongerThanThirtyLetters opens reports", products);
  // The name is cut to its first 30 characters.
  EXPECT_EQ(long_name.name, "ThisNameIsMuchLongerThanThirty");
}

TEST(RecipeToShare, CarriesNoAmountCodePhoneOrSentence) {
  rapidjson::Document button;
  button.Parse(R"({"id":"b1","name":"إيجار","icon":"🏠","place":"home","from":"market",
    "desc":"زرار إيجار يدفع 3000 لأحمد","steps":[
    {"k":"sale","lines":[{"name":"شاي","qty":2,"sku":"T1","price":500}]},
    {"k":"expense","category":"rent","amount":3000,"from":"CASH:main"},
    {"k":"transfer","from":"CASH:main","to":"BANK","amount":"250"},
    {"k":"whatsapp","text":"{sales}","to":"01001234567"},
    {"k":"goto","view":"today","extra":1}]})");
  // Sharing drops id, desc, from, sku, price, the phone and unknown members. Amounts become 0
  // whether given as a number or as text, and the recipe is wrapped with the kind.
  EXPECT_EQ(recipeToShare(button, "grocery"),
            R"({"kind":"grocery","recipe":{"icon":"🏠","name":"إيجار","place":"home","steps":[)"
            R"({"k":"sale","lines":[{"name":"شاي","qty":2}]},)"
            R"({"amount":0,"category":"rent","from":"CASH:main","k":"expense"},)"
            R"({"amount":0,"from":"CASH:main","k":"transfer","to":"BANK"},)"
            R"({"k":"whatsapp","text":"{sales}"},{"k":"goto","view":"today"}]}})");
}

// A recipe from outside keeps only what a shared recipe may carry; its sale
// lines find this shop's products by name, and it is marked as the market's.
TEST(RecipeToInstall, KeepsTheSharedShapeAndFindsThisShopsProducts) {
  rapidjson::Document recipe;
  recipe.Parse(R"({"id":"x9","name":"فطار الصبح","icon":"☕","place":"sell","desc":"يبيع لأحمد","steps":[
    {"k":"sale","lines":[{"name":"شاى","qty":2,"sku":"FOREIGN","price":1},{"name":"كافيار","qty":1}]},
    {"k":"expense","category":"rent","amount":3000,"from":"CASH:main"},
    {"k":"whatsapp","text":"{sales}","to":"01001234567"},"not a step"]})");
  // The sale line's variant spelling still finds T1, and its foreign sku and price are dropped.
  // The unknown name is kept without a sku, the non-object step is dropped, and from is set to
  // market.
  EXPECT_EQ(recipeToInstall(recipe, shop()),
            R"({"from":"market","icon":"☕","name":"فطار الصبح","place":"sell","steps":[)"
            R"({"k":"sale","lines":[{"name":"شاى","qty":2,"sku":"T1"},{"name":"كافيار","qty":1}]},)"
            R"({"amount":0,"category":"rent","from":"CASH:main","k":"expense"},)"
            R"({"k":"whatsapp","text":"{sales}"}]})");
  rapidjson::Document notAnObject;
  notAnObject.Parse("[1]");
  // A recipe that is not an object installs as only the from mark.
  EXPECT_EQ(recipeToInstall(notAnObject, shop()), R"({"from":"market"})");
}

TEST(StepToCommand, AmountsInMinorUnits) {
  struct Case {
    const char* step;
    const char* command;
  };
  const Case cases[] = {
      {R"({"k":"expense","category":"rent","amount":3000,"from":"CASH:main"})",
       R"({"amount":300000,"category":"rent","from":"CASH:main","type":"expense"})"},
      {R"({"k":"transfer","from":"BANK","to":"WALLET","amount":"12.5"})",
       R"({"amount":1250,"from":"BANK","to":"WALLET","type":"moneyTransfer"})"},
      {R"({"k":"expense","category":"other","amount":"abc","from":"BANK"})",
       R"({"amount":0,"category":"other","from":"BANK","type":"expense"})"},
      {R"({"k":"expense","category":"other","amount":1.234,"from":"BANK"})",
       R"({"amount":0,"category":"other","from":"BANK","type":"expense"})"},
      {R"({"k":"goto","view":"sell"})", ""},
  };
  for (const Case& c : cases) {
    rapidjson::Document step;
    step.Parse(c.step);
    // Whole units scale by the currency's decimals, so 3000 becomes 300000 and "12.5" becomes
    // 1250. Unreadable text and 1.234, which has more decimals than EGP allows, give 0. A goto
    // step makes no command, and transfer becomes moneyTransfer.
    EXPECT_EQ(stepToCommand(step, "EGP").value_or(""), c.command) << c.step;
  }
}

}  // namespace
}  // namespace qv::sentences
