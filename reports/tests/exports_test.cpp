// The files the accountant takes away: CSV texts, the stored ZIP, the bag in
// both languages and the single-table exports. The bag is checked with real
// tools as well: Debian's unzip and Python's zipfile and csv readers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/tests/ledger_fixture.h"
#include "engine/tests/sealed_shop.h"
#include "reports/accountant_bag.h"
#include "reports/amount_text.h"
#include "reports/csv.h"
#include "reports/labels.h"
#include "reports/table_exports.h"

namespace qv {
namespace {

using testing::capital;
using testing::cr;
using testing::dr;
using testing::errorOf;
using testing::JsonValue;
using testing::list;
using testing::SealedShop;

// Every CSV text in these tests starts with these bytes ahead of its header row; the aging export
// also checks that they appear only once.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

TEST(Csv, GuardsFormulasQuotesWhatNeedsItAndEndsRowsWithCrLf) {
  struct Case {
    const char* cell;
    const char* written;
  };
  // Cells starting with =, +, @, a tab, a carriage return or a minus that does not begin a plain
  // number gain a leading apostrophe: -12.50 and -12 stay numbers, while "-" and "-1." are
  // guarded. Cells holding a comma, quote or line break are wrapped in quotes with inner quotes
  // doubled, and the guard comes first, so =A1,B1 is written as the quoted '=A1,B1.
  for (const Case& c : {Case{"=SUM(A1)", "'=SUM(A1)"}, Case{"-12.50", "-12.50"}, Case{"-12", "-12"},
                        Case{"+20", "'+20"}, Case{"@me", "'@me"}, Case{"-", "'-"}, Case{"-1.", "'-1."},
                        Case{"\tx", "'\tx"}, Case{"Smith, John", "\"Smith, John\""},
                        Case{"say \"hi\"", "\"say \"\"hi\"\"\""}, Case{"=A1,B1", "\"'=A1,B1\""},
                        Case{"two\nlines", "\"two\nlines\""}, Case{"\r", "\"'\r\""}, Case{"شاي", "شاي"}}) {
    EXPECT_EQ(toCsv({"h"}, {{c.cell}}), std::string(kBom) + "h\r\n" + c.written + "\r\n") << c.cell;
  }
  // Empty cells leave nothing between the commas, and every row, the header included, ends with
  // CRLF.
  EXPECT_EQ(toCsv({"a", "b"}, {{"1", ""}, {"", "2"}}), std::string(kBom) + "a,b\r\n1,\r\n,2\r\n");
}

TEST(AmountText, KeepsTheCurrencysDecimalsOnScreenAndInCsv) {
  // amountCell groups thousands for the screen and leaves zero blank; csvAmount writes no
  // separators and spells zero out as 0.00.
  EXPECT_EQ(amountCell(123456789, "EGP"), "1,234,567.89");
  EXPECT_EQ(amountCell(0, "EGP"), "");
  EXPECT_EQ(amountCell(-1250, "EGP"), "-12.50");
  EXPECT_EQ(csvAmount(123456789, "EGP"), "1234567.89");
  EXPECT_EQ(csvAmount(-1250, "EGP"), "-12.50");
  EXPECT_EQ(csvAmount(0, "EGP"), "0.00");
  // KWD and BHD keep three decimals, so the same minor units read ten times smaller: 1234567 is
  // 1,234.567 and -5 is -0.005.
  EXPECT_EQ(amountCell(1234567, "KWD"), "1,234.567");
  EXPECT_EQ(csvAmount(-5, "KWD"), "-0.005");
  EXPECT_EQ(csvAmount(0, "BHD"), "0.000");
}

TEST(Labels, NameTypesAndAccountsInBothLanguagesAndPlainWords) {
  EXPECT_EQ(typeLabel("customerReceipt", "ar"), "تحصيل");
  EXPECT_EQ(typeLabel("customerReceipt", "en"), "Collection");
  EXPECT_EQ(typeLabel("payrollRun", "en"), "Payroll");
  // A type with no label falls back to its own name.
  EXPECT_EQ(typeLabel("somethingNew", "ar"), "somethingNew");
  EXPECT_EQ(accountLabel(accountInfo("CASH:front"), false, "ar"), "فلوس في الدرج");
  // The second argument picks accounting names: true gives the drawer as Cash with its name, false
  // the plain words.
  EXPECT_EQ(accountLabel(accountInfo("CASH:front"), true, "en"), "Cash front");
  EXPECT_EQ(accountLabel(accountInfo("AR"), false, "en"), "Money people owe us");
  EXPECT_EQ(accountLabel(accountInfo("EXP:rent"), false, "ar"), "إيجار");
}

// Reads four bytes at the offset as a little-endian value, shifting in the highest byte first:
// bytes 50 4B 03 04 give 0x04034B50.
uint32_t le32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(bytes[at + size_t(i)]);
  return v;
}

TEST(StoredZip, WritesTheStandardCrcAndTheDosTimeOfTheStampGiven) {
  // The CRC-32 check value of "123456789", as used by ZIP.
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
  std::string zip = writeStoredZip({{"a.txt", "123456789"}}, zipStampOf("2026-03-31T17:45:59"));
  // Local file header signature; offset 6 holds the general-purpose flags, where bit 11 (0x0800)
  // marks names as UTF-8.
  EXPECT_EQ(le32(zip, 0), 0x04034b50u);
  EXPECT_EQ(le32(zip, 6) & 0xFFFF, 0x0800u) << "UTF-8 names";
  // Offset 10 holds the DOS time in the low half and the date in the high half: 17:45:59 is
  // 17*2048 + 45*32 + 29, seconds kept in two-second steps, and 2026-03-31 is (2026-1980)*512 +
  // 3*32 + 31.
  EXPECT_EQ(le32(zip, 10), uint32_t(17 * 2048 + 45 * 32 + 29) | uint32_t((2026 - 1980) * 512 + 3 * 32 + 31) << 16);
  EXPECT_EQ(le32(zip, 14), 0xCBF43926u);
  // One stored file: 30-byte local header, 5-byte name, 9 bytes of data, 46-byte central header,
  // the name again and the 22-byte end record, so the central header starts at 44.
  EXPECT_EQ(zip.size(), 30 + 5 + 9 + 46 + 5 + 22u);
  EXPECT_EQ(le32(zip, 44), 0x02014b50u);
  // Offset 4 of the central header is the version made by: high byte 3 for Unix, low byte 0x14.
  EXPECT_EQ(le32(zip, 48) & 0xFFFF, 0x0314u) << "made on Unix, so unzip honours the UTF-8 flag";
  // External attributes sit at offset 38 of the central header; their high half carries the Unix
  // mode 0100644, a regular file readable by all.
  EXPECT_EQ(le32(zip, 44 + 38), 0100644u << 16) << "extracted files stay readable";
  EXPECT_EQ(le32(zip, zip.size() - 22), 0x06054b50u);
  // Refused stamps: a space instead of T, a year before 1980 when DOS dates begin, month 13 and
  // hour 24.
  for (const char* bad : {"2026-03-31 17:45:59", "1979-12-31T23:59:59", "2026-13-01T00:00:00", "2026-03-31T24:00:00"})
    EXPECT_EQ(errorOf([&] { zipStampOf(bad); }), std::string("BAD_DATE: ") + bad);
}

// February in a Kuwaiti shop: a customer whose name a spreadsheet would run
// as a formula, another whose name holds a comma.
SealedShop kuwaitShop() {
  // Amounts are minor units of a three-decimal currency: capital 5000.000, stock bought for
  // 1234.567, credit sales of 2.500 and 1.000 costing 1.500 and 0.600, and a 3.000 receipt from
  // Smith, John, who owed 1.000 and so holds a 2.000 advance.
  SealedShop shop;
  shop.engine.post(*JsonValue(capital("cap", "2024-01-15", 5000000)));
  shop.purchase("2024-01-20", "sup-1", 1234567, 0);
  shop.creditSale("2024-02-03", "=SUM(A1)", 2500, 1500);
  shop.creditSale("2024-02-04", "Smith, John", 1000, 600);
  shop.seal("customerReceipt", "2024-02-10", list({dr("CASH:main", 3000), cr("AR", 3000, "Smith, John")}));
  return shop;
}

// 2024 is a leap year, so February ends on the 29th.
constexpr Period kFebruary{"2024-02-01", "2024-02-29"};

TEST(AccountantBag, HoldsFiveFilesWithHeadersEvenForAnEmptyPeriod) {
  LedgerEngine empty;
  // An engine with no events still yields all five files, each named by the period's first and
  // last day.
  auto files = accountantBag(empty, kFebruary, {"en", "EGP"});
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"trial_balance_2024-02-01_2024-02-29.csv",
                                             "general_ledger_2024-02-01_2024-02-29.csv",
                                             "journal_2024-02-01_2024-02-29.csv",
                                             "customer_aging_2024-02-01_2024-02-29.csv",
                                             "supplier_aging_2024-02-01_2024-02-29.csv"}));
  // The trial balance keeps its total row at zero; the customer aging holds only its header.
  EXPECT_EQ(files[0].text, std::string(kBom) + "Account no,Account,Opening,Debit,Credit,Closing\r\n,Total,0.00,0.00,0.00,0.00\r\n");
  EXPECT_EQ(files[3].text, std::string(kBom) + "Name,0-30 days,31-60 days,61-90 days,Over 90,Advances,Total\r\n");
}

