/*
 * Turns one typed sentence into one button step, and writes a step back out as JSON.
 * sentenceToStep first converts digits to Western digits, then splits the text into words and
 * folds it. It then tries fixed trigger tables in order: WhatsApp, transfer, expense, open-screen,
 * and finally a sale read against the product index. The first rule whose trigger appears decides
 * the result, even when that rule then returns nothing. Accounts, expense categories, screens and
 * message lines come from pattern tables as keys. stepJson writes only the fields of the step's
 * kind, with keys in alphabetical order.
 */
#include "parse/step_sentence.h"

#include "engine/base/canonical.h"
#include "engine/base/fold_text.h"
#include "parse/sale_items.h"
#include "parse/sentence_text.h"
#include "parse/sentence_words.h"

namespace qv::sentences {

namespace {

// Only the kind is set; every other field stays empty for the caller to fill.
Step stepOf(std::string_view kind) {
  Step step;
  step.k = kind;
  return step;
}

// Tables are scanned in order, so when a word holds words of two accounts, the earlier table row
// wins.
std::optional<std::string_view> accountOf(std::string_view folded) {
  for (const Pattern& account : kAccounts)
    if (holdsAny(folded, account.words)) return account.key;
  return std::nullopt;
}

// Duplicates are kept in word order, so naming the same account twice yields two equal entries,
// which transfer then rejects.
std::vector<std::string_view> accountsIn(const std::vector<Word>& words, size_t from) {
  std::vector<std::string_view> accounts;
  for (size_t i = from; i < words.size(); ++i)
    if (auto account = accountOf(words[i].folded)) accounts.push_back(*account);
  return accounts;
}

// whole selects inRow for the trigger match; otherwise holdsAny is used.
std::optional<size_t> firstWordIn(const std::vector<Word>& words, std::string_view row, bool whole) {
  for (size_t i = 0; i < words.size(); ++i)
    if (whole ? inRow(words[i].folded, row) : holdsAny(words[i].folded, row)) return i;
  return std::nullopt;
}

// This always returns a step. Matched message-line keys are appended in table order, one per line,
// below kWhatsAppHeader. Otherwise the words after the trigger become the message text.
std::optional<Step> whatsApp(const std::vector<Word>& words, std::string_view folded) {
  Step step = stepOf("whatsapp");
  std::string lines;
  for (const Pattern& line : kWhatsAppLines)
    if (holdsAny(folded, line.words)) lines.append("\n").append(line.key);
  if (!lines.empty()) {
    step.text = std::string(kWhatsAppHeader) + lines;
    return step;
  }
  // If no single word holds a trigger, value_or(words.size()) + 1 points past the end, so
  // kWhatsAppNothing is used. Example: with four words and the trigger at index 1, after is 2.
  size_t after = firstWordIn(words, kWhatsAppWords, false).value_or(words.size()) + 1;
  // At most one filler word is skipped.
  if (after < words.size() && inRow(words[after].folded, kWhatsAppFillers)) ++after;
  step.text = after < words.size() ? std::string(spanOf(words, after, words.size())) : std::string(kWhatsAppNothing);
  return step;
}

// The first named account is the source and the second is the destination. With none named, money
// moves from cash to bank, as in "move 300". With one named, the other side is cash for bank and
// bank for anything else.
std::optional<Step> transfer(const std::vector<Word>& words, std::string_view text) {
  auto amount = firstNumber(text);
  if (!amount) return std::nullopt;
  auto accounts = accountsIn(words, 0);
  std::string_view from = accounts.empty() ? kCash : accounts[0];
  std::string_view to = accounts.size() > 1 ? accounts[1] : (from == kBank ? kCash : kBank);
  // This can happen only when two named words fold to the same account key.
  if (from == to) return std::nullopt;
  Step step = stepOf("transfer");
  step.amount = *amount;
  step.from = from;
  step.to = to;
  return step;
}

// The category is the first kExpenseCategories row found anywhere in the sentence, else
// kOtherExpense. The account defaults to cash.
std::optional<Step> expense(const std::vector<Word>& words, std::string_view folded, std::string_view text) {
  auto amount = firstNumber(text);
  if (!amount) return std::nullopt;
  std::string_view category = kOtherExpense;
  for (const Pattern& row : kExpenseCategories)
    if (holdsAny(folded, row.words)) {
      category = row.key;
      break;
    }
  size_t from = 0;
  for (size_t i = 0; i < words.size(); ++i)
    if (inRow(words[i].folded, kFromWords)) from = i + 1;
  auto accounts = accountsIn(words, from);
  Step step = stepOf("expense");
  step.category = category;
  step.amount = *amount;
  step.from = accounts.empty() ? kCash : accounts[0];
  return step;
}

// The first matching screen in table order is used; a sentence with open words but no known screen
// gives no step.
std::optional<Step> openScreen(std::string_view folded) {
  for (const Pattern& screen : kScreens)
    if (holdsAny(folded, screen.words)) {
      Step step = stepOf("goto");
      step.view = screen.key;
      return step;
    }
  return std::nullopt;
}

// This needs a whole-word sale verb. Items are read from just after it, skipping one filler, to
// the end of the sentence. Unmatched items keep the typed text with an empty sku, which linesJson
// then leaves out. No lines gives no step.
std::optional<Step> sale(const std::vector<Word>& words, const ProductIndex& products) {
  auto verb = firstWordIn(words, kSaleStepWords, true);
  if (!verb) return std::nullopt;
  size_t from = *verb + 1;
  if (from < words.size() && inRow(words[from].folded, kSaleStepFillers)) ++from;
  Step step = stepOf("sale");
  for (ItemLine& line : readItems(words, from, words.size(), products, false)) {
    if (line.product)
      step.lines.push_back({line.product->name, line.qty, line.product->sku});
    else
      step.lines.push_back({line.typed, line.qty, ""});
  }
  if (step.lines.empty()) return std::nullopt;
  return step;
}

// The comma is skipped only while out holds just its one opening character, so out must start as
// exactly "{".
void member(std::string& out, std::string_view key) {
  if (out.size() > 1) out += ',';
  appendJsonString(out, key);
  out += ':';
}

void textMember(std::string& out, std::string_view key, std::string_view value) {
  member(out, key);
  appendJsonString(out, value);
}

// value is appended unquoted and unchecked, so it must already be JSON number text such as "2.5".
void numberMember(std::string& out, std::string_view key, std::string_view value) {
  member(out, key);
  out += value;
}

// This uses the same first-element test as member: a comma goes in only after "[".
std::string linesJson(const std::vector<StepLine>& lines) {
  std::string out = "[";
  for (const StepLine& line : lines) {
    if (out.size() > 1) out += ',';
    std::string item = "{";
    textMember(item, "name", line.name);
    numberMember(item, "qty", line.qty);
    if (!line.sku.empty()) textMember(item, "sku", line.sku);
    out += item + "}";
  }
  return out + "]";
}

}  // namespace

// Digits are converted before both the word split and the fold, so "٢٠٠٠" and "2000" give the same
// amount.
std::optional<Step> sentenceToStep(std::string_view typed, const ProductIndex& products) {
  std::string text = westernDigits(typed);
  std::vector<Word> words = wordsOf(text);
  std::string folded = foldText(text);
  // Rule order matters: a sentence holding both WhatsApp and transfer words becomes a WhatsApp
  // step, and a failed transfer never falls through to expense.
  if (holdsAny(folded, kWhatsAppWords)) return whatsApp(words, folded);
  if (holdsAny(folded, kTransferWords)) return transfer(words, text);
  if (holdsAny(folded, kExpenseWords)) return expense(words, folded, text);
  if (holdsAny(folded, kOpenWords)) return openScreen(folded);
  // The sale rule has no trigger table; it is what remains when no other rule's words appear.
  return sale(words, products);
}

// Keys are written in alphabetical order in every branch. Any kind other than the four named here
// is written like whatsapp, as k and text.
std::string stepJson(const Step& step) {
  std::string out = "{";
  if (step.k == "sale") {
    textMember(out, "k", step.k);
    member(out, "lines");
    out += linesJson(step.lines);
  } else if (step.k == "expense" || step.k == "transfer") {
    numberMember(out, "amount", step.amount);
    if (step.k == "expense") textMember(out, "category", step.category);
    textMember(out, "from", step.from);
    textMember(out, "k", step.k);
    if (step.k == "transfer") textMember(out, "to", step.to);
  } else if (step.k == "goto") {
    textMember(out, "k", step.k);
    textMember(out, "view", step.view);
  } else {
    textMember(out, "k", step.k);
    textMember(out, "text", step.text);
  }
  return out + "}";
}

}  // namespace qv::sentences
