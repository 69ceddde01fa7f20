// Integer checks, rounding and day texts. The checks raise EngineError with
// the field's label in the detail so the message names the offending field.
#include "engine/base/primitives.h"

#include <cmath>

namespace qv {

namespace {

// With code NEGATIVE and detail "qty must not be negative", the message is "NEGATIVE: qty must not
// be negative"; an empty detail leaves just "NEGATIVE".
std::string joined(std::string_view code, std::string_view detail) {
  std::string message(code);
  if (!detail.empty()) message.append(": ").append(detail);
  return message;
}

// ("price", "be positive") gives "price must be positive", which becomes the detail of the error.
std::string mustBe(std::string_view label, std::string_view what) {
  return std::string(label).append(" must ").append(what);
}

}  // namespace

// Code and detail are also kept apart, so callers can match on the code without parsing what().
EngineError::EngineError(std::string code, std::string detail)
    : std::runtime_error(joined(code, detail)), code_(std::move(code)), detail_(std::move(detail)) {}

int64_t requireInteger(int64_t value, std::string_view label) {
  if (!isSafeInteger(value)) throw EngineError("NOT_INTEGER", mustBe(label, "be a safe integer"));
  return value;
}

int64_t requireInteger(const Json* value, std::string_view label) {
  // Safe integral doubles are held as int64 by the parser; anything else that
  // is a number here is a fraction or out of range.
  if (value && value->IsInt64()) return requireInteger(value->GetInt64(), label);
  if (value && value->IsUint64() && value->GetUint64() <= uint64_t(MAX_SAFE_INTEGER))
    return int64_t(value->GetUint64());
  // A double is accepted only when finite, whole and within the safe range: 3.0 returns 3, while
  // 2.5 or 1e300 reaches the throw below, as do a null pointer, a text or a boolean.
  if (value && value->IsDouble()) {
    double d = value->GetDouble();
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) <= double(MAX_SAFE_INTEGER))
      return int64_t(d);
  }
  throw EngineError("NOT_INTEGER", mustBe(label, "be a safe integer"));
}

int64_t requireNonNegative(int64_t value, std::string_view label) {
  // The range check runs first, so an out-of-range value reports NOT_INTEGER rather than a sign
  // error.
  requireInteger(value, label);
  if (value < 0) throw EngineError("NEGATIVE", mustBe(label, "not be negative"));
  return value;
}

int64_t requireNonNegative(const Json* value, std::string_view label) {
  return requireNonNegative(requireInteger(value, label), label);
}

int64_t requirePositive(int64_t value, std::string_view label) {
  requireInteger(value, label);
  if (value <= 0) throw EngineError("NOT_POSITIVE", mustBe(label, "be positive"));
  return value;
}

int64_t requirePositive(const Json* value, std::string_view label) {
  return requirePositive(requireInteger(value, label), label);
}

int64_t safeAdd(int64_t a, int64_t b, std::string_view label) {
  // Both operands are safe integers, so the int64 sum cannot overflow.
  return requireInteger(requireInteger(a, label) + requireInteger(b, label), label);
}

int64_t mulDivRound(int64_t a, int64_t b, int64_t c) {
  requireNonNegative(a, "a");
  requireNonNegative(b, "b");
  requirePositive(c, "c");
    // Adding c before dividing by 2c rounds halves up: a=5, b=1, c=2 gives (10+2)/4 = 3 for 2.5,
    // and a=7, b=1, c=3 gives (14+3)/6 = 2 for 2.33. The product can need 107 bits, hence int128.
    int128 q = (int128(a) * b * 2 + c) / (int128(2) * c);
  // Only the upper bound is tested, because non-negative operands and a positive divisor cannot
  // give a negative quotient.
  if (q > MAX_SAFE_INTEGER) throw EngineError("NOT_INTEGER", mustBe("result", "be a safe integer"));
  return int64_t(q);
}

int64_t mulDivRound(const Json* a, const Json* b, const Json* c) {
  // Operands are checked in the order a, b, c, each under its own label, so the first bad one
  // names the error.
  int64_t ia = requireNonNegative(a, "a");
  int64_t ib = requireNonNegative(b, "b");
  int64_t ic = requirePositive(c, "c");
  return mulDivRound(ia, ib, ic);
}

namespace {

// Callers check the text's length first, so from + count never passes its end.
bool digitsAt(std::string_view text, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace

// Only the shape is checked: digits and dashes in place; month and day values are not
// range-checked.
bool isDay(std::string_view text) {
  return text.size() == 10 && digitsAt(text, 0, 4) && text[4] == '-' && digitsAt(text, 5, 2) &&
         text[7] == '-' && digitsAt(text, 8, 2);
}

bool isMonth(std::string_view text) {
  return text.size() == 7 && digitsAt(text, 0, 4) && text[4] == '-' && digitsAt(text, 5, 2);
}

}  // namespace qv
