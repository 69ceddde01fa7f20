// The chart of accounts and the naming of accounts from typed phrases.
//
// accountInfo never fails: every text is some account, and a code of no known
// form is shown under its own code with `known` false, so a foreign or
// mistyped code in a log still appears in every listing instead of vanishing.
#include "engine/books/accounts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/base/unicode.h"

namespace qv {

namespace {

struct FixedAccount {
  std::string_view code, number, ar, en, kind;
};

// Searched linearly by code in accountInfo; number is what listings sort by, and ar and en are the
// Arabic and English names.
constexpr FixedAccount kFixedAccounts[] = {
    {"BANK", "1201", "البنك", "Bank", "asset"},
    {"WALLET", "1202", "المحفظة الإلكترونية", "E-wallet", "asset"},
    {"CARD", "1203", "مدفوعات البطاقات تحت التسوية", "Card payments to settle", "asset"},
    {"AR", "1300", "العملاء (مدينون)", "Customers (receivable)", "asset"},
    {"ADVANCES", "1350", "سلف الموظفين", "Staff advances", "asset"},
    {"INVENTORY", "1400", "المخزون", "Inventory", "asset"},
    {"VAT_IN", "1500", "ضريبة مشتريات قابلة للخصم", "Input VAT", "asset"},
    {"FIXED_ASSETS", "1600", "الأصول الثابتة", "Fixed assets", "asset"},
    {"ACC_DEPRECIATION", "1650", "مجمع الإهلاك", "Accumulated depreciation", "asset"},
    {"AP", "2100", "الموردين (دائنون)", "Suppliers (payable)", "liability"},
    {"VAT_OUT", "2200", "ضريبة مبيعات مستحقة", "Output VAT", "liability"},
    {"GIFT_CARDS", "2300", "كروت هدايا لم تُصرف", "Unspent gift cards", "liability"},
    {"PAYROLL_PAYABLE", "2400", "رواتب مستحقة", "Salaries payable", "liability"},
    {"DEDUCTIONS_PAYABLE", "2450", "استقطاعات مستحقة (تأمينات وضرائب)", "Payroll deductions payable", "liability"},
    {"EQUITY", "3100", "رأس المال", "Capital", "equity"},
    {"DRAWINGS", "3200", "مسحوبات صاحب المحل", "Owner's drawings", "equity"},
    {"SALES", "4100", "المبيعات", "Sales", "revenue"},
    {"SALES_DISCOUNTS", "4150", "خصومات مسموح بها", "Sales discounts", "revenue"},
    {"SALES_RETURNS", "4200", "مردودات المبيعات", "Sales returns", "revenue"},
    {"ASSET_GAIN", "4300", "أرباح وخسائر بيع أصول", "Gain or loss on assets", "revenue"},
    {"COGS", "5100", "تكلفة البضاعة المباعة", "Cost of goods sold", "expense"},
    {"SHRINKAGE", "5150", "فروق الجرد", "Stock differences", "expense"},
    {"CASH_OVER_SHORT", "5160", "فروق الخزنة", "Cash over and short", "expense"},
};

struct ExpenseCategory {
  std::string_view id, number, ar, en;
};

// Category ids as they follow the EXP: prefix, each with its own number and names.
constexpr ExpenseCategory kExpenseCategories[] = {
    {"rent", "5201", "إيجار", "Rent"},
    {"power", "5202", "كهرباء", "Electricity"},
    {"wages", "5203", "أجور", "Wages"},
    {"transport", "5204", "نقل", "Transport"},
    {"gifts", "5205", "هدايا ودعاية", "Gifts and promotion"},
    {"depreciation", "5206", "إهلاك", "Depreciation"},
    {"other", "5299", "نثريات", "Other expenses"},
};

constexpr std::string_view kDrawerPrefix = "CASH:";
constexpr std::string_view kExpensePrefix = "EXP:";

// Every account built here has known set true; only the fallback in accountInfo sets it false.
AccountInfo known(std::string_view code, std::string number, std::string ar, std::string en, std::string_view kind) {
  return {std::string(code), std::move(number), std::move(ar), std::move(en), kind, true};
}

AccountInfo drawerInfo(std::string_view code, std::string_view id) {
  // "main" has a fixed number; any other drawer id is numbered and named from the id itself, so
  // "CASH:back" gets 1100-back.
  if (id == "main") return known(code, "1101", "الخزنة الرئيسية", "Main cash", "asset");
  std::string d(id);
  return known(code, "1100-" + d, "خزنة " + d, "Cash " + d, "asset");
}

AccountInfo expenseInfo(std::string_view code, std::string_view category) {
  // A listed category takes its fixed number, so "EXP:rent" is 5201; an unlisted one such as
  // "EXP:fuel" becomes 5200-fuel.
  for (const auto& c : kExpenseCategories)
    if (c.id == category) return known(code, std::string(c.number), std::string(c.ar), std::string(c.en), "expense");
  std::string k(category);
  return known(code, "5200-" + k, "مصروف " + k, "Expense " + k, "expense");
}

}  // namespace

std::string_view requireMoneyAccount(const Json* code) {
  if (code && code->IsString() && isMoneyAccount(jsonText(*code))) return jsonText(*code);
  // The error shows what was given: nothing for a missing value, the text for a string that is no
  // money account, canonical JSON for anything else.
  std::string shown = code == nullptr ? "" : code->IsString() ? std::string(jsonText(*code)) : canonicalJson(*code);
  throw EngineError("NOT_MONEY_ACCOUNT", shown);
}

std::vector<MoneyPart> moneyParts(const Json* list, std::string_view label) {
  std::vector<MoneyPart> parts;
  if (!isGiven(list)) return parts;
  if (!list->IsArray()) requireMoneyAccount(list);
  parts.reserve(list->Size());
  for (const auto& part : list->GetArray()) {
    // Each part needs a money account and an amount that passes requirePositive under label; the
    // first bad part throws.
    std::string_view account = requireMoneyAccount(member(part, "account"));
    parts.push_back({std::string(account), requirePositive(member(part, "amount"), label)});
  }
  return parts;
}

int64_t sumOf(const std::vector<MoneyPart>& parts, std::string_view label) {
  int64_t sum = 0;
  // Adds through safeAdd with label, starting from 0, so an empty list sums to 0.
  for (const auto& p : parts) sum = safeAdd(sum, p.amount, label);
  return sum;
}

std::string_view supplierOf(const Json& command) {
  // A missing supplierId gives an empty view, as does one made only of blanks.
  return trimBlanks(textMember(command, "supplierId").value_or(""));
}

AccountInfo accountInfo(std::string_view code) {
  // Fixed codes are tried first, then CASH: drawers, then EXP: categories; anything else falls to
  // the unknown case.
  for (const auto& a : kFixedAccounts)
    if (a.code == code) return known(code, std::string(a.number), std::string(a.ar), std::string(a.en), a.kind);
  if (isDrawer(code)) return drawerInfo(code, code.substr(kDrawerPrefix.size()));
  if (code.starts_with(kExpensePrefix)) return expenseInfo(code, code.substr(kExpensePrefix.size()));
  std::string x(code);
  // An unknown code is its own name in both languages and numbered 9999-code, so by number it
  // sorts after every account above, whose numbers start with 1 to 5.
  return {x, "9999-" + x, x, x, "other", false};
}

void sortByNumber(std::vector<std::string>& codes) {
  std::vector<std::pair<std::string, std::string>> numbered;
  numbered.reserve(codes.size());
  // Each code is moved out beside its number and moved back in sorted order.
  for (auto& code : codes) numbered.emplace_back(accountInfo(code).number, std::move(code));
  // The page compares texts by UTF-16 code units; so does this order.
  std::sort(numbered.begin(), numbered.end(),
            [](const auto& a, const auto& b) { return compareUtf16(a.first, b.first) < 0; });
  for (size_t i = 0; i < codes.size(); ++i) codes[i] = std::move(numbered[i].second);
}

namespace {

// The phrase lower-cased as the page's toLowerCase does, so "BANK" and
// "Bank" name the same account on every device.
std::string lowerCased(std::string_view phrase) {
  // Lowered code point by code point; U+0130 becomes two code points, so the result may be longer
  // than the phrase.
  std::u32string lower;
  for (char32_t cp : toCodePoints(phrase)) appendLower(lower, cp);
  return toUtf8(lower);
}

// A plain substring test: a word matches anywhere in the text, also inside a longer word.
template <size_t N>
bool containsAny(std::string_view text, const std::array<std::string_view, N>& words) {
  return std::any_of(words.begin(), words.end(), [text](std::string_view w) { return text.find(w) != text.npos; });
}

constexpr std::array<std::string_view, 2> kBankWords = {"بنك", "bank"};
constexpr std::array<std::string_view, 4> kWalletWords = {"محفظ", "فودافون", "انستا", "wallet"};

struct TypedCategory {
  std::string_view id;
  std::array<std::string_view, 7> words;  // lower case; unused slots empty
};

// In the order they are tried: the first category whose word appears wins.
constexpr TypedCategory kTypedCategories[] = {
    {"rent", {"ايجار", "إيجار", "rent"}},
    {"power", {"كهربا", "كهرباء", "نور", "electric", "power"}},
    {"wages", {"مرتب", "مرتبات", "اجور", "أجور", "يومية", "wage", "salary"}},
    {"transport", {"نقل", "مواصلات", "شحن", "توصيل", "transport"}},
    {"gifts", {"هدايا", "هدية", "دعاية", "اعلان", "إعلان", "gift", "promo"}},
};

// Names come from kExpenseCategories, where every id of kTypedCategories is listed; any other id
// gives an empty PhraseName.
PhraseName typedCategoryName(std::string_view id) {
  for (const auto& c : kExpenseCategories)
    if (c.id == id) return {c.id, c.ar, c.en};
  return {};
}

}  // namespace

PhraseName moneyAccountOfPhrase(std::string_view phrase) {
  std::string text = lowerCased(phrase);
  // Bank words are tried before wallet words, so a phrase naming both gives the bank; one naming
  // neither falls to the main drawer.
  if (containsAny(text, kBankWords)) return {"BANK", "البنك", "Bank"};
  if (containsAny(text, kWalletWords)) return {"WALLET", "المحفظة", "E-wallet"};
  return {"CASH:main", "الخزنة", "Cash"};
}

PhraseName expenseCategoryOfPhrase(std::string_view phrase) {
  std::string text = lowerCased(phrase);
  // Categories are tried in table order, so "rent and salary" gives rent and "parent" matches rent
  // too; empty slots are skipped, since an empty word is found in every text.
  for (const auto& c : kTypedCategories)
    for (std::string_view word : c.words)
      if (!word.empty() && text.find(word) != text.npos) return typedCategoryName(c.id);
  return {"other", "نثريات", "Other"};
}

}  // namespace qv
