#include "reports/delivery_sales.h"

#include "engine/state/state.h"
#include "reports/book_events.h"

namespace qv {

std::vector<SaleWithoutDelivery> salesWithoutDelivery(const LedgerEngine& engine, int64_t count) {
  std::vector<SaleWithoutDelivery> sales;
  const auto& delivered = engine.state().deliveries.bySale;
  JsonAlloc alloc;
  for (size_t index = engine.size(); index > 0 && int64_t(sales.size()) < count; --index) {
    std::string_view text = engine.eventText(index - 1);
    // Every sale's canonical text holds this, so the many events without it
    // are passed over unparsed; the parse below checks it is the event's own.
    if (text.find(R"("type":"sale")") == std::string_view::npos) continue;
    alloc.Clear();
    BookEvent sale = readBookEvent(text, alloc);
    if (sale.type != "sale" || delivered.count(sale.opId)) continue;
    sales.push_back({int64_t(index), sale.opId, sale.date, safeSum(salesCredit(sale), "amount")});
  }
  return sales;
}

}  // namespace qv
