// The file is untrusted: it is loaded as a read-only image of an in-memory
// database, with its schema's functions distrusted and a time limit, so a
// hostile view can neither write anything nor hang the store's thread.
#include "host/main/store_peek.h"

#include <glib.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/canonical.h"
#include "host/main/sqlite_json.h"

namespace qv::host {
namespace {

using Clock = std::chrono::steady_clock;
using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Shared with the progress handler by pointer. Once passed is set, it stays set.
struct Deadline {
  Clock::time_point at;
  bool passed = false;
};

// A non-zero return makes SQLite interrupt the running statement. Because passed sticks, every
// later statement is interrupted too.
int past_deadline(void* deadline) {
  auto* d = static_cast<Deadline*>(deadline);
  d->passed = d->passed || Clock::now() > d->at;
  return d->passed ? 1 : 0;
}

// Loads the image; SQLite owns the copy from then on and frees it with the database.
bool load_image(sqlite3* db, std::string_view base64) {
  const std::string text(base64);
  gsize size = 0;
  guchar* decoded = g_base64_decode(text.c_str(), &size);
  // At least one byte is allocated, so an empty decode still gives a real buffer.
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(size ? size : 1));
  if (!image) {
    g_free(decoded);
    return false;
  }
  if (size) std::memcpy(image, decoded, size);
  g_free(decoded);
  // The image size and buffer size are equal and the image is read-only, so the database cannot
  // grow. With FREEONCLOSE, SQLite frees the buffer itself.
  return sqlite3_deserialize(db, "main", image, static_cast<sqlite3_int64>(size), static_cast<sqlite3_int64>(size),
                             SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK;
}

std::optional<Statement> prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
  return Statement(raw, &sqlite3_finalize);
}

// Double quotes inside the name are doubled so it stays one identifier; a"b becomes "a""b".
std::string quoted_name(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// [[columns...],[cells...],...] of one table or view; false on a failed step.
bool append_table_rows(std::string& out, sqlite3* db, const std::string& name) {
  // At most kPeekRowLimit rows are read from each table or view.
  auto statement = prepare(db, "SELECT * FROM " + quoted_name(name) + " LIMIT " + std::to_string(kPeekRowLimit));
  if (!statement) return false;
  sqlite3_stmt* s = statement->get();
  const int columns = sqlite3_column_count(s);
  out += "[[";
  for (int c = 0; c < columns; ++c) {
    if (c) out += ',';
    appendJsonString(out, sqlite3_column_name(s, c));
  }
  out += ']';
  int step;
  while ((step = sqlite3_step(s)) == SQLITE_ROW) {
    out += ",[";
    for (int c = 0; c < columns; ++c) {
      if (c) out += ',';
      // Every cell is written as text, numbers included, and NULL becomes "".
      appendJsonString(out, cell_text(s, c));
    }
    out += ']';
  }
  out += ']';
  return step == SQLITE_DONE;
}

StoreResult read_tables(sqlite3* db) {
  // Internal sqlite_ tables are skipped. All names are collected before any table is read, so only
  // one statement steps at a time.
  auto names = prepare(db, "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%'");
  if (!names) return Rejection{"not a database"};
  std::vector<std::string> tables;
  int step;
  while ((step = sqlite3_step(names->get())) == SQLITE_ROW) tables.push_back(cell_text(names->get(), 0));
  // The error text comes from sqlite3_errmsg, which also covers steps interrupted by the deadline.
  if (step != SQLITE_DONE) return Rejection{sqlite3_errmsg(db)};
  std::string out = "[";
  for (const std::string& table : tables) {
    // The comma goes before every object but the first; out is still "[" until one has been added.
    if (out.size() > 1) out += ',';
    out += "{\"name\":";
    appendJsonString(out, table);
    out += ",\"rows\":";
    if (!append_table_rows(out, db, table)) return Rejection{sqlite3_errmsg(db)};
    out += '}';
  }
  return out + "]";
}

}  // namespace

StoreResult peek_database(std::string_view base64, int64_t time_limit_ms) {
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle in raw, and closing it releases it.
    sqlite3_close_v2(raw);
    return Rejection{"out of memory"};
  }
  Database db(raw, &sqlite3_close_v2);
  if (!load_image(db.get(), base64)) return Rejection{"not a database"};
  sqlite3_exec(db.get(), "PRAGMA trusted_schema = OFF; PRAGMA query_only = ON;", nullptr, nullptr, nullptr);
  // This is the first real read of the image. Bytes that are not an SQLite file are rejected here.
  if (sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Rejection{"not a database"};
  // The clock starts only after decoding and loading, so a large image does not use up the limit.
  Deadline deadline{Clock::now() + std::chrono::milliseconds(time_limit_ms)};
  // The handler runs about every 10000 virtual machine instructions. With a 20000 ms limit, a long
  // statement is interrupted soon after 20 s have passed.
  sqlite3_progress_handler(db.get(), 10000, past_deadline, &deadline);
  StoreResult tables = read_tables(db.get());
  // A failure after the deadline passed is reported as "time limit", whatever SQLite said. Any
  // earlier failure is passed on as it is.
  if (!tables.ok() && deadline.passed) return Rejection{"time limit"};
  return tables;
}

}  // namespace qv::host
