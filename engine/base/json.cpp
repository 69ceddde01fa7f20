// A strict JSON reader that builds RapidJSON values. Our own, because the
// log must keep what the page sends: an escaped unpaired surrogate (\ud800)
// is held as its three-byte form instead of being refused, and numbers keep
// the page's meaning (a fraction stays a fraction for the integer checks).
//
// Input comes from other devices and files, so the reader is bounded: depth
// is limited, every byte is checked as UTF-8, duplicate keys are refused
// (two readers could otherwise disagree on which value counts).
#include "engine/base/json.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "engine/base/primitives.h"
#include "engine/base/unicode.h"

namespace qv {

namespace {

// Bytes that stand for themselves inside a text: printable ASCII other than
// the quote and the backslash.
constexpr auto kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[size_t(c)] = c != '"' && c != '\\';
  return plain;
}();

// Past the plain bytes from `p`: eight at a time while none of them needs a
// look (most texts of the log are ASCII hashes, ids and codes), then one by
// one. Each test below is exact for a whole word: nonzero when some byte is
// the quote, the backslash, below 0x20 or above 0x7F.
const char* skipPlain(const char* p, const char* end) {
  constexpr uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
  while (end - p >= 8) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    uint64_t quote = v ^ (ones * '"'), backslash = v ^ (ones * '\\');
    uint64_t special = ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash) | ((v - ones * 0x20) & ~v) | v;
    if (special & highs) break;
    p += 8;
  }
  while (p != end && kPlain[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

class Reader {
 public:
  Reader(std::string_view text, JsonAlloc& alloc) : p_(text.data()), end_(text.data() + text.size()), begin_(p_), alloc_(alloc) {}

  std::optional<JsonParseError> run(Json& out) {
    skipBlanks();
    if (!value(out, 0)) return error_;
    skipBlanks();
    if (p_ != end_) {
      fail("unexpected text after the value");
      return error_;
    }
    return std::nullopt;
  }

 private:
  bool fail(const char* what) {
    if (!error_) error_ = JsonParseError{std::string(what) + " at offset " + std::to_string(p_ - begin_)};
    return false;
  }

  void skipBlanks() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool literal(const char* word, size_t n) {
    if (size_t(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return fail("invalid literal");
    p_ += n;
    return true;
  }

  bool value(Json& out, int depth) {
    if (p_ == end_) return fail("unexpected end");
    switch (*p_) {
      case '{': return object(out, depth + 1);
      case '[': return array(out, depth + 1);
      case '"': {
        std::string_view text;
        if (!string(text)) return false;
        out.SetString(text.data(), rapidjson::SizeType(text.size()), alloc_);
        return true;
      }
      case 't': out.SetBool(true); return literal("true", 4);
      case 'f': out.SetBool(false); return literal("false", 5);
      case 'n': out.SetNull(); return literal("null", 4);
      default: return number(out);
    }
  }

  bool object(Json& out, int depth) {
    if (depth > kMaxJsonDepth) return fail("nesting too deep");
    ++p_;
    out.SetObject();
    skipBlanks();
    if (p_ != end_ && *p_ == '}') { ++p_; return true; }
    std::unordered_set<std::string> keys;  // only for big objects
    bool ascending = true;
    for (;;) {
      skipBlanks();
      if (p_ == end_ || *p_ != '"') return fail("expected a key");
      std::string_view key;
      if (!string(key)) return false;
      // Keys in rising order, as every stored event has them, are distinct
      // without a search; the first key out of order starts searching.
      ascending = ascending && (out.MemberCount() == 0 || jsonText((out.MemberEnd() - 1)->name) < key);
      if (!ascending && isRepeatedKey(out, keys, key)) return fail("duplicate key");
      skipBlanks();
      if (p_ == end_ || *p_ != ':') return fail("expected ':'");
      ++p_;
      skipBlanks();
      Json name(key.data(), rapidjson::SizeType(key.size()), alloc_);
      Json v;
      if (!value(v, depth)) return false;
      out.AddMember(name, v, alloc_);
      skipBlanks();
      if (p_ == end_) return fail("unexpected end");
      if (*p_ == ',') { ++p_; continue; }
      if (*p_ == '}') { ++p_; return true; }
      return fail("expected ',' or '}'");
    }
  }

  // Small objects are scanned; big ones keep a set, so a hostile object with
  // many keys costs linear time.
  static bool isRepeatedKey(const Json& object, std::unordered_set<std::string>& keys, std::string_view key) {
    constexpr rapidjson::SizeType kScanLimit = 16;
    if (object.MemberCount() < kScanLimit) {
      for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m)
        if (jsonText(m->name) == key) return true;
      return false;
    }
    if (keys.empty())
      for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m) keys.emplace(jsonText(m->name));
    return !keys.emplace(key).second;
  }

  bool array(Json& out, int depth) {
    if (depth > kMaxJsonDepth) return fail("nesting too deep");
    ++p_;
    out.SetArray();
    skipBlanks();
    if (p_ != end_ && *p_ == ']') { ++p_; return true; }
    for (;;) {
      skipBlanks();
      Json v;
      if (!value(v, depth)) return false;
      out.PushBack(v, alloc_);
      skipBlanks();
      if (p_ == end_) return fail("unexpected end");
      if (*p_ == ',') { ++p_; continue; }
      if (*p_ == ']') { ++p_; return true; }
      return fail("expected ',' or ']'");
    }
  }

  bool hex4(uint32_t& unit) {
    if (end_ - p_ < 4) return fail("bad \\u escape");
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      char c = p_[i];
      unit <<= 4;
      if (c >= '0' && c <= '9') unit |= uint32_t(c - '0');
      else if (c >= 'a' && c <= 'f') unit |= uint32_t(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') unit |= uint32_t(c - 'A' + 10);
      else return fail("bad \\u escape");
    }
    p_ += 4;
    return true;
  }

  bool escape(std::string& s) {
    if (p_ == end_) return fail("unexpected end");
    char c = *p_++;
    switch (c) {
      case '"': s.push_back('"'); return true;
      case '\\': s.push_back('\\'); return true;
      case '/': s.push_back('/'); return true;
      case 'b': s.push_back('\b'); return true;
      case 'f': s.push_back('\f'); return true;
      case 'n': s.push_back('\n'); return true;
      case 'r': s.push_back('\r'); return true;
      case 't': s.push_back('\t'); return true;
      case 'u': break;
      default: return fail("bad escape");
    }
    uint32_t unit = 0;
    if (!hex4(unit)) return false;
    // A high surrogate followed by an escaped low one is one character;
    // anything else keeps the surrogate alone, as the page's text had it.
    if (unit >= 0xD800 && unit <= 0xDBFF && end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
      const char* save = p_;
      p_ += 2;
      uint32_t low = 0;
      if (!hex4(low)) return false;
      if (low >= 0xDC00 && low <= 0xDFFF) {
        appendUtf8(s, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        return true;
      }
      p_ = save;
    }
    appendUtf8(s, unit);  // an unpaired surrogate takes its three-byte form
    return true;
  }

  // One raw UTF-8 character; surrogates must come escaped.
  bool rawUtf8() {
    const auto* u = reinterpret_cast<const unsigned char*>(p_);
    size_t left = size_t(end_ - p_);
    unsigned char b0 = u[0];
    size_t n;
    uint32_t lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) n = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF) {
      n = 3;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      n = 4;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else return fail("invalid UTF-8");
    if (left < n) return fail("invalid UTF-8");
    if (u[1] < lo || u[1] > hi) return fail("invalid UTF-8");
    for (size_t i = 2; i < n; ++i)
      if (u[i] < 0x80 || u[i] > 0xBF) return fail("invalid UTF-8");
    p_ += n;
    return true;
  }

  // Reads a text; `text` views the input when it holds no escape (the usual
  // case, no copy) or the scratch buffer otherwise, until the next call.
  bool string(std::string_view& text) {
    const char* start = ++p_;  // past the opening quote
    for (;;) {
      p_ = skipPlain(p_, end_);
      if (p_ == end_) return fail("unterminated text");
      unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        text = std::string_view(start, size_t(p_ - start));
        ++p_;
        return true;
      }
      if (c == '\\') break;
      if (c < 0x20) return fail("control character in text");
      if (!rawUtf8()) return false;
    }
    std::string& s = scratch_;
    s.assign(start, size_t(p_ - start));
    for (;;) {
      const char* run = p_;
      p_ = skipPlain(p_, end_);
      s.append(run, size_t(p_ - run));
      if (p_ == end_) return fail("unterminated text");
      unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        text = s;
        return true;
      }
      if (c == '\\') {
        ++p_;
        if (!escape(s)) return false;
        continue;
      }
      if (c < 0x20) return fail("control character in text");
      const char* charStart = p_;
      if (!rawUtf8()) return false;
      s.append(charStart, size_t(p_ - charStart));
    }
  }

  bool number(Json& out) {
    const char* start = p_;
    bool negative = false;
    if (p_ != end_ && *p_ == '-') { negative = true; ++p_; }
    if (p_ == end_ || *p_ < '0' || *p_ > '9') return fail("invalid value");
    if (*p_ == '0') ++p_;
    else while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    bool integral = true;
    if (p_ != end_ && *p_ == '.') {
      integral = false;
      ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') return fail("invalid number");
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integral = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') return fail("invalid number");
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    size_t digits = size_t(p_ - start) - (negative ? 1 : 0);
    if (integral && digits <= 16) {
      int64_t v = 0;
      for (const char* d = start + (negative ? 1 : 0); d != p_; ++d) v = v * 10 + (*d - '0');
      if (v <= MAX_SAFE_INTEGER) {
        out.SetInt64(negative ? -v : v);
        return true;
      }
    }
    // Everything else is what JavaScript would hold: the nearest double.
    // Integral doubles in the safe range are integers to the page too.
    std::string text(start, size_t(p_ - start));
    double d = std::strtod(text.c_str(), nullptr);
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) <= double(MAX_SAFE_INTEGER))
      out.SetInt64(int64_t(d));
    else
      out.SetDouble(d);
    return true;
  }

  const char* p_;
  const char* end_;
  const char* begin_;
  JsonAlloc& alloc_;
  std::string scratch_;
  std::optional<JsonParseError> error_;
};

}  // namespace

std::optional<JsonParseError> parseJson(std::string_view text, Json& out, JsonAlloc& alloc) {
  Reader reader(text, alloc);
  return reader.run(out);
}

const Json* member(const Json& object, std::string_view key) {
  if (!object.IsObject()) return nullptr;
  for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m)
    if (jsonText(m->name) == key) return &m->value;
  return nullptr;
}

std::optional<std::string_view> textMember(const Json& object, std::string_view key) {
  const Json* v = member(object, key);
  if (!v || !v->IsString()) return std::nullopt;
  return jsonText(*v);
}

}  // namespace qv
