// The host's table of named commands: each command's arguments are checked
// against the table before its body runs, then the body runs at once on the
// window's thread or on the worker pool, and its answer (a JSON result or
// one plain text) always reaches the page on the window's thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "host/captain/command_result.h"
#include "host/main/main_thread.h"
#include "host/main/worker_pool.h"

namespace qv::host {

using captain::Rejection;
// The command's result as JSON text, or the text it rejects with.
using Answer = captain::CommandResult<std::string>;

enum class ArgumentKind { text, unsigned_integer, boolean };

struct Argument {
  std::string_view name;
  ArgumentKind kind;
};

enum class Runs { at_once, background_worker };

struct Command {
  std::string_view name;
  std::vector<Argument> arguments;
  Runs runs;
  // Called only with an object whose named arguments are present and typed.
  std::function<Answer(const Json& args)> body;
};

// Why `args` does not fit the command, naming the command and the argument;
// nothing when it fits. Members the command does not name are ignored.
std::optional<std::string> check_arguments(const Command& command, const Json& args);

class CommandTable {
 public:
  CommandTable(std::vector<Command> commands, MainThread& main_thread, WorkerPool& pool);

  // Called on the window's thread; `answer` is called there exactly once.
  void invoke(std::string_view name, std::string_view args_json, std::function<void(Answer)> answer);

  const Command* find(std::string_view name) const;

 private:
  std::vector<Command> commands_;
  MainThread& main_thread_;
  WorkerPool& pool_;
};

}  // namespace qv::host