TEST(AccountantBag, WritesKuwaitiAmountsWithThreeDecimalsAndArabicNames) {
  SealedShop shop = kuwaitShop();
  auto files = accountantBag(shop.engine, kFebruary, {"ar", "KWD"});
  EXPECT_EQ(files[0].name, "ميزان_المراجعة_2024-02-01_2024-02-29.csv");
  // The drawer opens at the capital and takes the 3.000 receipt as a debit.
  EXPECT_NE(files[0].text.find("1101,الخزنة الرئيسية,5000.000,3.000,0.000,5003.000\r\n"), std::string::npos)
      << files[0].text;
  // Stock is credited 2.100, the 1.500 and 0.600 cost of the two credit sales.
  EXPECT_NE(files[0].text.find("1400,المخزون,1234.567,0.000,2.100,1232.467\r\n"), std::string::npos);
  EXPECT_NE(files[1].text.find("1101,الخزنة الرئيسية,2024-02-01,,رصيد أول المدة,,,,5000.000\r\n"), std::string::npos)
      << files[1].text;
  // The sale's debit to customers (1300) names the party with the guard's apostrophe in front.
  EXPECT_NE(files[2].text.find(",sale,1300,العملاء (مدينون),'=SUM(A1),2.500,0.000,"), std::string::npos)
      << files[2].text;
}

