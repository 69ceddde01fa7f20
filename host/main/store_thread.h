// The store's own thread: requests are answered one at a time in the order
// they came, and nothing else ever touches the database connection.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "host/main/store_database.h"
#include "host/main/worker_pool.h"

namespace qv::host {

class StoreThread {
 public:
  using Reply = std::function<void(std::string reply_json)>;

  explicit StoreThread(std::filesystem::path folder) : database_(std::move(folder)) {}

  // `reply` is called on the store's thread.
  void submit(std::string request_json, Reply reply) {
    thread_.submit([this, request = std::move(request_json), reply = std::move(reply)] {
      reply(database_.answer(request));
    });
  }

 private:
  StoreDatabase database_;
  WorkerPool thread_{1};  // after database_: joined before the database closes
};

}  // namespace qv::host
