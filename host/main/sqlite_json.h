// SQLite values to and from the store protocol's JSON: parameters bound from
// the page's values, cells written back as the page's SQLite would give them.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>

#include "engine/base/json.h"

namespace qv::host {

// Binds `bind` (a list, or absent) to `statement`; the error text otherwise.
std::optional<std::string> bind_values(sqlite3_stmt* statement, const Json* bind);

// The current row as {"column": value, ...}.
void append_row_object(std::string& out, sqlite3_stmt* statement);

// A cell as text, as a foreign file's reader shows it ("" for null).
std::string cell_text(sqlite3_stmt* statement, int column);

}  // namespace qv::host
