// The small pieces every part of the ledger shares: the one error type, the
// safe-integer checks, rounding multiply-divide and the day texts.
//
// Every amount, quantity and rate is an int64_t that must stay within the
// safe-integer range of the page (|x| <= 2^53 - 1), because the same values
// travel as JSON numbers through JavaScript. Nothing here keeps state.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/json.h"

namespace qv {

// Sums of many safe integers are taken in 128 bits, so they cannot wrap
// before the range check sees them.
__extension__ typedef __int128 int128;
__extension__ typedef unsigned __int128 uint128;

inline constexpr int64_t MAX_SAFE_INTEGER = 9007199254740991;  // 2^53 - 1
inline constexpr int64_t QTY_SCALE = 1000;
inline constexpr int64_t BP_SCALE = 10000;
inline constexpr std::string_view OPEN_ITEM_SKU = "*open*";

// The engine's one error: an upper-case code and an optional detail.
// what() is the message: the code alone, or "CODE: detail".
class EngineError : public std::runtime_error {
 public:
  explicit EngineError(std::string code, std::string detail = {});
  const std::string& code() const { return code_; }
  const std::string& detail() const { return detail_; }
  static constexpr std::string_view name = "EngineError";

 private:
  std::string code_;
  std::string detail_;
};

inline bool isSafeInteger(int64_t v) { return v >= -MAX_SAFE_INTEGER && v <= MAX_SAFE_INTEGER; }

// The checks take the JSON value as given (null when the member is missing),
// so that a text, a fraction or a missing member all fail the same way.
int64_t requireInteger(const Json* value, std::string_view label);
int64_t requireNonNegative(const Json* value, std::string_view label);
int64_t requirePositive(const Json* value, std::string_view label);
int64_t requireInteger(int64_t value, std::string_view label);
int64_t requireNonNegative(int64_t value, std::string_view label);
int64_t requirePositive(int64_t value, std::string_view label);

// a + b, refused with "NOT_INTEGER" when the sum leaves the safe range.
int64_t safeAdd(int64_t a, int64_t b, std::string_view label);

// The integer nearest to a * b / c, exact halves rounded up; 128-bit inside.
int64_t mulDivRound(int64_t a, int64_t b, int64_t c);
int64_t mulDivRound(const Json* a, const Json* b, const Json* c);

bool isDay(std::string_view text);    // YYYY-MM-DD, digits only, nothing else
bool isMonth(std::string_view text);  // YYYY-MM

}  // namespace qv
