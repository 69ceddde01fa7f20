// Speed of the books reviewer and the owner's helpers on the generated
// shop's log of 1,000,000 events, as of the last day of the log. The
// reviewer is timed after its first run, as the screen calls it again and
// again: its chain rule reads the cached self-check, never a new replay.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/shop_log.h"
#include "engine/base/calendar.h"
#include "reports/day_steps.h"
#include "reports/month_close.h"
#include "reports/review/books_advice.h"
#include "reports/review/review_books.h"

namespace {

constexpr size_t kEvents = 1'000'000;

const qv::LedgerEngine& bigShop() {
  static const std::unique_ptr<qv::LedgerEngine> engine = [] {
    auto e = std::make_unique<qv::LedgerEngine>();
    qv::bench::Refusals refusals = qv::bench::sealShopLog(20240601ull, kEvents, *e, [](std::string_view) {});
    std::fprintf(stderr, "shop log of %zu events: %s\n", e->size(), qv::bench::refusalsText(refusals).c_str());
    e->audit();  // the self-check's first run, which the screen pays once
    return e;
  }();
  return *engine;
}

std::string lastDay() { return std::string(qv::eventHead(bigShop().eventText(bigShop().size() - 1)).date); }

void reviewBooks(benchmark::State& state) {
  qv::ReviewOptions options;
  options.today = lastDay();
  size_t findings = 0;
  for (auto _ : state) findings = qv::reviewBooks(bigShop(), options).size();
  state.counters["findings"] = double(findings);
  state.counters["events held"] = double(bigShop().size());
}
BENCHMARK(reviewBooks)->Unit(benchmark::kMillisecond);

void monthCloseChecks(benchmark::State& state) {
  std::string month = lastDay().substr(0, 7);
  for (auto _ : state) benchmark::DoNotOptimize(qv::monthCloseChecks(bigShop(), month, "CASH:main"));
}
BENCHMARK(monthCloseChecks)->Unit(benchmark::kMillisecond);

void booksCertificate(benchmark::State& state) {
  std::string today = lastDay();
  for (auto _ : state) benchmark::DoNotOptimize(qv::booksCertificate(bigShop(), qv::monthRange(today, 0).from, today));
}
BENCHMARK(booksCertificate)->Unit(benchmark::kMillisecond);

void drawerForecast(benchmark::State& state) {
  std::string today = lastDay();
  for (auto _ : state) benchmark::DoNotOptimize(qv::drawerForecast(bigShop(), today, "CASH:main"));
}
BENCHMARK(drawerForecast)->Unit(benchmark::kMillisecond);

void askWhyProfitDropped(benchmark::State& state) {
  std::string today = lastDay();
  for (auto _ : state) benchmark::DoNotOptimize(qv::askBooks(bigShop(), "ليه الربح قل؟", today, "EGP"));
}
BENCHMARK(askWhyProfitDropped)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
