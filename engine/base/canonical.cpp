// Canonical JSON. Everything hashed in the log goes through here, so the
// text must be byte-for-byte what the page's canonical writer would give:
// keys in UTF-16 code-unit order, only the escapes JSON needs (unpaired
// surrogates as \udxxx), numbers as JavaScript prints them, and absent
// members simply not there.
#include "engine/base/canonical.h"

#include <rapidjson/internal/dtoa.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace qv {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Bytes a text cannot copy as they are: controls, the quote, the backslash,
// and 0xED, which starts U+D000..U+DFFF and so every lone surrogate.
constexpr auto kNeedsCare = [] {
  std::array<bool, 256> care{};
  for (int c = 0; c < 0x20; ++c) care[size_t(c)] = true;
  care['"'] = care['\\'] = care[0xED] = true;
  return care;
}();

// Eight bytes at a time, where none needs care (the usual case for hashes,
// codes and Arabic names alike).
size_t plainRunEnd(std::string_view s, size_t i) {
  constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  auto hasByte = [](uint64_t x, uint8_t b) {
    uint64_t y = x ^ (ones * b);
    return (y - ones) & ~y & highs;
  };
  while (i + 8 <= s.size()) {
    uint64_t x;
    std::memcpy(&x, s.data() + i, 8);
    uint64_t below20 = (x - ones * 0x20) & ~x & highs;
    if (below20 | hasByte(x, '"') | hasByte(x, '\\') | hasByte(x, 0xED)) break;
    i += 8;
  }
  while (i < s.size() && !kNeedsCare[static_cast<unsigned char>(s[i])]) ++i;
  return i;
}

void appendUnitEscape(std::string& out, uint32_t unit) {
  out.append("\\u");
  out.push_back(kHex[(unit >> 12) & 0xF]);
  out.push_back(kHex[(unit >> 8) & 0xF]);
  out.push_back(kHex[(unit >> 4) & 0xF]);
  out.push_back(kHex[unit & 0xF]);
}