// Runs a shell command and returns what it wrote to standard output; a failed start or a non-zero
// status goes into the text so the failing assertion shows it.
std::string runTool(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "cannot run " + command;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  int status = pclose(pipe);
  return status == 0 ? out : out + "\nexit status " + std::to_string(status);
}

TEST(AccountantBag, OpensWithUnzipAndReadsBackWithPythonsCsvModule) {
  SealedShop shop = kuwaitShop();
  ZipFile bag = accountantBagZip(shop.engine, kFebruary, {"ar", "KWD"}, zipStampOf("2024-03-01T09:30:00"));
  EXPECT_EQ(bag.name, "حقيبة_المحاسب_2024-02-01_2024-02-29.zip");
  // The process id keeps concurrent runs from writing the same temp file.
  auto path = std::filesystem::temp_directory_path() / ("qorvana-bag-" + std::to_string(::getpid()) + ".zip");
  std::ofstream(path, std::ios::binary) << bag.text;

  // unzip -t checks each entry's CRC; -Z1 lists the names one per line, where the Arabic names
  // show whether the UTF-8 flag was honoured.
  std::string tested = runTool("unzip -t '" + path.string() + "'");
  EXPECT_NE(tested.find("No errors detected"), std::string::npos) << tested;
  EXPECT_EQ(runTool("unzip -Z1 '" + path.string() + "'"),
            "ميزان_المراجعة_2024-02-01_2024-02-29.csv\n"
            "دفتر_الأستاذ_2024-02-01_2024-02-29.csv\n"
            "القيود_اليومية_2024-02-01_2024-02-29.csv\n"
            "أعمار_ديون_العملاء_2024-02-01_2024-02-29.csv\n"
            "أعمار_مستحقات_الموردين_2024-02-01_2024-02-29.csv\n");

  // The reader sits beside this source file and prints a JSON array, one object per entry with its
  // flags and CSV rows.
  auto reader = std::filesystem::path(__FILE__).parent_path() / "bag_reader.py";
  std::string read = runTool("python3 '" + reader.string() + "' '" + path.string() + "'");
  // Removed before any ASSERT can end the test early.
  std::filesystem::remove(path);
  JsonValue files(read);
  ASSERT_TRUE(files->IsArray()) << read;
  ASSERT_EQ(files->Size(), 5u);
  for (const auto& file : files->GetArray()) {
    EXPECT_TRUE(file["bom"].GetBool()) << jsonText(file["name"]);
    EXPECT_TRUE(file["crlfRows"].GetBool()) << jsonText(file["name"]);
    EXPECT_TRUE(file["utf8Flag"].GetBool());
    EXPECT_TRUE(file["stored"].GetBool());
  }
  // The customer aging, as a spreadsheet reads it: the formula-like name
  // kept as text, the name with a comma whole, amounts in fils.
  const Json& aging = (*files)[3]["rows"];
  // The header row plus the two customers.
  ASSERT_EQ(aging.Size(), 3u) << read;
  EXPECT_EQ(jsonText(aging[0][0]), "الاسم");
  EXPECT_EQ(jsonText(aging[1][0]), "'=SUM(A1)");
  EXPECT_EQ(jsonText(aging[1][6]), "2.500");
  EXPECT_EQ(jsonText(aging[2][0]), "Smith, John");
  // Column 5 is Advances: Smith, John paid 3.000 against 1.000 owed.
  EXPECT_EQ(jsonText(aging[2][5]), "-2.000");
}

