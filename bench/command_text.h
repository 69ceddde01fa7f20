// A command as the page writes it: members in the order the screen fills
// them (not canonical order), strings escaped exactly as the canonical
// writer escapes them, objects and lists nested as deep as a product needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/canonical.h"

namespace qv::bench {

class CommandText {
 public:
  CommandText() { open('{'); }

  void text(std::string_view key, std::string_view value) {
    name(key);
    appendJsonString(out_, value);
  }
  void number(std::string_view key, int64_t value) {
    name(key);
    appendInteger(out_, value);
  }
  void boolean(std::string_view key, bool value) {
    name(key);
    out_.append(value ? "true" : "false");
  }
  void object(std::string_view key) {
    name(key);
    open('{');
  }
  void list(std::string_view key) {
    name(key);
    open('[');
  }
  // Members of a list: an object (closed with close()) or a text.
  void item() {
    separate();
    open('{');
  }
  void itemText(std::string_view value) {
    separate();
    appendJsonString(out_, value);
  }
  void close() {
    out_.push_back(closers_.back());
    closers_.pop_back();
  }
  std::string done() {
    while (!closers_.empty()) close();
    return std::move(out_);
  }

 private:
  // Every value ends in a quote, a digit, a closer or the "e" of true and
  // false, so only an opener just written means "first member".
  void separate() {
    if (out_.back() != '{' && out_.back() != '[') out_.push_back(',');
  }
  void name(std::string_view key) {
    separate();
    appendJsonString(out_, key);
    out_.push_back(':');
  }
  void open(char opener) {
    out_.push_back(opener);
    closers_.push_back(opener == '{' ? '}' : ']');
  }

  std::string out_;
  std::vector<char> closers_;
};

}  // namespace qv::bench
