// A bank's statement file as the bank screen reads it: text lines of a day,
// an amount and a text. Banks export with ",", ";" or tabs, so every one of
// them separates, even inside double quotes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct StatementLine {
  // YYYY-MM-DD when the field reads as a calendar day, else the field as
  // written: such a line is shown but never matched.
  std::string day;
  int64_t amount = 0;  // minor units; negative when money left the bank
  std::string text;
};

// Year-month-day always; day-month-year as the region's banks print it.
std::optional<std::string> statementDay(std::string_view field);

// Lines with fewer than two fields, and lines whose amount is 0 or not an
// amount of `currency`, are left out.
std::vector<StatementLine> readBankStatement(std::string_view text, std::string_view currency);

}  // namespace qv
