// Tables read from the files a shop brings: every cell a text, the first row
// the header, rows whose cells are all blank dropped. The readers are scans
// without recursion and with size limits, since the file may be anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

using ImportRow = std::vector<std::string>;
using ImportTable = std::vector<ImportRow>;

// A read either gives a table or a fault code ("NO_SHEET", "TOO_LONG",
// "BAD_TEXT"); the page shows every fault as the one unreadable-file message.
struct TableRead {
  ImportTable table;
  std::string fault;
};

// One cell longer than this, or a row longer than kMaxImportRowBytes, makes
// the file unreadable: no shop's sheet has such rows, a hostile file does.
inline constexpr size_t kMaxImportCellBytes = 64 * 1024;
inline constexpr size_t kMaxImportRowBytes = 1024 * 1024;
// Cells of a whole table, holes of a sparse sheet row counted: a sheet that
// names cell XFD1048576 must not make the reader fill a billion holes.
inline constexpr size_t kMaxImportCells = 2'000'000;
inline constexpr size_t kMaxSheetColumns = 16384;

// By the name's extension: ".json", ".xml", anything else delimited text.
// (.xlsx files are unpacked by the page and read by readXlsxSheet.)
TableRead readImportText(std::string_view fileName, std::string_view text);

TableRead readDelimitedTable(std::string_view text);
TableRead readJsonTable(std::string_view text);
TableRead readXmlTable(std::string_view text);

// A worksheet's XML and the workbook's shared strings (empty when absent).
TableRead readXlsxSheet(std::string_view sheetXml, std::string_view sharedStringsXml);

}  // namespace qv
