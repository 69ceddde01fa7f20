/*
 * Converts between rapidjson values and SQLite statements. bind_values checks a request's bind
 * list against the statement's parameter count, then binds each value according to its JSON type.
 * append_row_object writes the current row of an already stepped statement as a JSON object, and
 * text cells go through cell_text. Callers prepare, step and finalise the statement themselves.
 */
#include "host/main/sqlite_json.h"

#include "engine/base/canonical.h"

namespace qv::host {
namespace {

// The order of tests matters. Numbers that fit int64 bind as INTEGER and other numbers as REAL, so
// 3 binds as 3 and 3.5 as 3.5. Booleans become 1 or 0, and arrays or objects give SQLITE_MISMATCH.
// SQLITE_TRANSIENT makes SQLite copy the text, so the JSON may go away afterwards.
int bind_one(sqlite3_stmt* statement, int index, const Json& value) {
  if (value.IsNull()) return sqlite3_bind_null(statement, index);
  if (value.IsBool()) return sqlite3_bind_int(statement, index, value.GetBool() ? 1 : 0);
  if (value.IsInt64()) return sqlite3_bind_int64(statement, index, value.GetInt64());
  if (value.IsNumber()) return sqlite3_bind_double(statement, index, value.GetDouble());
  if (value.IsString()) return sqlite3_bind_text64(statement, index, value.GetString(), value.GetStringLength(),
                                                   SQLITE_TRANSIENT, SQLITE_UTF8);
  return SQLITE_MISMATCH;
}

void append_cell(std::string& out, sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: out += "null"; return;
    case SQLITE_INTEGER: appendInteger(out, sqlite3_column_int64(statement, column)); return;
    case SQLITE_FLOAT: appendJsonNumber(out, sqlite3_column_double(statement, column)); return;
    // A blob becomes a JSON list of byte values; bytes 1 and 255 become [1,255].
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
      const int size = sqlite3_column_bytes(statement, column);
      out += '[';
      for (int i = 0; i < size; ++i) {
        if (i) out += ',';
        out += std::to_string(bytes[i]);
      }
      out += ']';
      return;
    }
    // Reached for SQLITE_TEXT cells.
    default: appendJsonString(out, cell_text(statement, column));
  }
}

}  // namespace

std::optional<std::string> bind_values(sqlite3_stmt* statement, const Json* bind) {
  // An absent or null bind binds nothing. Any parameters then stay NULL, as SQLite leaves unbound
  // parameters.
  if (!bind || bind->IsNull()) return std::nullopt;
  if (!bind->IsArray()) return "bind must be a list";
  // SQLite numbers parameters from 1, hence i + 1 below. Two values for a statement with three "?"
  // give "bind has 2 values for 3 parameters".
  const int count = static_cast<int>(bind->Size());
  if (count != sqlite3_bind_parameter_count(statement)) return "bind has " + std::to_string(count) + " values for " +
                                                              std::to_string(sqlite3_bind_parameter_count(statement)) + " parameters";
  for (int i = 0; i < count; ++i) {
    if (bind_one(statement, i + 1, (*bind)[static_cast<rapidjson::SizeType>(i)]) != SQLITE_OK)
      return "cannot bind value " + std::to_string(i + 1);
  }
  return std::nullopt;
}

void append_row_object(std::string& out, sqlite3_stmt* statement) {
  out += '{';
  for (int c = 0, n = sqlite3_column_count(statement); c < n; ++c) {
    if (c) out += ',';
    appendJsonString(out, sqlite3_column_name(statement, c));
    out += ':';
    append_cell(out, statement, c);
  }
  out += '}';
}

std::string cell_text(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // The length comes from sqlite3_column_bytes after the text call, so zero bytes inside the text
  // are kept.
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

}  // namespace qv::host
