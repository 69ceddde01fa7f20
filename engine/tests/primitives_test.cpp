/*
 * Checks the engine's numeric and text primitives: rounding multiply-divide, the safe-integer
 * checks on JSON values, checked addition, the error type's message form, and the day and month
 * text tests. Each refusal is caught by errorOf and compared as the thrown message, code then
 * label. Because of that, the label passed to each check must appear in its expectation.
 */
#include "engine/base/primitives.h"

#include <gtest/gtest.h>

#include "engine/tests/ledger_fixture.h"

namespace qv {
namespace {

using testing::JsonValue;
using testing::errorOf;

TEST(MulDivRound, RoundsToNearestWithHalvesUp) {
  struct Case { int64_t a, b, c, want; };
  // Cases trace a*b/c: 5/10 = 0.5 rounds up to 1, 15/10 = 1.5 to 2, 2/3 to 1 and 1/3 to 0; the
  // max-safe case shows a product beyond the safe range is accepted when the result is back inside
  // it.
  for (auto [a, b, c, want] : std::initializer_list<Case>{
           {5, 1, 10, 1}, {4, 1, 10, 0}, {15, 1, 10, 2}, {1250, 2500, 1000, 3125}, {0, 999, 7, 0},
           {1, 1, 2, 1}, {3, 1, 2, 2}, {9007199254740991, 1000, 1000, 9007199254740991}, {2, 1, 3, 1}, {1, 1, 3, 0}})
    EXPECT_EQ(mulDivRound(a, b, c), want) << a << "*" << b << "/" << c;
}

TEST(MulDivRound, RefusesOperandsByLabel) {
  // Only c is reported though b is zero too: b may be zero, only c must be positive.
  EXPECT_EQ(errorOf([] { mulDivRound(7, 0, 0); }), "NOT_POSITIVE: c must be positive");
  EXPECT_EQ(errorOf([] { mulDivRound(-1, 1, 1); }), "NEGATIVE: a must not be negative");
  EXPECT_EQ(errorOf([] { mulDivRound(1, -1, 1); }), "NEGATIVE: b must not be negative");
  // Twice the largest safe integer is refused by the result check, not by an operand check.
  EXPECT_EQ(errorOf([] { mulDivRound(9007199254740991, 2, 1); }), "NOT_INTEGER: result must be a safe integer");
  JsonValue half("2.5"), one("1"), text("\"3\"");
  // The JSON overload labels each operand: a fraction, a string or a null pointer is not a safe
  // integer.
  EXPECT_EQ(errorOf([&] { mulDivRound(half.get(), one.get(), one.get()); }), "NOT_INTEGER: a must be a safe integer");
  EXPECT_EQ(errorOf([&] { mulDivRound(one.get(), text.get(), one.get()); }), "NOT_INTEGER: b must be a safe integer");
  EXPECT_EQ(errorOf([&] { mulDivRound(one.get(), one.get(), nullptr); }), "NOT_INTEGER: c must be a safe integer");
}

TEST(IntegerChecks, AcceptOnlySafeIntegers) {
  struct Case { const char* json; const char* integer; const char* nonNegative; const char* positive; };
  for (auto [json, integer, nonNegative, positive] : std::initializer_list<Case>{
           {"0", "ok", "ok", "NOT_POSITIVE: qty must be positive"},
           {"-3", "ok", "NEGATIVE: qty must not be negative", "NOT_POSITIVE: qty must be positive"},
           {"2.5", "NOT_INTEGER: qty must be a safe integer", "NOT_INTEGER: qty must be a safe integer",
            "NOT_INTEGER: qty must be a safe integer"},
           {"2.0", "ok", "ok", "ok"},
           {"9007199254740991", "ok", "ok", "ok"},
           {"9007199254740992", "NOT_INTEGER: qty must be a safe integer", "NOT_INTEGER: qty must be a safe integer",
            "NOT_INTEGER: qty must be a safe integer"},
           {"1e400", "NOT_INTEGER: qty must be a safe integer", "NOT_INTEGER: qty must be a safe integer",
            "NOT_INTEGER: qty must be a safe integer"},
           {"\"5\"", "NOT_INTEGER: qty must be a safe integer", "NOT_INTEGER: qty must be a safe integer",
            "NOT_INTEGER: qty must be a safe integer"},
           {"null", "NOT_INTEGER: qty must be a safe integer", "NOT_INTEGER: qty must be a safe integer",
            "NOT_INTEGER: qty must be a safe integer"}}) {
    // Each value goes through all three checks: a non-integer gets NOT_INTEGER from every one
    // before any sign rule, 2.0 counts as an integer, and 9007199254740992 is the first refused
    // magnitude.
    JsonValue v(json);
    EXPECT_EQ(errorOf([&] { requireInteger(v.get(), "qty"); }), integer) << json;
    EXPECT_EQ(errorOf([&] { requireNonNegative(v.get(), "qty"); }), nonNegative) << json;
    EXPECT_EQ(errorOf([&] { requirePositive(v.get(), "qty"); }), positive) << json;
  }
  EXPECT_EQ(errorOf([] { requireInteger(nullptr, "amount"); }), "NOT_INTEGER: amount must be a safe integer");
}

TEST(SafeAdd, RefusesSumsOutsideTheSafeRange) {
  // The bound is MAX_SAFE_INTEGER on both sides: reaching it exactly is allowed, and one past it
  // in either direction is refused.
  EXPECT_EQ(safeAdd(MAX_SAFE_INTEGER - 1, 1, "total"), MAX_SAFE_INTEGER);
  EXPECT_EQ(errorOf([] { safeAdd(MAX_SAFE_INTEGER, 1, "total"); }), "NOT_INTEGER: total must be a safe integer");
  EXPECT_EQ(errorOf([] { safeAdd(-MAX_SAFE_INTEGER, -1, "total"); }), "NOT_INTEGER: total must be a safe integer");
}

TEST(EngineError, MessageIsCodeAloneOrCodeAndDetail) {
  // what() is the code alone when there is no detail, otherwise code, colon, space and detail;
  // code() never carries the detail.
  EXPECT_STREQ(EngineError("NO_OP_ID").what(), "NO_OP_ID");
  EXPECT_STREQ(EngineError("INSUFFICIENT_STOCK", "a|shop").what(), "INSUFFICIENT_STOCK: a|shop");
  EXPECT_EQ(EngineError("X", "d").code(), "X");
}

TEST(DayTexts, MatchOnlyTheFixedForms) {
  // Only the digit shape is checked: 0000-00-00 passes, while Arabic-Indic digits, a trailing
  // space or a single-digit field fail.
  for (const char* day : {"2026-03-05", "0000-00-00"}) EXPECT_TRUE(isDay(day)) << day;
  for (const char* bad : {"2026-3-05", "2026-03-05 ", "2026/03/05", "2026-03", "", "٢٠٢٦-٠٣-٠٥", "2026-03-0x"})
    EXPECT_FALSE(isDay(bad)) << bad;
  EXPECT_TRUE(isMonth("2026-03"));
  for (const char* bad : {"2026-3", "2026-03-01", "202603", "2026-0a"}) EXPECT_FALSE(isMonth(bad)) << bad;
}

}  // namespace
}  // namespace qv
