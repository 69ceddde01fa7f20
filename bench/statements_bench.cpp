// Speed of the accountant's statements on the generated shop's log of
// 1,000,000 events (the shop of bench/shop_log.h, posted through the real
// engine): for a month, the trial balance, the balance sheet, the ledger of
// every drawer ("CASH:"), the journal and the whole accountant's bag as a ZIP; and the aging of all customers and of all
// suppliers as of a month's end. Counters say how much each one handled.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/shop_log.h"
#include "engine/base/calendar.h"
#include "engine/base/json.h"
#include "engine/state/books_index.h"
#include "reports/accountant_bag.h"
#include "reports/debt_aging.h"
#include "reports/statements.h"

namespace {

constexpr size_t kEvents = 1'000'000;

const qv::LedgerEngine& bigShop() {
  static const std::unique_ptr<qv::LedgerEngine> engine = [] {
    auto e = std::make_unique<qv::LedgerEngine>();
    qv::bench::Refusals refusals = qv::bench::sealShopLog(qv::bench::benchSeed(), kEvents, *e, [](std::string_view) {});
    std::fprintf(stderr, "shop log of %zu events: %s\n", e->size(), qv::bench::refusalsText(refusals).c_str());
    return e;
  }();
  return *engine;
}

// The month of the event `percent` of the way into the log. The generated
// shop's months differ a lot in size (its last one is the busiest), so the
// month-long benchmarks run at 40 % and at 50 % of the log.
qv::DayRange monthAt(int64_t percent) {
  qv::JsonAlloc alloc;
  qv::Json event;
  qv::parseJson(bigShop().eventText(bigShop().size() * size_t(percent) / 100), event, alloc);
  return qv::monthRange(*qv::textMember(event, "date"), 0);
}

void eventsInMonth(benchmark::State& state, const qv::DayRange& month) {
  size_t events = 0;
  const auto& days = bigShop().logIndex().days();
  for (auto day = days.lower_bound(qv::dayNumber(month.from)); day != days.end() && day->first <= qv::dayNumber(month.to);
       ++day)
    events += day->second.positions.size();
  state.counters["events in month"] = double(events);
  state.counters["events held"] = double(bigShop().size());
  state.SetLabel(month.from.substr(0, 7));
}

// Runs `statement` over the month of the benchmark's argument; the log and
// the month are made before the clock runs.
template <typename Statement>
void overMonth(benchmark::State& state, Statement statement) {
  qv::DayRange month = monthAt(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(statement(month));
  eventsInMonth(state, month);
}

void trialBalanceMonth(benchmark::State& state) {
  overMonth(state, [](const qv::DayRange& m) { return qv::computeTrialBalance(bigShop(), {m.from, m.to}); });
}
BENCHMARK(trialBalanceMonth)->Name("computeTrialBalance/month")->Arg(40)->Arg(50)->Unit(benchmark::kMillisecond);

void balanceSheetMonthEnd(benchmark::State& state) {
  overMonth(state, [](const qv::DayRange& m) { return qv::balanceSheet(bigShop(), m.to); });
}
BENCHMARK(balanceSheetMonthEnd)->Name("balanceSheet/monthEnd")->Arg(40)->Arg(50)->Unit(benchmark::kMillisecond);

void cashLedgerMonth(benchmark::State& state) {
  overMonth(state, [](const qv::DayRange& m) { return qv::accountLedger(bigShop(), "CASH:", {m.from, m.to}); });
}
BENCHMARK(cashLedgerMonth)->Name("accountLedger/CASH:/month")->Arg(40)->Arg(50)->Unit(benchmark::kMillisecond);

void journalMonth(benchmark::State& state) {
  overMonth(state, [](const qv::DayRange& m) { return qv::journalEntries(bigShop(), {m.from, m.to}); });
}
BENCHMARK(journalMonth)->Name("journalEntries/month")->Arg(40)->Arg(50)->Unit(benchmark::kMillisecond);

void agingAll(benchmark::State& state) {
  auto side = state.range(0) ? qv::PartySide::Supplier : qv::PartySide::Customer;
  std::string asOf = monthAt(50).to;
  size_t rows = 0, moves = 0;
  for (auto _ : state) rows = qv::debtAging(bigShop(), side, asOf).size();
  for (const auto& [day, list] : bigShop().logIndex().partyMoves(side)) moves += list.size();
  state.counters["parties owing"] = double(rows);
  state.counters["party lines in log"] = double(moves);
}
BENCHMARK(agingAll)->Name("debtAging/all")->Arg(0)->Arg(1)->ArgNames({"supplier"})->Unit(benchmark::kMillisecond);

void bagMonth(benchmark::State& state) {
  qv::ZipStamp stamp = qv::zipStampOf("2026-01-01T10:00:00");
  overMonth(state, [&stamp](const qv::DayRange& m) {
    return qv::accountantBagZip(bigShop(), {m.from, m.to}, {"ar", "EGP"}, stamp).text.size();
  });
}
BENCHMARK(bagMonth)->Name("accountantBagZip/month")->Arg(40)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
