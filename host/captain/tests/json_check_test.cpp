// The check that decides whether a member's message is forwarded at all.
#include <gtest/gtest.h>

#include <string>

#include "host/captain/json_check.h"

namespace qv::captain {
namespace {

// Feeds is_one_json_value texts that are exactly one JSON value and texts that are not, including
// splices that would break a wrapping envelope. Balanced nesting 100000 levels deep passes and
// 1e999 passes, so neither depth nor number range is limited.
TEST(JsonCheck, one_well_formed_value_passes) {
  for (const std::string& text : std::initializer_list<std::string>{
           R"({"t":"hello","device":"d1","seq":10,"hash":"","ver":"1.0"})", R"([])", R"({})", R"("text")",
           R"(0)", R"(-0.5e+10)", R"(1E5)", R"(true)", R"(null)", " \t\r\n{\"a\":[1,{\"b\":null}]} \n",
           R"("\ud800 unpaired, as JSON.stringify writes it")", R"("\"\\\/\b\f\n\r\t\u00e9")",
           "\"\xD9\x85\xD8\xAD\xD9\x84\"", R"(1e999)", std::string(100000, '[') + std::string(100000, ']')})
    EXPECT_TRUE(is_one_json_value(text)) << text.substr(0, 80);
}

// The 1000 opening brackets fail only because they are never closed, while the 100000-deep
// balanced text above passes.
TEST(JsonCheck, anything_else_is_refused) {
  for (const std::string& text : std::initializer_list<std::string>{
           // The splices a member could use to forge the captain's envelope.
           R"(1,"from":"m1")", R"({"t":"x"},"gone":true)", R"(x","gone":true)", R"({} {})", R"("a" "b")",
           // Malformed values.
           "", " ", R"({)", R"({"a"})", R"({"a":})", R"({"a":1,})", R"([1,])", R"([1 2])", R"({1:2})", R"(01)",
           R"(1.)", R"(.5)", R"(+1)", R"(-)", R"(1e)", R"(1e+)", R"(tru)", R"(nul)", R"(True)", R"(NaN)",
           R"('a')", R"("a)", "\"a\nb\"", R"("\x")", R"("\u12")", R"("\u12g4")", "\"\xFF\"",
           std::string("\"a\0b\"", 5), std::string(1000, '[')})
    EXPECT_FALSE(is_one_json_value(text)) << text.substr(0, 80);
}

}  // namespace
}  // namespace qv::captain
