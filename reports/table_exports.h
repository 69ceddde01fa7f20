// "Export this table": the open tab of the statements screen as one CSV
// file in the screen's language, named and typed ready to download.
#pragma once

#include <string>
#include <string_view>

#include "reports/accountant_bag.h"

namespace qv {

struct TableView {
  std::string_view tab;  // "tb", "bs", "gl", "jr", "st" or "ag"
  Period period;
  BagFormat format;
  bool pro = false;                   // accounting names instead of plain words
  std::string_view account;           // "gl": the code shown ("CASH:" for every drawer)
  PartySide side = PartySide::Customer;  // "st"
  std::string_view party;             // "st"
};

// The file of the tab; "UNKNOWN_TAB" for any other tab.
ZipFile exportTable(const LedgerEngine& engine, const TableView& view);

inline constexpr std::string_view kCsvType = "text/csv;charset=utf-8";

}  // namespace qv
