// A JSON grammar check without building values. It keeps its own stack of
// open containers instead of recursing, so depth costs one byte each and a
// deeply nested message cannot exhaust the thread's stack.
#include "host/captain/json_check.h"

#include <string>

#include "host/captain/utf8.h"

namespace qv::captain {
namespace {

// Checks the grammar in one pass over the text: pos_ moves only forward, and open_ holds the
// closer each open container still expects, so a document nested N deep uses N bytes of state.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : s_(text) {}

  // A three-state loop: a value is expected, an object key is expected, or a value has just ended.
  // For example, "[1,{}]" goes '[' (push ']'), scalar 1, ',' (innermost is ']', so a value
  // follows), '{' then '}' (an empty object, no push), ']' (pop), and then open_ is empty with
  // pos_ at the end.
  bool one_value() {
    enum class Next { value, key, after_value } next = Next::value;
    for (;;) {
      skip_space();
      if (next == Next::key) {
        if (!string() || (skip_space(), !take(':'))) return false;
        next = Next::value;
      } else if (next == Next::value) {
        if (take('{')) {
          skip_space();
          if (take('}')) {
            next = Next::after_value;
          } else {
            open_.push_back('}');
            next = Next::key;
          }
        } else if (take('[')) {
          skip_space();
          if (take(']')) {
            next = Next::after_value;
          } else {
            open_.push_back(']');
            next = Next::value;
          }
        } else if (!scalar()) {
          return false;
        } else {
          next = Next::after_value;
        }
      } else {
        // The text ends only once no container is open; skip_space has already run, so trailing
        // whitespace is allowed, and any other byte left over fails.
        if (open_.empty()) return pos_ == s_.size();
        if (take(',')) {
          // A comma inside an object leads to a key and inside an array to a value, so "[1,]"
          // fails in scalar() on the ']'.
          next = open_.back() == '}' ? Next::key : Next::value;
        } else if (take(open_.back())) {
          open_.pop_back();
        } else {
          return false;
        }
      }
    }
  }

 private:
  // peek() reads s_[pos_] unchecked, so every caller tests at_end() first.
  bool at_end() const { return pos_ >= s_.size(); }
  char peek() const { return s_[pos_]; }
  bool take(char c) {
    if (at_end() || peek() != c) return false;
    ++pos_;
    return true;
  }
  // substr clamps at the end of the text, so a cut-off word such as "tru" compares unequal and
  // nothing is consumed.
  bool take_word(std::string_view w) {
    if (s_.substr(pos_, w.size()) != w) return false;
    pos_ += w.size();
    return true;
  }
  void skip_space() {
    while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
  }
  static bool digit(char c) { return c >= '0' && c <= '9'; }
  static bool hex(char c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
  bool digits() {
    std::size_t start = pos_;
    while (!at_end() && digit(peek())) ++pos_;
    return pos_ > start;
  }

  bool scalar() {
    if (at_end()) return false;
    char c = peek();
    if (c == '"') return string();
    if (c == '-' || digit(c)) return number();
    return take_word("true") || take_word("false") || take_word("null");
  }

  bool string() {
    if (!take('"')) return false;
    while (!at_end()) {
      // The cast keeps bytes of 0x80 and above positive, so they are not taken for control
      // characters below 0x20.
      auto c = static_cast<unsigned char>(s_[pos_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c != '\\') continue;
      if (at_end()) return false;
      char e = s_[pos_++];
      if (e == 'u') {
        for (int k = 0; k < 4; ++k)
          if (at_end() || !hex(s_[pos_++])) return false;
      } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
        return false;
      }
    }
    return false;
  }

  // A leading zero takes no further digits, so "01" stops after the '0'. The '1' left behind then
  // fails the caller: it is not a comma, a closer or the end of the text. A lone "-", "1." and
  // "1e" all fail because digits() finds nothing.
  bool number() {
    take('-');
    if (take('0')) {
      // no further integer digits after a leading zero
    } else if (!digits()) {
      return false;
    }
    if (take('.') && !digits()) return false;
    if (!at_end() && (peek() == 'e' || peek() == 'E')) {
      ++pos_;
      // The exponent sign is optional and is at most one of '+' or '-'.
      if (!take('+')) take('-');
      if (!digits()) return false;
    }
    return true;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  std::string open_;  // closing character of each open container
};

}  // namespace

// UTF-8 is validated first, so the scanner never sees invalid sequences inside strings.
bool is_one_json_value(std::string_view text) {
  return is_valid_utf8(text) && Scanner(text).one_value();
}

}  // namespace qv::captain
