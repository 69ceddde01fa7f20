// The few Unicode facts the engine needs, without ICU: the core also builds
// to WebAssembly, where no system library answers these questions.
//
// Texts are UTF-8 as the page sent them, so they may carry an unpaired
// surrogate in its three-byte form; it decodes to its own code point and
// encodes back to the same bytes. Any other invalid byte decodes to U+FFFD
// one byte at a time, so untrusted text never stops a scan.
// Letter, digit and lower-case tables come from scripts/gen-unicode-tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qv {

inline constexpr char32_t kReplacementChar = 0xFFFD;

struct DecodedCp {
  char32_t cp;
  size_t length;  // bytes consumed, at least 1 while text remains
};

// The code point starting at byte `pos` of `text` (pos < text.size()).
DecodedCp decodeUtf8(std::string_view text, size_t pos);
std::u32string toCodePoints(std::string_view text);

void appendUtf8(std::string& out, char32_t cp);
std::string toUtf8(std::u32string_view cps);

bool isLetter(char32_t cp);        // general category L*
bool isDecimalDigit(char32_t cp);  // general category Nd, any script

// The one-to-one lower-case mapping. JavaScript's toLowerCase agrees for every
// code point except U+0130, which it turns into "i" + U+0307; appendLower
// follows JavaScript there.
char32_t toLowerCp(char32_t cp);
void appendLower(std::u32string& out, char32_t cp);

// Tables written by scripts/gen-unicode-tables into engine/unicode_tables.cpp.
namespace unicode_detail {

struct CodeRange {
  char32_t first;
  char32_t last;
};

// Every stride-th code point from first to last maps to itself + delta.
struct LowerRun {
  char32_t first;
  char32_t last;
  int32_t delta;
  uint8_t stride;
};

std::span<const CodeRange> letterRanges();
std::span<const CodeRange> decimalDigitRanges();
std::span<const LowerRun> lowerRuns();

}  // namespace unicode_detail

}  // namespace qv
