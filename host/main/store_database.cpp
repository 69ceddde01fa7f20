// Every "open" starts afresh: a page that reloads in the middle of a
// transaction leaves it behind, and closing the connection rolls it back, so
// the new page never inherits a half-written append. The lock on the data
// folder is what keeps a second copy of the program out; it is taken before
// the database file is touched.
#include "host/main/store_database.h"

#include <memory>
#include <system_error>

#include "engine/base/canonical.h"
#include "host/main/sqlite_json.h"
#include "host/main/store_peek.h"

namespace qv::host {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The id is echoed only when it is an int64; otherwise it is null. A successful result is inserted
// as it stands because it is already JSON text, while an error is escaped as a JSON string.
std::string reply(const Json* id, const StoreResult& result) {
  std::string out = "{\"id\":";
  if (id && id->IsInt64()) {
    appendInteger(out, id->GetInt64());
  } else {
    out += "null";
  }
  if (result.ok()) {
    out += ",\"ok\":true,\"result\":" + result.value() + "}";
  } else {
    out += ",\"ok\":false,\"error\":";
    appendJsonString(out, result.rejection());
    out += '}';
  }
  return out;
}

// True when the text left after the first statement holds only whitespace and semicolons. "  ;\n"
// passes, but "; SELECT 1" and a trailing "-- note" do not.
bool only_blanks(const char* text) {
  for (; *text; ++text)
    if (*text != ' ' && *text != '\n' && *text != '\t' && *text != '\r' && *text != ';') return false;
  return true;
}

}  // namespace

StoreDatabase::StoreDatabase(std::filesystem::path folder) : folder_(std::move(folder)) {}

StoreDatabase::~StoreDatabase() { close(); }

std::string StoreDatabase::answer(std::string_view request_json) {
  JsonAlloc alloc;
  Json request;
  // A request that fails to parse, or is not an object, cannot echo an id, so it is answered with
  // id null.
  if (parseJson(request_json, request, alloc) || !request.IsObject()) return reply(nullptr, Rejection{"bad request"});
  const Json* id = member(request, "id");
  if (!id || !id->IsInt64()) return reply(nullptr, Rejection{"bad request: no id"});
  return reply(id, perform(request));
}

StoreResult StoreDatabase::perform(const Json& request) {
  const auto op = textMember(request, "op");
  if (!op) return Rejection{"bad request: no op"};
  if (*op == "open") return open();
  if (*op == "peek") {
    const auto bytes = textMember(request, "bytes");
    if (!bytes) return Rejection{"peek needs bytes"};
    const Json* limit = member(request, "timeLimitMs");
    // timeLimitMs is used only when it is a positive integer; otherwise the default limit applies.
    // peek is handled before the db_ check, so it works while the store is not open.
    return peek_database(*bytes, limit && limit->IsInt64() && limit->GetInt64() > 0 ? limit->GetInt64() : kPeekTimeLimitMs);
  }
  // Ops are checked by name before the open check, so a misspelt op on a closed store answers
  // "unknown op", not "not open".
  if (*op != "exec" && *op != "run" && *op != "all" && *op != "wipe") return Rejection{"unknown op"};
  if (!db_) return Rejection{"not open"};
  if (*op == "wipe") return wipe();
  const auto sql = textMember(request, "sql");
  if (!sql) return Rejection{"sql must be a text"};
  if (*op == "exec") return exec(*sql);
  return statement(request, *op == "all");
}

StoreResult StoreDatabase::open() {
  // The lock is taken only once, and later opens reuse it. The folder is made first so the lock
  // file can be created. A failure there is ignored here and surfaces as the lock failing, which
  // answers with the busy text.
  if (!lock_) {
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    auto taken = StoreLock::take(folder_ / "qorvana.lock");
    if (!taken) return Rejection{std::string(kBusyText)};
    lock_.emplace(std::move(*taken));
  }
  // Any earlier connection is closed first, which rolls back a transaction the previous page left
  // unfinished.
  close();
  if (sqlite3_open_v2(file().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // The error text is read before close(), because last_error needs db_. close() then releases
    // the handle sqlite3_open_v2 can leave even on failure.
    StoreResult failed = Rejection{last_error()};
    close();
    return failed;
  }
  // Full sync is set before the connection is handed back; if it fails, the store stays closed.
  if (auto failed = exec("PRAGMA synchronous = FULL;"); !failed.ok()) {
    close();
    return failed;
  }
  std::string version;
  // The success result is SQLite's library version as a JSON string.
  appendJsonString(version, sqlite3_libversion());
  return version;
}

StoreResult StoreDatabase::wipe() {
  // The connection is closed before the file and its journal, WAL and shared-memory files are
  // removed. Afterwards db_ is null, so every op but open and peek answers "not open" until the
  // next open.
  close();
  std::error_code failed;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    std::filesystem::path part = file();
    part += suffix;
    std::filesystem::remove(part, failed);
    // remove() reports a missing file as false with no error code, so only a real failure stops
    // the loop. Files already removed stay removed.
    if (failed) return Rejection{failed.message()};
  }
  return std::string("null");
}

// sqlite3_exec may run several statements in one text. SQLite's own message is preferred and is
// freed once copied.
StoreResult StoreDatabase::exec(std::string_view sql) {
  const std::string text(sql);
  char* message = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return std::string("null");
  std::string error = message ? message : last_error();
  sqlite3_free(message);
  return Rejection{error};
}

// One statement with its parameters; "all" gives its rows as objects.
StoreResult StoreDatabase::statement(const Json& request, bool rows) {
  // perform has already checked that "sql" is a text, so the member exists here.
  const Json& sql = *member(request, "sql");
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db_, sql.GetString(), static_cast<int>(sql.GetStringLength()), &raw, &tail) != SQLITE_OK)
    return Rejection{last_error()};
  Statement prepared(raw, &sqlite3_finalize);
  // SQL that is empty or holds only comments prepares successfully to a null statement.
  if (!prepared) return Rejection{"no statement"};
  // This holds whether or not a bind is given: any second statement in the text is refused.
  if (tail && !only_blanks(tail)) return Rejection{"one statement at a time when binding"};
  if (auto unfit = bind_values(prepared.get(), member(request, "bind"))) return Rejection{*unfit};

  // "run" answers null; "all" builds a JSON list of row objects.
  std::string out = rows ? "[" : "null";
  for (bool first = true;;) {
    const int step = sqlite3_step(prepared.get());
    if (step == SQLITE_DONE) break;
    // A failed step returns at once, and rows gathered so far are dropped. The unique_ptr still
    // finalises the statement.
    if (step != SQLITE_ROW) return Rejection{last_error()};
    // "run" steps to SQLITE_DONE and discards any rows.
    if (!rows) continue;
    if (!first) out += ',';
    first = false;
    append_row_object(out, prepared.get());
  }
  if (rows) out += ']';
  return out;
}

void StoreDatabase::close() {
  // sqlite3_close_v2 does not fail on statements still open; it defers the close until they are
  // finalised.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Without a connection the text is "out of memory", which covers sqlite3_open_v2 failing to
// allocate a handle.
std::string StoreDatabase::last_error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

}  // namespace qv::host
