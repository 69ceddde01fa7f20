/*
 * Checks the table readers, which turn delimited text, JSON, XML or an XLSX sheet into rows of
 * text cells. On malformed or oversized input they return a fault code instead of a table.
 * readImportText picks the reader from the file name's extension, ignoring case.
 */
#include <gtest/gtest.h>

#include "parse/import_table.h"

namespace qv {
namespace {

using Rows = ImportTable;

// The separator is the most frequent candidate, with ties going to comma, then semicolon. A BOM is
// dropped, a lone \r ends a line, doubled quotes escape, and rows of only blanks and separators
// are dropped.
TEST(DelimitedText, SeparatorQuotesAndLineEnds) {
  struct Case {
    std::string text;
    Rows rows;
  } cases[] = {
      {"a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"\xEF\xBB\xBF" "a;b\r\n1;2\r\n", {{"a", "b"}, {"1", "2"}}},
      {"a\tb\tc;d\n1\t2\t3", {{"a", "b", "c;d"}, {"1", "2", "3"}}},
      {"a;b,c\n", {{"a;b", "c"}}},  // a tie goes to the comma
      {"a;b\tc\n", {{"a", "b\tc"}}},  // then to the semicolon
      {"\"x,\"\"y\"\"\",z\r1,2\n\n , \n3,4", {{"x,\"y\"", "z"}, {"1", "2"}, {"3", "4"}}},
      {"\"line\nbreak\",b\n", {{"line\nbreak", "b"}}},
  };
  for (const Case& c : cases) {
    TableRead read = readDelimitedTable(c.text);
    EXPECT_EQ(read.fault, "") << c.text;
    EXPECT_EQ(read.table, c.rows) << c.text;
  }
}

TEST(DelimitedText, AHugeLineIsRefusedNotRead) {
  std::string text = "name,price\n" + std::string(50 * 1024 * 1024, 'x') + "\n";
  // A 50 MiB line is refused, as is a single cell just over kMaxImportCellBytes.
  EXPECT_EQ(readDelimitedTable(text).fault, "TOO_LONG");
  EXPECT_EQ(readDelimitedTable("a," + std::string(kMaxImportCellBytes + 10, 'y')).fault, "TOO_LONG");
}

// Only objects in the first list become rows. Headers are the union of keys in the order first
// met; missing keys and null become "", and true becomes "true".
TEST(JsonTable, FirstListMemberAndKeysInOrderMet) {
  TableRead read = readJsonTable(
      R"({"meta":1,"items":[{"name":"شاي","price":12.5},"skip",{"code":"A1","name":"سكر","price":null,"ok":true}]})");
  ASSERT_EQ(read.fault, "");
  EXPECT_EQ(read.table, (Rows{{"name", "price", "code", "ok"}, {"شاي", "12.5", "", ""}, {"سكر", "", "A1", "true"}}));
  EXPECT_TRUE(readJsonTable(R"({"a":1})").table.empty());
  EXPECT_EQ(readJsonTable("[1,").fault, "BAD_TEXT");
  EXPECT_EQ(readJsonTable("[{\"a\":\"\xC3\x28\"}]").fault, "BAD_TEXT");  // invalid UTF-8
  // Malformed JSON, invalid UTF-8 and 100000 nested brackets all give BAD_TEXT.
  EXPECT_EQ(readJsonTable(std::string(100000, '[')).fault, "BAD_TEXT");
}

// The record is the element most often closed. Its attributes and direct children become columns,
// deeper children are ignored, entities are decoded and text is trimmed.
TEST(XmlTable, MostFrequentClosedElementIsTheRecord) {
  TableRead read = readXmlTable(
      "<?xml version=\"1.0\"?><items><item code=\"A&amp;1\"><name> شاي </name><price>12</price>"
      "<extra><deep>no</deep></extra></item><item><name>سكر &lt;1&gt;</name><br/></item></items>");
  ASSERT_EQ(read.fault, "");
  EXPECT_EQ(read.table, (Rows{{"code", "name", "price"}, {"A&1", "شاي", "12"}, {"", "سكر <1>", ""}}));
  EXPECT_TRUE(readXmlTable("<a><b/><b/></a>").table.empty());  // never closed
}

TEST(XmlTable, DeepNestingIsScannedWithoutRecursion) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "<n>";
  // 200000 unclosed openings must finish without exhausting the stack, giving an empty table.
  EXPECT_TRUE(readXmlTable(text).table.empty());
}

// Shared strings are joined across runs, and a cell reference places the cell, leaving gaps blank.
// A formula cell gives its cached value, and a cell with no reference is dropped. An out-of-range
// shared index gives "", AA places a cell at index 26, and a row of only empty cells is dropped.
TEST(XlsxSheet, SharedInlineAndPlainValues) {
  std::string strings = "<sst><si><t>الاسم</t></si><si><r><t>شا</t></r><r><t xml:space=\"preserve\">ي</t></r></si></sst>";
  std::string sheet =
      "<worksheet><sheetData>"
      "<row r=\"0\"><c r=\"A1\"><is><t>&#1587;&#x643;&#1585; &#0; &#xZ;</t></is></c></row>"
      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>price</t></is></c></row>"
      "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"C2\"><f>B2*2</f><v>25</v></c><c t=\"s\"><v>0</v></c></row>"
      "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>99</v></c><c r=\"AA3\"><v>x</v></c></row>"
      "<row r=\"4\"><c r=\"B4\"/></row>"
      "</sheetData></worksheet>";
  TableRead read = readXlsxSheet(sheet, strings);
  ASSERT_EQ(read.fault, "");
  ASSERT_EQ(read.table.size(), 4u);
  // Invalid character references such as &#0; and &#xZ; stay as typed.
  EXPECT_EQ(read.table[0], (ImportRow{"سكر &#0; &#xZ;"}));
  EXPECT_EQ(read.table[1], (ImportRow{"الاسم", "", "price"}));
  EXPECT_EQ(read.table[2], (ImportRow{"شاي", "", "25"}));
  EXPECT_EQ(read.table[3].size(), 27u);
  EXPECT_EQ(read.table[3][0], "");
  EXPECT_EQ(read.table[3][26], "x");
}

TEST(XlsxSheet, FarColumnsAndManyHolesAreBounded) {
  // Beyond the last column a spreadsheet has: the cell is skipped.
  TableRead far = readXlsxSheet("<row><c r=\"ZZZZZZ1\"><v>1</v></c><c r=\"A1\"><v>2</v></c></row>", "");
  EXPECT_EQ(far.table, (Rows{{"2"}}));
  std::string sheet;
  for (int i = 0; i < 200; ++i) sheet += "<row><c r=\"XFD1\"><v>1</v></c></row>";
  // 200 rows each reaching column XFD exceed the size bound and give TOO_LONG.
  EXPECT_EQ(readXlsxSheet(sheet, "").fault, "TOO_LONG");
}

TEST(ImportText, ByExtension) {
  EXPECT_EQ(readImportText("A.JSON", "[{\"a\":\"1\"}]").table, (Rows{{"a"}, {"1"}}));
  EXPECT_EQ(readImportText("a.xml", "<r><i a=\"1\"/><i a=\"2\"></i><i a=\"3\"></i></r>").table, (Rows{{"a"}, {"1"}, {"2"}, {"3"}}));
  // The .txt file is read as delimited text.
  EXPECT_EQ(readImportText("a.txt", "a\tb").table, (Rows{{"a", "b"}}));
}

}  // namespace
}  // namespace qv
