// Day counts follow the civil-from-days algorithm (eras of 400 years), so no
// table of years is needed and any four-digit year works.
#include "engine/base/calendar.h"

#include <cstdio>

#include "engine/base/primitives.h"

namespace qv {

namespace {

int64_t number(std::string_view text) {
  int64_t n = 0;
  for (char c : text) n = n * 10 + (c - '0');
  return n;
}

bool isLeap(int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int64_t monthLength(int64_t year, int64_t month) {
  constexpr int64_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1] + (month == 2 && isLeap(year));
}

std::string dayText(int64_t year, int64_t month, int64_t day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", int(year), int(month), int(day));
  return text;
}

int64_t daysSinceEpoch(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yearOfEra = y - era * 400;
  int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The civil day of a count of days since 1970-01-01.
std::string dayOfCount(int64_t z) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t dayOfEra = z - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t mp = (5 * dayOfYear + 2) / 153;
  int64_t d = dayOfYear - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  int64_t y = yearOfEra + era * 400 + (m <= 2);
  if (y < 0 || y > 9999) throw EngineError("BAD_DATE", "year out of range");
  return dayText(y, m, d);
}

}  // namespace

int64_t dayCount(std::string_view day) {
  return daysSinceEpoch(number(day.substr(0, 4)), number(day.substr(5, 2)), number(day.substr(8, 2)));
}

int64_t dayCount(uint32_t dayNumber) { return daysSinceEpoch(dayNumber / 10000, dayNumber / 100 % 100, dayNumber % 100); }

DayRange monthRange(std::string_view day, int64_t back) {
  if (!isDay(day)) throw EngineError("BAD_DATE", std::string(day));
  int64_t year = number(day.substr(0, 4)), month = number(day.substr(5, 2)), dayOfMonth = number(day.substr(8, 2));
  if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > monthLength(year, month))
    throw EngineError("BAD_DATE", std::string(day));
  // Months counted from year 0, so a step back across any number of years
  // is one division.
  int64_t months = year * 12 + (month - 1) - back;
  if (months < 0 || months >= 10000 * 12) throw EngineError("BAD_DATE", "month out of range");
  int64_t y = months / 12, m = months % 12 + 1;
  return {dayText(y, m, 1), dayText(y, m, monthLength(y, m))};
}

std::string addDays(std::string_view day, int64_t n) {
  requireDay(day);
  return dayOfCount(dayCount(day) + n);
}

int64_t daysBetween(std::string_view from, std::string_view to) { return dayCount(to) - dayCount(from); }

void requireDay(std::string_view day) {
  // monthRange checks the calendar (no 31 February) as well as the form.
  monthRange(day, 0);
}

}  // namespace qv
