/*
 * Guesses which column of a header row holds which role, and what kind of sheet the row heads.
 * detectSheet first gives each role the leftmost column whose whole normalised header equals one
 * of its synonyms. It then splits each column still untaken into words with headerWords and gives
 * it to the first free role in wordRules that shares a word. The kind comes from the roles found
 * and from words in the joined headers.
 */
#include "parse/import_sheet.h"

#include "engine/base/text.h"
#include "engine/base/unicode.h"

namespace qv {

namespace {

struct RoleWords {
  ImportRole role;
  std::vector<std::string_view> words;
};

// Header synonyms, in the order the roles are tried.
const std::vector<RoleWords>& synonyms() {
  // Both the synonyms and the headers pass through normalisedImportText before they are compared,
  // so spellings the normaliser folds together need only one entry.
  static const std::vector<RoleWords> table = {
      {ImportRole::Name, {"name", "item", "product", "description", "الاسم", "اسم", "الصنف", "اسم الصنف", "البيان",
                          "المنتج", "العميل", "اسم العميل", "المورد", "اسم المورد"}},
      {ImportRole::Code, {"code", "sku", "barcode", "الكود", "كود", "الباركود", "باركود", "رقم الصنف"}},
      {ImportRole::Price, {"price", "sale price", "selling price", "السعر", "سعر البيع", "سعر", "بيع"}},
      {ImportRole::Cost, {"cost", "purchase price", "unit cost", "التكلفة", "سعر الشراء", "تكلفة", "شراء"}},
      {ImportRole::Qty, {"qty", "quantity", "stock", "balance qty", "الكمية", "كمية", "الرصيد الكمي", "المخزون", "العدد"}},
      {ImportRole::Category, {"category", "group", "القسم", "المجموعة", "التصنيف", "الفئة"}},
      {ImportRole::Phone, {"phone", "mobile", "tel", "الموبايل", "الهاتف", "التليفون", "موبايل", "رقم الموبايل"}},
      {ImportRole::Balance, {"balance", "owed", "debt", "الرصيد", "المديونية", "عليه", "له", "رصيد"}},
      {ImportRole::Date, {"date", "التاريخ", "تاريخ"}},
      {ImportRole::Type, {"type", "kind", "النوع", "نوع العملية", "العملية"}},
      {ImportRole::Party, {"customer", "supplier", "party", "الطرف", "العميل/المورد"}},
      {ImportRole::Amount, {"amount", "total", "value", "المبلغ", "الإجمالي", "القيمة", "الاجمالي"}},
  };
  return table;
}

// For headers that matched no synonym: the first rule with one of its words.
const std::vector<RoleWords>& wordRules() {
  // Cost comes before Price, so a header such as "PurchasePrice" (words purchase, price) becomes
  // Cost.
  static const std::vector<RoleWords> table = {
      {ImportRole::Cost, {"cost", "purchase", "buy"}},   {ImportRole::Price, {"price", "sale", "sell"}},
      {ImportRole::Qty, {"qty", "quantity", "stock", "onhand"}},
      {ImportRole::Code, {"barcode", "sku", "ean"}},      {ImportRole::Name, {"name", "title", "desc"}},
      {ImportRole::Phone, {"phone", "mobile", "tel"}},    {ImportRole::Balance, {"balance", "debt"}},
      {ImportRole::Amount, {"total", "amount"}},          {ImportRole::Date, {"date"}},
  };
  return table;
}

bool isWordLetter(char32_t c) { return isLetter(c) || isDecimalDigit(c); }
// A code point counts as upper case when lowering changes it, so letters without case never start
// a new word.
bool isUpper(char32_t c) { return toLowerCp(c) != c; }

// "UnitCost_2" -> "unit", "cost", "2".
std::vector<std::string> headerWords(std::string_view header) {
  std::vector<std::string> words;
  std::u32string word;
  char32_t previous = 0;
  auto flush = [&] {
    if (!word.empty()) words.push_back(toUtf8(word));
    word.clear();
  };
  for (char32_t c : toCodePoints(header)) {
    if (isJsBlank(c) || c == '_' || c == '-' || c == '.') flush();
    else {
      // A new word starts only at a lower-to-upper step, so "UNITCOST" stays the one word
      // "unitcost" and "Cost2" stays "cost2".
      if (isUpper(c) && isLetter(previous) && !isUpper(previous)) flush();
      appendLower(word, c);
    }
    previous = c;
  }
  flush();
  return words;
}

bool contains(const std::vector<std::string>& words, std::string_view word) {
  for (const auto& w : words)
    if (w == word) return true;
  return false;
}

}  // namespace

std::string_view roleName(ImportRole role) {
  static constexpr std::string_view kNames[] = {"name",  "code",    "price", "cost", "qty",   "category",
                                                "phone", "balance", "date",  "type", "party", "amount"};
  // Indexed by the enum's value, so this list must keep the enum's order.
  return kNames[size_t(role)];
}

std::string normalisedImportText(std::string_view text) {
  // Trimming first and the out.empty() check keep leading blanks out of the result; inner runs of
  // blanks shrink to one space.
  std::u32string cps = toCodePoints(trimBlanks(text)), out;
  for (size_t i = 0; i < cps.size(); ++i) {
    char32_t c = cps[i];
    if (c >= 0x064B && c <= 0x0652) continue;
    if (isJsBlank(c)) {
      if (out.empty() || out.back() != ' ') out.push_back(' ');
      continue;
    }
    if (c == 0x0623 || c == 0x0625 || c == 0x0622) c = 0x0627;
    // The letter is replaced only when no word letter follows it once diacritics are skipped, that
    // is, at the end of a word.
    if (c == 0x0629) {
      size_t next = i + 1;
      while (next < cps.size() && cps[next] >= 0x064B && cps[next] <= 0x0652) ++next;
      if (next == cps.size() || !isWordLetter(cps[next])) c = 0x0647;
    }
    appendLower(out, c);
  }
  return toUtf8(out);
}

SheetGuess detectSheet(const ImportRow& header) {
  SheetGuess guess;
  auto& columns = guess.columns;
  // Columns matched by a whole synonym are marked here, so the word pass below leaves them alone.
  std::vector<bool> taken(header.size(), false);
  std::vector<std::string> normalised;
  for (const std::string& h : header) normalised.push_back(normalisedImportText(h));

  // The inner loop goes on after a match, so a header equal to synonyms of two roles fills both; a
  // role already filled is skipped.
  for (size_t col = 0; col < header.size(); ++col)
    for (const RoleWords& rule : synonyms()) {
      if (columns[size_t(rule.role)]) continue;
      for (std::string_view synonym : rule.words)
        if (normalisedImportText(synonym) == normalised[col]) {
          columns[size_t(rule.role)] = col;
          taken[col] = true;
          break;
        }
    }
  for (size_t col = 0; col < header.size(); ++col) {
    if (taken[col]) continue;
    std::vector<std::string> words = headerWords(header[col]);
    // The column goes to the first role in wordRules order that is still free and shares a word
    // with it.
    for (const RoleWords& rule : wordRules()) {
      if (columns[size_t(rule.role)]) continue;
      bool found = false;
      for (std::string_view word : rule.words) found = found || contains(words, word);
      if (found) {
        columns[size_t(rule.role)] = col;
        break;
      }
    }
  }

  auto has = [&](ImportRole role) { return columns[size_t(role)].has_value(); };
  std::string joined;
  // mentions searches this joined text for substrings, while joinedWords holds whole words; '_'
  // counts as a blank in both.
  for (const std::string& h : normalised) joined.append(joined.empty() ? "" : " ").append(h);
  for (char& c : joined)
    if (c == '_') c = ' ';
  std::vector<std::string> joinedWords;
  for (size_t pos = 0; pos <= joined.size();) {
    size_t end = std::min(joined.find(' ', pos), joined.size());
    joinedWords.emplace_back(joined.substr(pos, end - pos));
    pos = end + 1;
  }
  auto mentions = [&](std::string_view word) { return joined.find(word) != std::string::npos; };

  // Type together with Date outranks everything else. Next, any price, cost or quantity column
  // makes the sheet products. A supplier word is checked before a customer word, so headers naming
  // both become suppliers. With none of these, the kind stays empty.
  if (has(ImportRole::Type) && has(ImportRole::Date)) guess.kind = "moves";
  else if (has(ImportRole::Price) || has(ImportRole::Cost) || has(ImportRole::Qty)) guess.kind = "products";
  else if (mentions("مورد") || mentions("supplier")) guess.kind = "suppliers";
  else if (mentions("عميل") || mentions("customer") || contains(joinedWords, "cust") || has(ImportRole::Phone))
    guess.kind = "customers";
  return guess;
}

}  // namespace qv
