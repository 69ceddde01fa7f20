// What a host command gives back: its result, or the one plain text it
// rejects with. The command table turns either into the page's answer.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace qv::captain {

struct Rejection {
  std::string text;
};

template <class T>
class CommandResult {
 public:
  CommandResult(T value) : outcome_(std::move(value)) {}
  CommandResult(Rejection rejection) : outcome_(std::move(rejection)) {}

  bool ok() const { return std::holds_alternative<T>(outcome_); }
  const T& value() const { return std::get<T>(outcome_); }
  const std::string& rejection() const { return std::get<Rejection>(outcome_).text; }

 private:
  std::variant<T, Rejection> outcome_;
};

}  // namespace qv::captain
