// A bank's statement file read into lines: every separator, quotes, signs,
// the currency's decimals, and the lines that are left out.
#include "parse/bank_statement.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

std::string shown(const StatementLine& l) { return l.day + " | " + std::to_string(l.amount) + " | " + l.text; }

std::vector<std::string> read(std::string_view text, std::string_view currency = "EGP") {
  std::vector<std::string> out;
  for (const auto& line : readBankStatement(text, currency)) out.push_back(shown(line));
  return out;
}

TEST(BankStatement, AFileAsBanksExportIt) {
  std::string_view file =
      "\xEF\xBB\xBF" "Date,Amount,Text\r\n"             // a header: its amount is no amount
      "2026-10-03,-1500,Rent,October\r\n"                 // the text's own comma separates too
      "\"2026-10-04\" ; \"250.50\" ; \"Transfer \"in\"\r\n"  // quotes at the ends only
      "05/10/2026\t- 12.5\tbank fees\t\r\n"               // tabs, a day first, a spaced sign
      "٢٠٢٦-١٠-٠٦;١٬٠٠٠;Arabic digits\r\n"               // the grouping mark is no money
      "٢٠٢٦-١٠-٠٧;١٠٠٠.٢٥;أرقام عربية\r\n"
      "2026-10-08,0,nothing moved\r\n"
      "2026-10-09,-0.00\r\n"
      "only one field\r\n"
      "2026-10-10,12.345,three decimals\r\n"
      "30-02-2026,75,no such day\r\n"                  // kept, never matched
      "\r\n"
      "2026-10-11,99";  // no end of line after the last
  EXPECT_EQ(read(file), (std::vector<std::string>{
                            "2026-10-03 | -150000 | Rent October",
                            "2026-10-04 | 25050 | Transfer \"in",
                            "2026-10-05 | -1250 | bank fees",
                            "2026-10-07 | 100025 | أرقام عربية",
                            "30-02-2026 | 7500 | no such day",
                            "2026-10-11 | 9900 | ",
                        }));
  // The currency decides how many decimals an amount may have.
  EXPECT_EQ(read("2026-10-10,12.345,three decimals", "KWD"),
            std::vector<std::string>{"2026-10-10 | 12345 | three decimals"});
}

TEST(BankStatement, Days) {
  struct Case {
    std::string_view field;
    std::optional<std::string> day;
  } cases[] = {
      {"2026-2-3", "2026-02-03"},   {"2026/02/03", "2026-02-03"}, {"3/2/2026", "2026-02-03"},
      {"03.02.2026", "2026-02-03"}, {"٣/٢/٢٠٢٦", "2026-02-03"},   {"2026-02-29", std::nullopt},
      {"2028-02-29", "2028-02-29"}, {"31/04/2026", std::nullopt}, {"yesterday", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(statementDay(c.field), c.day) << c.field;
}

}  // namespace
}  // namespace qv
