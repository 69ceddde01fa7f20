// UTF-8 decoding and encoding, and lookups in the generated Unicode tables.
//
// Decoding follows the UTF-8 rules (no overlong forms, nothing above
// U+10FFFF) except that D800..DFFF in three bytes is accepted, because the
// engine holds JSON strings with unpaired surrogates in that form.
#include "engine/base/unicode.h"

#include <algorithm>

namespace qv {

namespace {

// Continuation bytes have the form 10xxxxxx.
bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Lead byte -> sequence length and the lowest code point that length may
// carry (anything lower is overlong).
struct LeadInfo {
  size_t length;
  char32_t bits;
  char32_t minimum;
};

// For 0xE2, a three-byte lead, gives length 3, payload bits 0x2 and minimum 0x800; continuation
// bytes and 0xF8 upward give length 0.
LeadInfo leadInfo(unsigned char b) {
  if (b < 0x80) return {1, b, 0};
  if ((b & 0xE0) == 0xC0) return {2, char32_t(b & 0x1F), 0x80};
  if ((b & 0xF0) == 0xE0) return {3, char32_t(b & 0x0F), 0x800};
  if ((b & 0xF8) == 0xF0) return {4, char32_t(b & 0x07), 0x10000};
  return {0, 0, 0};
}

// Binary search on `first` over a table sorted by it: the last entry with first <= cp, or null
// when cp lies before all; callers still check cp against `last`.
template <typename Range>
const Range* lastStartingAtOrBefore(std::span<const Range> table, char32_t cp) {
  auto it = std::upper_bound(table.begin(), table.end(), cp,
                             [](char32_t c, const Range& r) { return c < r.first; });
  return it == table.begin() ? nullptr : &*(it - 1);
}

bool inRanges(std::span<const unicode_detail::CodeRange> table, char32_t cp) {
  const auto* r = lastStartingAtOrBefore(table, cp);
  return r && cp <= r->last;
}

}  // namespace

DecodedCp decodeUtf8(std::string_view text, size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const LeadInfo info = leadInfo(lead);
  // Every failure consumes exactly one byte, so a scan resumes at the next byte.
  if (info.length == 0 || pos + info.length > text.size()) return {kReplacementChar, 1};
  char32_t cp = info.bits;
  for (size_t i = 1; i < info.length; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + i]);
    if (!isContinuation(b)) return {kReplacementChar, 1};
    cp = (cp << 6) | (b & 0x3F);
  }
  // Rejects overlong forms, such as C0 80, whose value 0 is below the two-byte minimum 0x80, and
  // values past U+10FFFF, which leads F5 to F7 can give.
  if (cp < info.minimum || cp > 0x10FFFF) return {kReplacementChar, 1};
  return {cp, info.length};
}

std::u32string toCodePoints(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const DecodedCp d = decodeUtf8(text, pos);
    out.push_back(d.cp);
    pos += d.length;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t cp) {
  // Values past U+10FFFF become U+FFFD; surrogates take three bytes like any other code point
  // below U+10000, matching what decodeUtf8 accepts.
  if (cp > 0x10FFFF) cp = kReplacementChar;
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

std::string toUtf8(std::u32string_view cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t cp : cps) appendUtf8(out, cp);
  return out;
}

bool isLetter(char32_t cp) { return inRanges(unicode_detail::letterRanges(), cp); }

bool isDecimalDigit(char32_t cp) { return inRanges(unicode_detail::decimalDigitRanges(), cp); }

char32_t toLowerCp(char32_t cp) {
  const auto* run = lastStartingAtOrBefore(unicode_detail::lowerRuns(), cp);
  // A run maps only every stride-th code point from first: for a run with first 0x100 and stride
  // 2, 0x101 is skipped and returned unchanged.
  if (!run || cp > run->last || (cp - run->first) % run->stride != 0) return cp;
  // Widened to 64 bits because delta may be negative.
  return char32_t(int64_t(cp) + run->delta);
}

void appendLower(std::u32string& out, char32_t cp) {
  constexpr char32_t kCapitalIWithDot = 0x130, kCombiningDotAbove = 0x307;
  if (cp == kCapitalIWithDot) {
    out.push_back(U'i');
    out.push_back(kCombiningDotAbove);
    return;
  }
  out.push_back(toLowerCp(cp));
}

}  // namespace qv
