// Arguments arrive as the page's JSON text. They are parsed with the core's
// own reader (texts may carry an unpaired surrogate) and checked in full
// before a body sees them, so no command ever runs on a half-right call.
#include "host/main/command_table.h"

#include <memory>

namespace qv::host {
namespace {

struct KindName {
  std::string_view arabic, english;
};

KindName kind_name(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::text: return {"نص", "a text"};
    case ArgumentKind::unsigned_integer: return {"عدد صحيح من 0 وطالع", "a whole number of 0 or more"};
    case ArgumentKind::boolean: return {"صح أو غلط", "true or false"};
  }
  return {};
}

bool fits(const Json& value, ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::text: return value.IsString();
    case ArgumentKind::unsigned_integer: return value.IsUint64();
    case ArgumentKind::boolean: return value.IsBool();
  }
  return false;
}

// The parsed arguments with the allocator that owns their strings, kept
// alive for a body that runs later on the pool.
struct ParsedArguments {
  JsonAlloc alloc;
  Json value;
};

}  // namespace

std::optional<std::string> check_arguments(const Command& command, const Json& args) {
  const std::string name(command.name);
  if (!args.IsObject() && !(args.IsNull() && command.arguments.empty()))
    return name + ": المدخلات لازم تكون كائن JSON — the arguments must be a JSON object";
  for (const Argument& argument : command.arguments) {
    const std::string what = "\"" + std::string(argument.name) + "\"";
    const Json* value = member(args, argument.name);
    if (!value) return name + ": " + what + " ناقص — " + what + " is missing";
    if (!fits(*value, argument.kind)) {
      const KindName kind = kind_name(argument.kind);
      return name + ": " + what + " لازم يكون " + std::string(kind.arabic) + " — " + what + " must be " +
             std::string(kind.english);
    }
  }
  return std::nullopt;
}

CommandTable::CommandTable(std::vector<Command> commands, MainThread& main_thread, WorkerPool& pool)
    : commands_(std::move(commands)), main_thread_(main_thread), pool_(pool) {}

const Command* CommandTable::find(std::string_view name) const {
  for (const Command& command : commands_)
    if (command.name == name) return &command;
  return nullptr;
}

void CommandTable::invoke(std::string_view name, std::string_view args_json,
                          std::function<void(Answer)> answer) {
  const Command* command = find(name);
  if (!command) return answer(Rejection{"مفيش أمر بالاسم ده — no such command: " + std::string(name)});

  auto args = std::make_shared<ParsedArguments>();
  if (parseJson(args_json, args->value, args->alloc))
    return answer(Rejection{std::string(name) + ": المدخلات مش JSON سليم — the arguments are not valid JSON"});
  if (auto unfit = check_arguments(*command, args->value)) return answer(Rejection{*unfit});

  if (command->runs == Runs::at_once) return answer(command->body(args->value));
  pool_.submit([body = command->body, args, answer = std::move(answer), &main_thread = main_thread_]() mutable {
    auto result = std::make_shared<Answer>(body(args->value));
    main_thread.post([answer = std::move(answer), result] { answer(std::move(*result)); });
  });
}

}  // namespace qv::host
