// CSV files as spreadsheets open them: a byte-order mark so Arabic reads as
// UTF-8, rows ended by CR LF, cells joined by ",". A text cell that a
// spreadsheet would run as a formula (it starts with "=", "+", "-", "@", a
// tab or CR and is not a plain number) gets a leading apostrophe; a cell
// holding a double quote, comma, CR or LF is quoted, inner quotes doubled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

using CsvRow = std::vector<std::string>;

// Every cell is a text: amounts and numbers come as their plain-number texts,
// which the formula guard leaves as they are.
std::string toCsv(const CsvRow& header, const std::vector<CsvRow>& rows);

// The CSV text without its byte-order mark (for joining two tables in one file).
std::string_view withoutByteOrderMark(std::string_view csv);

}  // namespace qv
