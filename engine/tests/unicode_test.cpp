// The generated Unicode tables and the UTF-8 codec: the pieces a wrong range
// or a wrong stride in the generator would silently break.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/unicode.h"

namespace qv {
namespace {

TEST(Utf8, decodes_every_length_and_a_lone_surrogate) {
  const std::string text = "a\xc3\xa9\xd8\xa8\xe2\x82\xac\xf0\x9f\x98\x80\xed\xa0\x80";
  EXPECT_EQ(toCodePoints(text), (std::u32string{U'a', 0xE9, 0x628, 0x20AC, 0x1F600, 0xD800}));
  EXPECT_EQ(toUtf8(toCodePoints(text)), text);
}

TEST(Utf8, invalid_bytes_become_one_replacement_each) {
  const struct {
    const char* name;
    std::string bytes;
    std::u32string cps;
  } cases[] = {
      {"stray continuation", "\x80x", {kReplacementChar, U'x'}},
      {"truncated at end", "x\xe2\x82", {U'x', kReplacementChar, kReplacementChar}},
      {"lead then ASCII", "\xc3(", {kReplacementChar, U'('}},
      {"overlong slash", "\xc0\xaf", {kReplacementChar, kReplacementChar}},
      {"overlong three bytes", "\xe0\x80\x80", std::u32string(3, kReplacementChar)},
      {"above U+10FFFF", "\xf4\x90\x80\x80", std::u32string(4, kReplacementChar)},
      {"invalid lead bytes", "\xfe\xff", std::u32string(2, kReplacementChar)},
      {"empty", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(toCodePoints(c.bytes), c.cps) << c.name;
}

TEST(UnicodeTables, letters_and_digits_of_any_script) {
  const struct {
    char32_t cp;
    bool letter;
    bool digit;
  } cases[] = {
      {U'a', true, false},  {U'Z', true, false},   {U'5', false, true},  {U'%', false, false},
      {0x627, true, false},  // alef
      {0x640, true, false},  // tatweel is a modifier letter (Lm)
      {0x64E, false, false},  // fatha is a mark
      {0x660, false, true},  {0x669, false, true},   // Arabic-Indic digits
      {0x6F5, false, true},  {0x966, false, true},   // Persian and Devanagari digits
      {0x66B, false, false},  // Arabic decimal sign
      {0x4E2D, true, false}, {0x3007, false, false},  // CJK ideograph; ideographic zero is Nl
      {0xBC, false, false},  {0xB2, false, false},   // vulgar fraction, superscript: No
      {0x1D7CE, false, true},  // mathematical bold digit zero
      {0x20000, true, false},  // CJK extension B
      {0xD800, false, false}, {0xFFFD, false, false}, {0x10FFFF, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isLetter(c.cp), c.letter) << std::hex << uint32_t(c.cp);
    EXPECT_EQ(isDecimalDigit(c.cp), c.digit) << std::hex << uint32_t(c.cp);
  }
}

TEST(UnicodeTables, lower_case_runs_and_pairs) {
  const struct {
    char32_t cp;
    char32_t lower;
  } cases[] = {
      {U'A', U'a'},     {U'z', U'z'},      {U'@', U'@'},      {0xC0, 0xE0},
      {0xD7, 0xD7},     // multiplication sign sits inside the Latin-1 capitals
      {0x100, 0x101},   {0x101, 0x101},    // alternating pairs: capital then small
      {0x178, 0xFF},    {0x130, U'i'},     {0x1E9E, 0xDF},
      {0x391, 0x3B1},   {0x3A3, 0x3C3},    {0x410, 0x430},    {0x10A0, 0x2D00},
      {0x212A, U'k'},   {0x2126, 0x3C9},   {0xFF21, 0xFF41},  {0x10400, 0x10428},
      {0x627, 0x627},   {0xD800, 0xD800},
  };
  for (const auto& c : cases) EXPECT_EQ(toLowerCp(c.cp), c.lower) << std::hex << uint32_t(c.cp);

  std::u32string out;
  appendLower(out, 0x130);
  appendLower(out, U'Q');
  EXPECT_EQ(out, (std::u32string{U'i', 0x307, U'q'}));
}

}  // namespace
}  // namespace qv
