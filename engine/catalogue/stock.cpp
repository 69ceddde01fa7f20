// Stock at moving weighted average cost, per stock key (sku|location).
//
// A record (qty, value) is always sound after an event is applied: qty >= 0,
// value >= 0, and value = 0 when qty = 0; validation refuses anything else.
// Taking E out of (Q, V) costs V * E / Q rounded, except that the last unit
// takes the whole remaining value, so a key that empties leaves (0, 0) and
// rounding never strands a remainder of value on no goods.
//
// Within one command every operation works on the building's scratch copy
// of the key, so a second line on the same stock sees what the first took.
// Transfers move value with the goods and post no lines; counts post the
// difference to "SHRINKAGE"; waste posts its cost to "EXP:waste".
#include "engine/catalogue/stock.h"

#include <algorithm>
#include <cassert>

#include "engine/base/primitives.h"
#include "engine/base/text.h"

namespace qv {

namespace {

// Longest waste reason kept, in UTF-16 code units as the page counts.
constexpr size_t kMaxReasonUnits = 200;

std::string_view textOrEmpty(const Json& command, std::string_view key) {
  return textMember(command, key).value_or("");
}

StockRecord& scratchOf(Building& building, std::string_view sku, std::string_view loc) {
  requireStockSku(sku);
  requireLocation(loc);
  std::string key = stockKey(sku, loc);
  auto it = building.stock.find(key);
  if (it == building.stock.end()) {
    const StockRecord* live = building.state.stock.find(key);
    it = building.stock.emplace(std::move(key), live ? *live : StockRecord{}).first;
  }
  return it->second;
}


}  // namespace

void requireStockSku(std::string_view sku) {
  if (!isStockSku(sku)) throw EngineError("BAD_PRODUCT", std::string(sku));
}

void requireLocation(std::string_view loc) {
  if (!isLocation(loc)) throw EngineError("BAD_LOCATION", std::string(loc));
}

int64_t takeOut(Building& building, Built& out, std::string_view sku, std::string_view loc, int64_t qty) {
  assert(qty >= 0);
  StockRecord& record = scratchOf(building, sku, loc);
  if (qty > record.qty) throw EngineError("INSUFFICIENT_STOCK", stockKey(sku, loc));
  int64_t cost = qty == record.qty ? record.value : mulDivRound(record.value, qty, record.qty);
  record.qty -= qty;
  record.value -= cost;
  // mulDivRound refuses a negative value and the last unit takes the rest,
  // so whatever the key held, a take that succeeds leaves it sound.
  assert(record.qty >= 0 && record.value >= 0 && (record.qty > 0 || record.value == 0));
  out.moves.push_back({std::string(sku), std::string(loc), -qty, -cost});
  return cost;
}

void putIn(Building& building, Built& out, std::string_view sku, std::string_view loc, int64_t qty, int64_t value) {
  assert(qty >= 0 && value >= 0);
  StockRecord& record = scratchOf(building, sku, loc);
  std::string label = "stock of " + stockKey(sku, loc);
  record.qty = safeAdd(record.qty, qty, label);
  record.value = safeAdd(record.value, value, label);
  out.moves.push_back({std::string(sku), std::string(loc), qty, value});
}

void buildStockTransfer(Building& building, const Json& command, Built& out) {
  int64_t qty = requirePositive(member(command, "qty"), "qty");
  std::string_view sku = textOrEmpty(command, "sku");
  std::string_view from = textOrEmpty(command, "from"), to = textOrEmpty(command, "to");
  if (from == to) throw EngineError("SAME_LOCATION");
  int64_t cost = takeOut(building, out, sku, from, qty);
  putIn(building, out, sku, to, qty, cost);
}

void buildStockCount(Building& building, const Json& command, Built& out) {
  int64_t counted = requireNonNegative(member(command, "counted"), "counted");
  std::string_view sku = textOrEmpty(command, "sku"), loc = textOrEmpty(command, "loc");
  const StockRecord now = scratchOf(building, sku, loc);
  if (counted < now.qty) {
    int64_t cost = takeOut(building, out, sku, loc, now.qty - counted);
    out.debit("SHRINKAGE", cost);
    out.credit("INVENTORY", cost);
  } else if (counted > now.qty) {
    int64_t found = counted - now.qty;
    int64_t value = 0;
    if (now.qty > 0) {
      value = mulDivRound(now.value, found, now.qty);
    } else {
      const Json* unitCost = member(command, "unitCost");
      if (!unitCost || unitCost->IsNull()) throw EngineError("UNIT_COST_REQUIRED");
      value = mulDivRound(requireNonNegative(unitCost, "unitCost"), found, QTY_SCALE);
    }
    putIn(building, out, sku, loc, found, value);
    out.debit("INVENTORY", value);
    out.credit("SHRINKAGE", value);
  }
}

void buildWaste(Building& building, const Json& command, Built& out) {
  int64_t qty = requirePositive(member(command, "qty"), "qty");
  std::string_view reason = keptText(textOrEmpty(command, "reason"), kMaxReasonUnits);
  if (reason.empty()) throw EngineError("WASTE_NEEDS_REASON");
  std::string_view sku = textOrEmpty(command, "sku"), loc = textOrEmpty(command, "loc");
  int64_t cost = takeOut(building, out, sku, loc, qty);
  out.debit("EXP:waste", cost);
  out.credit("INVENTORY", cost);

  JsonAlloc& a = out.meta.GetAllocator();
  Json waste(rapidjson::kObjectType);
  waste.AddMember("sku", jsonString(sku, a), a)
      .AddMember("loc", jsonString(loc, a), a)
      .AddMember("qty", Json(qty), a)
      .AddMember("reason", jsonString(reason, a), a)
      .AddMember("cost", Json(cost), a);
  out.meta.AddMember("waste", waste, a);
}

bool soundWaste(const State&, const Json& value) {
  if (!value.IsObject() || value.MemberCount() != 5) return false;
  auto sku = textMember(value, "sku"), loc = textMember(value, "loc"), reason = textMember(value, "reason");
  const Json* qty = member(value, "qty");
  const Json* cost = member(value, "cost");
  return sku && isStockSku(*sku) && loc && isLocation(*loc) && reason && !reason->empty() &&
         keptText(*reason, kMaxReasonUnits) == *reason && qty && qty->IsInt64() && qty->GetInt64() > 0 &&
         isSafeInteger(qty->GetInt64()) && cost && cost->IsInt64() && cost->GetInt64() >= 0 &&
         isSafeInteger(cost->GetInt64());
}

StockRecord stockOf(const State& state, std::string_view sku, std::string_view loc) {
  const StockRecord* held = state.stock.find(stockKey(sku, loc));
  return held ? *held : StockRecord{};
}

std::vector<StockLine> stockList(const State& state) {
  std::vector<std::pair<std::string_view, StockRecord>> records;
  records.reserve(state.stock.size());
  for (const auto& [key, record] : state.stock) records.emplace_back(key, record);
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<StockLine> lines;
  lines.reserve(records.size());
  for (const auto& [key, record] : records) {
    // Neither part of a key holds "|", so the first one divides them.
    size_t bar = key.find('|');
    lines.push_back({std::string(key.substr(0, bar)), std::string(key.substr(bar + 1)), record.qty, record.value});
  }
  return lines;
}

namespace {

bool isLow(const State& state, const Product& product, std::string_view sku, std::string_view loc) {
  return product.reorderAt && stockOf(state, sku, loc).qty <= *product.reorderAt;
}

void placeLow(const State& state, std::map<size_t, LowMark>& low, std::string_view sku, std::string_view loc) {
  auto product = state.products.find(sku);
  if (product == state.products.end()) return;
  const Product& p = product->second;
  int64_t qty = stockOf(state, sku, loc).qty;
  if (p.reorderAt && qty <= *p.reorderAt) low[p.position] = {qty, *p.reorderAt};
  else low.erase(p.position);
}

// Every location that has held stock gets its list from the whole catalogue.
void rebuild(const State& state) {
  LowStockLists& lists = state.lowStock;
  lists.at.clear();
  for (const auto& [key, record] : state.stock) {
    std::string_view loc = std::string_view(key).substr(key.find('|') + 1);
    if (lists.at.contains(loc)) continue;
    auto& low = lists.at.emplace(std::string(loc), std::map<size_t, LowMark>{}).first->second;
    for (const std::string& sku : state.catalogueOrder) placeLow(state, low, sku, loc);
  }
  lists.rebuild = false;
}

// Brings the lists up to what the state says now. A location's first stock
// starts its list from the whole catalogue (nothing is there yet); after
// that only the changed keys and products are looked at.
void catchUp(const State& state) {
  LowStockLists& lists = state.lowStock;
  if (lists.rebuild) return rebuild(state);
  for (const std::string& key : lists.changedStock) {
    size_t bar = key.find('|');
    std::string_view sku = std::string_view(key).substr(0, bar), loc = std::string_view(key).substr(bar + 1);
    auto low = lists.at.find(loc);
    if (low != lists.at.end()) {
      if (!lists.changedProducts.count(std::string(sku))) placeLow(state, low->second, sku, loc);
      continue;
    }
    auto& fresh = lists.at.emplace(std::string(loc), std::map<size_t, LowMark>{}).first->second;
    for (const std::string& each : state.catalogueOrder) placeLow(state, fresh, each, loc);
  }
  for (const std::string& sku : lists.changedProducts)
    for (auto& [loc, low] : lists.at) placeLow(state, low, sku, loc);
  lists.changedStock.clear();
  lists.changedProducts.clear();
}

}  // namespace

void noteStockChanged(State& state, const AppliedEvent& event) {
  for (const auto& move : event.moves) state.lowStock.noteStock(stockKey(move.sku, move.loc));
}

std::vector<LowStockLine> lowStock(const State& state, std::string_view loc) {
  catchUp(state);
  std::vector<LowStockLine> low;
  if (auto kept = state.lowStock.at.find(loc); kept != state.lowStock.at.end()) {
    low.reserve(kept->second.size());
    for (const auto& [position, mark] : kept->second)
      low.push_back({state.catalogueOrder[position], mark.qty, mark.reorderAt});
    return low;
  }
  // A location that never held stock: every product with a level is low.
  for (const std::string& sku : state.catalogueOrder) {
    const Product& product = state.products.find(sku)->second;
    if (isLow(state, product, sku, loc)) low.push_back({sku, 0, *product.reorderAt});
  }
  return low;
}

}  // namespace qv
