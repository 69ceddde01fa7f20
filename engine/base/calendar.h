// Calendar arithmetic on day texts (YYYY-MM-DD). The engine reads no clock
// and no time zone: a day is a date of the proleptic Gregorian calendar, and
// the distance between two days is a whole number of days.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// Days since 1970-01-01 (negative before it), of a day text or of its
// index key YYYYMMDD (books_index.h).
int64_t dayCount(std::string_view day);
int64_t dayCount(uint32_t dayNumber);

// "BAD_DATE" unless `day` is a real calendar day.
void requireDay(std::string_view day);

// The day `n` days after `day` (before it when n < 0); "BAD_DATE" unless
// `day` is a real calendar day.
std::string addDays(std::string_view day, int64_t n);

// Whole days from `from` to `to` (negative when `to` is earlier).
int64_t daysBetween(std::string_view from, std::string_view to);

struct DayRange {
  std::string from;
  std::string to;
};

// The first and last day of the month `back` months before the month of
// `day` (0 = that month); "BAD_DATE" unless `day` is a real calendar day.
DayRange monthRange(std::string_view day, int64_t back);

}  // namespace qv