// Decodes the code point starting at s[i] (well-formed or surrogate form);
// stray bytes decode as themselves so comparison never fails.
uint32_t decodeAt(std::string_view s, size_t i, size_t& length) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  unsigned char b0 = b(0);
  if (b0 < 0x80) { length = 1; return b0; }
  if (b0 >= 0xC0 && b0 < 0xE0 && i + 1 < s.size()) { length = 2; return (uint32_t(b0 & 0x1F) << 6) | (b(1) & 0x3F); }
  if (b0 >= 0xE0 && b0 < 0xF0 && i + 2 < s.size()) {
    length = 3;
    return (uint32_t(b0 & 0x0F) << 12) | (uint32_t(b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  }
  if (b0 >= 0xF0 && i + 3 < s.size()) {
    length = 4;
    return (uint32_t(b0 & 0x07) << 18) | (uint32_t(b(1) & 0x3F) << 12) | (uint32_t(b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
  length = 1;
  return b0;
}

void appendUtf16(std::vector<uint16_t>& units, std::string_view s, size_t from) {
  for (size_t i = from; i < s.size();) {
    size_t n;
    uint32_t cp = decodeAt(s, i, n);
    i += n;
    if (cp >= 0x10000) {
      units.push_back(uint16_t(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(uint16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      units.push_back(uint16_t(cp));
    }
  }
}

bool startsSupplementary(std::string_view s, size_t i) {
  return i < s.size() && static_cast<unsigned char>(s[i]) >= 0xF0;
}

}  // namespace

int compareUtf16(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  if (i == a.size() || i == b.size()) return a.size() == b.size() ? 0 : (i == a.size() ? -1 : 1);
  // Back up to the start of the character that differs (same in both).
  size_t s = i;
  while (s > 0 && (static_cast<unsigned char>(a[s]) & 0xC0) == 0x80) --s;
  // UTF-8 byte order is code-point order, which is UTF-16 order except that
  // characters above U+FFFF sort below U+E000..U+FFFF in UTF-16.
  if (!startsSupplementary(a, s) && !startsSupplementary(b, s))
    return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
  std::vector<uint16_t> ua, ub;
  appendUtf16(ua, a, s);
  appendUtf16(ub, b, s);
  if (std::lexicographical_compare(ua.begin(), ua.end(), ub.begin(), ub.end())) return -1;
  return ua == ub ? 0 : 1;
}

void appendJsonString(std::string& out, std::string_view s) {
  out.push_back('"');
  size_t i = 0;
  while (i < s.size()) {
    size_t run = i;
    i = plainRunEnd(s, i);
    out.append(s.data() + run, i - run);
    if (i == s.size()) break;
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 0xED) {
      // U+D000..U+DFFF; the upper half are surrogates standing alone.
      if (i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0xA0) {
        size_t n;
        appendUnitEscape(out, decodeAt(s, i, n));
        i += 3;
      } else {
        out.push_back(char(c));
        ++i;
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default: appendUnitEscape(out, c);
    }
  }
  out.push_back('"');
}

void appendInteger(std::string& out, int64_t value) {
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end;
  uint64_t u = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
  do {
    *--p = char('0' + u % 10);
    u /= 10;
  } while (u);
  if (value < 0) *--p = '-';
  out.append(p, size_t(end - p));
}

void appendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) { out.append("null"); return; }
  if (value == 0) { out.push_back('0'); return; }
  if (value < 0) { out.push_back('-'); value = -value; }
  char digits[32];
  int k = 0, K = 0;
  rapidjson::internal::Grisu2(value, digits, &k, &K);
  int n = k + K;  // position of the decimal point relative to the digits
  if (k <= n && n <= 21) {
    out.append(digits, size_t(k));
    out.append(size_t(n - k), '0');
  } else if (0 < n && n <= 21) {
    out.append(digits, size_t(n));
    out.push_back('.');
    out.append(digits + n, size_t(k - n));
  } else if (-6 < n && n <= 0) {
    out.append("0.");
    out.append(size_t(-n), '0');
    out.append(digits, size_t(k));
  } else {
    int e = n - 1;
    out.push_back(digits[0]);
    if (k > 1) {
      out.push_back('.');
      out.append(digits + 1, size_t(k - 1));
    }
    out.push_back('e');
    out.push_back(e < 0 ? '-' : '+');
    out.append(std::to_string(e < 0 ? -e : e));
  }
}

namespace {

void appendObject(std::string& out, const Json& value, std::string_view skip = {}) {
  out.push_back('{');
  auto begin = value.MemberBegin(), end = value.MemberEnd();
  auto less = [](const auto& x, const auto& y) { return compareUtf16(jsonText(x.name), jsonText(y.name)) < 0; };
  bool sorted = true;
  for (auto m = begin; m != end && sorted; ++m)
    if (m + 1 != end && !less(*m, *(m + 1))) sorted = false;
  bool first = true;
  auto write = [&](const Json::Member& m) {
    if (!skip.empty() && jsonText(m.name) == skip) return;
    if (!first) out.push_back(',');
    first = false;
    appendJsonString(out, jsonText(m.name));
    out.push_back(':');
    appendCanonical(out, m.value);
  };
  if (sorted) {
    for (auto m = begin; m != end; ++m) write(*m);
  } else {
    std::vector<const Json::Member*> order;
    order.reserve(value.MemberCount());
    for (auto m = begin; m != end; ++m) order.push_back(&*m);
    std::sort(order.begin(), order.end(), [&](auto* x, auto* y) { return less(*x, *y); });
    for (auto* m : order) write(*m);
  }
  out.push_back('}');
}

}  // namespace

void appendCanonical(std::string& out, const Json& value) {
  switch (value.GetType()) {
    case rapidjson::kNullType: out.append("null"); break;
    case rapidjson::kFalseType: out.append("false"); break;
    case rapidjson::kTrueType: out.append("true"); break;
    case rapidjson::kStringType: appendJsonString(out, jsonText(value)); break;
    case rapidjson::kNumberType:
      if (value.IsInt64() && value.GetInt64() >= -9007199254740991 && value.GetInt64() <= 9007199254740991)
        appendInteger(out, value.GetInt64());
      else
        appendJsonNumber(out, value.GetDouble());
      break;
    case rapidjson::kArrayType: {
      out.push_back('[');
      bool first = true;
      for (const auto& element : value.GetArray()) {
        if (!first) out.push_back(',');
        first = false;
        appendCanonical(out, element);
      }
      out.push_back(']');
      break;
    }
    case rapidjson::kObjectType: appendObject(out, value); break;
  }
}

std::string canonicalJsonWithout(const Json& object, std::string_view key) {
  std::string out;
  out.reserve(512);
  appendObject(out, object, key);
  return out;
}

std::string canonicalJson(const Json& value) {
  std::string out;
  out.reserve(256);
  appendCanonical(out, value);
  return out;
}

}  // namespace qv
