/*
 * Checks header guessing: detectSheet picks a sheet kind and a column for each role.
 * normalisedImportText folds Arabic marks, blanks and letter case before matching.
 */
#include <gtest/gtest.h>

#include "parse/import_sheet.h"

namespace qv {
namespace {

// This is nullopt when no header claimed the role.
std::optional<size_t> column(const SheetGuess& g, ImportRole role) { return g.columns[size_t(role)]; }

TEST(DetectSheet, SynonymsAndWordRules) {
  SheetGuess g = detectSheet({"Selling Price", "UnitCost", "Sale Date", "Item_Name", "onhand"});
  EXPECT_EQ(g.kind, "products");
  EXPECT_EQ(column(g, ImportRole::Price), 0u);
  EXPECT_EQ(column(g, ImportRole::Cost), 1u);
  // One column fills one role. "Sale Date" alone maps to Price, but here column 0 already holds
  // Price, so it becomes Date.
  EXPECT_EQ(column(g, ImportRole::Date), 2u);  // its "sale" rule found price already taken
  EXPECT_EQ(column(detectSheet({"Sale Date"}), ImportRole::Price), 0u);
  EXPECT_EQ(column(g, ImportRole::Name), 3u);
  EXPECT_EQ(column(g, ImportRole::Qty), 4u);

  SheetGuess moves = detectSheet({"التاريخ", "النوع", "الصنف", "الكمية", "المبلغ", "العميل/المورد"});
  EXPECT_EQ(moves.kind, "moves");
  EXPECT_EQ(column(moves, ImportRole::Party), 5u);
  // "onHand" is the words "on" and "hand": no rule's word.
  EXPECT_EQ(column(detectSheet({"onHand"}), ImportRole::Qty), std::nullopt);
}

TEST(DetectSheet, Kinds) {
  struct Case {
    ImportRow header;
    std::string kind;
  } cases[] = {
      {{"اسم العميل", "الرصيد"}, "customers"},     {{"المورد", "الرصيد"}, "suppliers"},
      {{"Name", "Supplier_Code"}, "suppliers"},    {{"cust id", "balance"}, "customers"},
      {{"name", "mobile"}, "customers"},           {{"الاسم", "الكود"}, ""},
      {{"الإسم", "السِّعر"}, "products"},          {{"date", "type", "price"}, "moves"},
  };
  // An empty kind means no header pointed at a kind; DetectSheet.Kinds prints the first header on
  // failure.
  for (const Case& c : cases) EXPECT_EQ(detectSheet(c.header).kind, c.kind) << c.header[0];
}

TEST(NormalisedText, ArabicMarksAndBlanks) {
  EXPECT_EQ(normalisedImportText("  أحمد   إبراهيم\tآمنة  "), "احمد ابراهيم امنه");
  EXPECT_EQ(normalisedImportText("مُحَمَّد"), "محمد");
  // Only the word-final letter is changed; the same letter at the start stays.
  EXPECT_EQ(normalisedImportText("ةمدرسة"), "ةمدرسه");
  EXPECT_EQ(normalisedImportText("Sale PRICE"), "sale price");
}

}  // namespace
}  // namespace qv
