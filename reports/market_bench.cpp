#include "reports/market_bench.h"

#include "engine/base/calendar.h"
#include "engine/base/json.h"
#include "engine/base/money_text.h"
#include "engine/base/primitives.h"
#include "engine/state/books_index.h"
#include "reports/day_steps.h"
#include "reports/owner_tools.h"

namespace qv {

int basketBand(int64_t averageSale) {
  constexpr int64_t kBandTops[] = {50, 150, 400, 1000};
  int band = 0;
  for (int64_t top : kBandTops)
    if (averageSale >= top) ++band;
  return band;
}

MarketFigures marketFigures(const LedgerEngine& engine, std::string_view month, std::string_view currency) {
  MarketFigures out;
  out.marginBp = monthMarginBp(engine, month);
  DayRange days = monthRange(std::string(month) + "-01", 0);
  const auto& byDay = engine.logIndex().everyEvent();
  int128 sold = 0;
  int64_t sales = 0;
  JsonAlloc alloc;
  for (auto it = byDay.lower_bound(dayNumber(days.from)), end = byDay.upper_bound(dayNumber(days.to)); it != end; ++it)
    for (uint32_t position : it->second) {
      std::string_view text = engine.eventText(position);
      if (eventHead(text).type != "sale") continue;
      alloc.Clear();
      Json event;
      parseJson(text, event, alloc);
      ++sales;
      if (const Json* lines = member(event, "lines"))
        for (const auto& line : lines->GetArray())
          if (textMember(line, "account") == "SALES") sold += member(line, "credit")->GetInt64();
    }
  int64_t unit = 1;
  for (int i = 0; i < currencyInfo(currency).decimals; ++i) unit *= 10;
  out.averageSale = sales ? int64_t(sold / sales / unit) : 0;
  out.basketBand = basketBand(out.averageSale);
  return out;
}

}  // namespace qv
