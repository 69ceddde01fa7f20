// The CSV writer of every export; see csv.h.
#include "reports/csv.h"

#include <string_view>

namespace qv {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// An optional "-", digits, optionally "." and digits.
bool isPlainNumber(std::string_view cell) {
  // A leading minus is dropped before the digits are checked, so "-12.50" passes.
  if (cell.starts_with('-')) cell.remove_prefix(1);
  size_t dot = cell.find('.');
  std::string_view whole = cell.substr(0, dot);
  // Without a dot the fraction is taken as "0", so "123" passes, while "12." fails because its
  // fraction is empty.
  std::string_view fraction = dot == std::string_view::npos ? std::string_view("0") : cell.substr(dot + 1);
  auto digits = [](std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; };
  return digits(whole) && digits(fraction);
}

bool looksLikeFormula(std::string_view cell) {
  // A cell that starts with a trigger character but is a plain number, such as "-12.50", stays as
  // it is; "-x" becomes "'-x".
  return !cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos &&
         !isPlainNumber(cell);
}

void appendCell(std::string& out, std::string_view cell) {
  std::string guarded = looksLikeFormula(cell) ? "'" + std::string(cell) : std::string(cell);
  // The apostrophe is added first, so quoting decides on the guarded text.
  if (guarded.find_first_of("\",\r\n") == std::string::npos) {
    out += guarded;
    return;
  }
  out += '"';
  for (char c : guarded) {
    // Each inner quote is written twice, so a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void appendRow(std::string& out, const CsvRow& row) {
  for (size_t i = 0; i < row.size(); ++i) {
    if (i) out += ',';
    appendCell(out, row[i]);
  }
  out += "\r\n";
}

}  // namespace

std::string toCsv(const CsvRow& header, const std::vector<CsvRow>& rows) {
  // The byte-order mark opens the text once, before the header row.
  std::string out(kByteOrderMark);
  appendRow(out, header);
  for (const auto& row : rows) appendRow(out, row);
  return out;
}

std::string_view withoutByteOrderMark(std::string_view csv) {
  return csv.starts_with(kByteOrderMark) ? csv.substr(kByteOrderMark.size()) : csv;
}

}  // namespace qv
