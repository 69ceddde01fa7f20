// The command bridge: the page's `qorvana` object and the host side of it.
// The object is placed only in the main frame of the internal origin, and
// every call is checked again here: it must carry the secret the object was
// made with (no other script can forge one) and arrive while the window shows
// the internal origin. The answer is always JSON text that the object turns
// into a resolved value or a rejection with one plain text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/main/command_table.h"
#include "host/main/store_thread.h"

namespace qv::host {

class Bridge {
 public:
  using Reply = std::function<void(std::string answer_json)>;

  // Channel names the page posts to.
  static constexpr const char* kCommandChannel = "qorvana";
  static constexpr const char* kStoreChannel = "qorvanaStore";

  Bridge(CommandTable& commands, StoreThread& store, MainThread& main_thread);

  // The script that defines the page's `qorvana` object.
  std::string page_script() const;

  // `message`: what the page posted; `page_uri`: the window's address now.
  // `reply` is called on the window's thread.
  void command(std::string_view message, std::string_view page_uri, Reply reply);
  void store(std::string_view message, std::string_view page_uri, Reply reply);

 private:
  // The message's member `field` as text, once the call is checked.
  std::optional<std::string> checked(std::string_view message, std::string_view page_uri, const char* field,
                                     std::string* name) const;

  CommandTable& commands_;
  StoreThread& store_;
  MainThread& main_thread_;
  std::string secret_;
};

// {"ok":true,"result":...} or {"ok":false,"error":"..."}
std::string answer_json(const Answer& answer);

}  // namespace qv::host