TEST(TableExports, LayOutEachTabInTheScreensLanguage) {
  SealedShop shop = kuwaitShop();
  TableView view;
  // The balance sheet is named by the period's last day alone; assets of 5003.000 + 0.500 +
  // 1232.467 match the supplier's 1234.567, capital 5000.000 and 1.400 of open profit, the margins
  // 1.000 and 0.400 on the two sales.
  view.tab = "bs";
  view.period = kFebruary;
  view.format = {"en", "KWD"};
  ZipFile sheet = exportTable(shop.engine, view);
  EXPECT_EQ(sheet.name, "balance-sheet-2024-02-29.csv");
  EXPECT_EQ(sheet.text, std::string(kBom) +
                            "Section,Item,Amount (KWD)\r\n"
                            "Assets,1101 Cash in the drawer,5003.000\r\n"
                            "Assets,1300 Money people owe us,0.500\r\n"
                            "Assets,1400 Goods,1232.467\r\n"
                            "Assets,Total,6235.967\r\n"
                            "Liabilities,2100 Money we owe suppliers,1234.567\r\n"
                            "Equity,3100 Owner's money,5000.000\r\n"
                            "Equity,Open profit,1.400\r\n"
                            "Liabilities + equity,Total,6235.967\r\n");

  view.tab = "gl";
  // "CASH:" takes every drawer, and the colon is dropped from the file name.
  view.account = "CASH:";
  ZipFile ledger = exportTable(shop.engine, view);
  EXPECT_EQ(ledger.name, "ledger_CASH_2024-02-01_2024-02-29.csv");
  // The receipt is the fifth event, labelled by its type, and leaves the running balance at
  // 5003.000.
  EXPECT_NE(ledger.text.find("2024-02-10,5,Collection,,3.000,0.000,5003.000\r\n"), std::string::npos) << ledger.text;

  // Fields set for earlier tabs carry over; the party's name goes into the file name as it stands,
  // comma included.
  view.tab = "st";
  view.party = "Smith, John";
  view.format.language = "ar";
  ZipFile statement = exportTable(shop.engine, view);
  EXPECT_EQ(statement.name, "كشف_Smith, John_2024-02-01_2024-02-29.csv");
  EXPECT_NE(statement.text.find("2024-02-01,,رصيد أول المدة,,,0.000\r\n2024-02-04,4,بيع,1.000,0.000,1.000\r\n"),
            std::string::npos)
      << statement.text;

  view.tab = "ag";
  ZipFile aging = exportTable(shop.engine, view);
  EXPECT_EQ(aging.name, "أعمار_ديون_العملاء_2024-02-01_2024-02-29.csv");
  // Both agings share one file: the supplier section follows a blank row with its own heading and
  // header, and the leading bytes are written once, at the start.
  EXPECT_NE(aging.text.find("\r\n\r\nالموردين\r\nالاسم,"), std::string::npos) << aging.text;
  EXPECT_EQ(aging.text.find(kBom, 1), std::string::npos);

  view.tab = "xx";
  EXPECT_EQ(errorOf([&] { exportTable(shop.engine, view); }), "UNKNOWN_TAB: xx");
}

}  // namespace
}  // namespace qv
