// The window's event store, native: the host answers the store protocol
// (open, exec, run, all, wipe, peek) that the page's SQLite store speaks to
// its worker in a browser, on a database file in the host's data folder.
// One StoreDatabase per process and one thread uses it (StoreThread).
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/json.h"
#include "host/captain/command_result.h"
#include "host/main/store_lock.h"

namespace qv::host {

using captain::Rejection;
// A reply's result as JSON text, or its error text.
using StoreResult = captain::CommandResult<std::string>;

inline constexpr std::string_view kBusyText = "BUSY: the device ledger is open elsewhere or locked";

class StoreDatabase {
 public:
  explicit StoreDatabase(std::filesystem::path folder);
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  // One request's JSON text in, its reply's JSON text out:
  // {"id":N,"ok":true,"result":...} or {"id":N,"ok":false,"error":"..."}.
  std::string answer(std::string_view request_json);

  std::filesystem::path file() const { return folder_ / "qorvana.sqlite3"; }

 private:
  StoreResult perform(const Json& request);
  StoreResult open();
  StoreResult wipe();
  StoreResult exec(std::string_view sql);
  StoreResult statement(const Json& request, bool rows);
  void close();
  std::string last_error() const;

  std::filesystem::path folder_;
  std::optional<StoreLock> lock_;  // taken by the first "open", kept for the process's life
  sqlite3* db_ = nullptr;
};

}  // namespace qv::host
