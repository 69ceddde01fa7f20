/*
 * Reads statement text one line at a time into StatementLine records. Fields split on commas,
 * semicolons or tabs: the first is the day, the second a signed amount, and any others join into
 * the description. Lines with fewer than two fields or without a usable nonzero amount are
 * skipped.
 */
#include "parse/bank_statement.h"

#include "engine/base/calendar.h"
#include "engine/base/money_text.h"
#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "parse/import_number.h"

namespace qv {

namespace {

bool separator(char c) { return c == ',' || c == ';' || c == '\t'; }

// Blanks around, then one double quote at each end, then blanks again.
std::string_view cleanField(std::string_view field) {
  field = trimBlanks(field);
  if (field.starts_with('"')) field.remove_prefix(1);
  if (field.ends_with('"')) field.remove_suffix(1);
  return trimBlanks(field);
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  // The loop runs to line.size() inclusive so the last field is emitted, so "a,b," gives "a", "b"
  // and "".
  for (size_t i = 0; i <= line.size(); ++i)
    if (i == line.size() || separator(line[i])) {
      fields.push_back(cleanField(line.substr(start, i - start)));
      start = i + 1;
    }
  return fields;
}

bool isCalendarDay(std::string_view day) {
  try {
    requireDay(day);
    return true;
  } catch (const EngineError&) {
    return false;
  }
}

// A leading "-" is the bank's sign; the rest is an amount as typed at the till.
std::optional<int64_t> statementAmount(std::string_view field, std::string_view currency) {
  bool negative = field.starts_with('-');
  if (negative) field = trimBlanks(field.substr(1));
  auto amount = parseMoney(field, currency);
  // Zero is rejected along with unparsable text, so the caller skips such a line.
  if (!amount || *amount == 0) return std::nullopt;
  return negative ? -*amount : *amount;
}

std::string joinedText(const std::vector<std::string_view>& fields) {
  std::string text;
  // Only the ends are trimmed, so an empty middle field leaves a double space between its
  // neighbours.
  for (size_t i = 2; i < fields.size(); ++i) text.append(i > 2 ? " " : "").append(fields[i]);
  return std::string(trimBlanks(text));
}

}  // namespace

std::optional<std::string> statementDay(std::string_view field) {
  auto day = parseImportDate(field);
  if (!day || !isCalendarDay(*day)) return std::nullopt;
  return day;
}

std::vector<StatementLine> readBankStatement(std::string_view text, std::string_view currency) {
  std::vector<StatementLine> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    auto fields = fieldsOf(text.substr(start, end - start));
    start = end + 1;
    if (fields.size() < 2) continue;
    auto amount = statementAmount(fields[1], currency);
    if (!amount) continue;
    // An unreadable or impossible day keeps its raw field text instead of dropping the line.
    lines.push_back({statementDay(fields[0]).value_or(std::string(fields[0])), *amount, joinedText(fields)});
  }
  return lines;
}

}  // namespace qv
