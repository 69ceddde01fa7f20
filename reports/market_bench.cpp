/*
 * Works out the figures sent for the market comparison. These are the month's gross margin, and
 * the average sale of the month's "sale" events, reduced to whole currency units and placed in a
 * band.
 */
#include "reports/market_bench.h"

#include "engine/base/calendar.h"
#include "engine/base/money_text.h"
#include "reports/book_events.h"
#include "reports/day_steps.h"
#include "reports/owner_tools.h"

namespace qv {

int basketBand(int64_t averageSale) {
  constexpr int64_t kBandTops[] = {50, 150, 400, 1000};
  int band = 0;
  // Each threshold reached adds one: 399 passes 50 and 150 for band 2, while 400 also passes 400
  // for band 3.
  for (int64_t top : kBandTops)
    if (averageSale >= top) ++band;
  return band;
}

MarketFigures marketFigures(const LedgerEngine& engine, std::string_view month, std::string_view currency) {
  MarketFigures out;
  out.marginBp = monthMarginBp(engine, month);
  DayRange days = monthRange(std::string(month) + "-01", 0);
  std::vector<size_t> sales = positionsBetween(engine, days.from, days.to, {.touches = "", .type = "sale"});
  int128 sold = 0;
  JsonAlloc alloc;
  for (size_t position : sales) {
    alloc.Clear();
    sold += salesCredit(readBookEvent(engine.eventText(position), alloc));
  }
  int64_t unit = 1;
  // `unit` is 10 raised to the currency's decimals, e.g. 100 for two, so the division drops the
  // minor units.
  for (int i = 0; i < currencyInfo(currency).decimals; ++i) unit *= 10;
  out.averageSale = sales.empty() ? 0 : int64_t(sold / int64_t(sales.size()) / unit);
  out.basketBand = basketBand(out.averageSale);
  return out;
}

}  // namespace qv
