// The calls of money control: the period lock, drawers, undone movements,
// recurring plans, bank matches, cost centres and the owner's daily summary,
// each named as the engine names it. Results are built as JSON values and
// written canonically, so keys sort as on every other device.
#include "api/args.h"
#include "api/calls.h"
#include "engine/money/money.h"
#include "reports/day_summary.h"

namespace qv::api {

namespace {

constexpr int64_t kOpenCostRateBp = 8000;  // what a shop that set none assumes

struct Writer {
  rapidjson::Document doc;
  JsonAlloc& a = doc.GetAllocator();
  Json text(std::string_view s) { return jsonString(s, a); }
  template <typename Item, typename Make>
  Json list(const std::vector<Item>& items, Make make) {
    Json out(rapidjson::kArrayType);
    for (const auto& item : items) out.PushBack(make(item), a);
    return out;
  }
};

std::string lockedThroughCall(LedgerEngine& engine, const Json&) { return jsonTextOf(lockedThrough(engine.state())); }

std::string drawerStateCall(LedgerEngine& engine, const Json& args) {
  return jsonTextOf(drawerState(engine.state(), textArg(args, "drawer")));
}

std::string isReversedCall(LedgerEngine& engine, const Json& args) {
  return isReversed(engine.state(), textArg(args, "opId")) ? "true" : "false";
}

std::string recurringPlansCall(LedgerEngine& engine, const Json&) {
  std::string out = "[";
  for (const auto& plan : recurringPlans(engine.state())) out.append(out.size() > 1 ? "," : "").append(plan);
  return out + "]";
}

std::string reconciledInCall(LedgerEngine& engine, const Json& args) {
  auto statement = reconciledIn(engine.state(), textArg(args, "opId"));
  return statement ? jsonTextOf(*statement) : "null";
}

std::string costCentersCall(LedgerEngine& engine, const Json& args) {
  Writer w;
  Json rows = w.list(costCenters(engine.state(), textOrEmpty(args, "from"), textOrEmpty(args, "to")), [&](const CostCentre& c) {
    Json row(rapidjson::kObjectType);
    row.AddMember("cc", w.text(c.cc), w.a)
        .AddMember("income", Json(c.income), w.a)
        .AddMember("costs", Json(c.costs), w.a)
        .AddMember("profit", Json(c.profit), w.a);
    return row;
  });
  return canonicalJson(rows);
}

std::string daySummaryCall(LedgerEngine& engine, const Json& args) {
  DaySummary s = daySummary(engine, textArg(args, "day"), textArg(args, "loc"), textArg(args, "drawer"),
                            integerIfGiven(args, "openCostRateBp", kOpenCostRateBp));
  Writer w;
  Json out(rapidjson::kObjectType);
  out.AddMember("date", w.text(s.date), w.a)
      .AddMember("sales", Json(s.sales), w.a)
      .AddMember("lastWeekSales", Json(s.lastWeekSales), w.a)
      .AddMember("profit", Json(s.profit), w.a)
      .AddMember("estimated", Json(s.estimated), w.a)
      .AddMember("openSales", Json(s.openSales), w.a)
      .AddMember("drawer", Json(s.drawer), w.a)
      .AddMember("drawerDiff", Json(s.drawerDiff), w.a)
      .AddMember("problems", Json(uint64_t(s.problems)), w.a);
  Json top = w.list(s.top, [&](const SkuSold& t) {
    Json row(rapidjson::kObjectType);
    row.AddMember("sku", w.text(t.sku), w.a).AddMember("qty", Json(t.qty), w.a);
    return row;
  });
  Json low = w.list(s.low, [&](const LowStockLine& l) {
    Json row(rapidjson::kObjectType);
    row.AddMember("sku", w.text(l.sku), w.a).AddMember("qty", Json(l.qty), w.a);
    row.AddMember("reorderAt", Json(l.reorderAt), w.a);
    return row;
  });
  Json late = w.list(s.late, [&](const PartyAmount& p) {
    Json row(rapidjson::kObjectType);
    row.AddMember("id", w.text(p.id), w.a).AddMember("amount", Json(p.amount), w.a);
    return row;
  });
  out.AddMember("top", top, w.a).AddMember("low", low, w.a).AddMember("late", late, w.a);
  return canonicalJson(out);
}

constexpr Call kMoneyCalls[] = {
    {"lockedThrough", lockedThroughCall, ""},
    {"drawerState", drawerStateCall, "drawer:text"},
    {"isReversed", isReversedCall, "opId:text"},
    {"recurringPlans", recurringPlansCall, ""},
    {"reconciledIn", reconciledInCall, "opId:text"},
    {"costCenters", costCentersCall, "from:text to:text"},
    {"daySummary", daySummaryCall, "day:text loc:text drawer:text openCostRateBp?:integer"},
};

}  // namespace

std::span<const Call> moneyCalls() { return kMoneyCalls; }

}  // namespace qv::api
