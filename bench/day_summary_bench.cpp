// Speed of the owner's daily summary on the generated shop's log of
// 1,000,000 events (the shop of bench/shop_log.h, posted through the real
// engine). The home screen draws the summary after every change, so each
// iteration seals the shop's next event and then asks for the summary of
// that event's day, self-check included. The engine is rebuilt by replay
// first and the self-check catches up before the clock runs, as in a shop
// that opened its books at start-up.
// The summary alone, with nothing new sealed, and its parts that are no
// day's totals are shown beside it; what the start-up replay and the first
// self-check cost goes to stderr. Last, a till's sale posted on that ledger.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/shop_log.h"
#include "engine/state/keys.h"
#include "reports/day_summary.h"
#include "reports/debt_aging.h"

namespace {

constexpr size_t kEvents = 1'000'000;
constexpr int64_t kOpenCostRateBp = 8000;

qv::bench::OpenShop& openShop() {
  static const std::unique_ptr<qv::bench::OpenShop> shop = [] {
    auto s = qv::bench::openShop(kEvents);
    // As at start-up: the engine is the replay of the stored log, and the
    // first summary's self-check takes it as its own replay.
    auto seconds = [](auto since) {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    };
    auto start = std::chrono::steady_clock::now();
    s->engine.rewind(s->engine.size());
    std::fprintf(stderr, "start-up replay: %.2f s\n", seconds(start));
    start = std::chrono::steady_clock::now();
    size_t problems = s->engine.audit().size();
    std::fprintf(stderr, "first self-check: %.2f s, %zu problems\n", seconds(start), problems);
    return s;
  }();
  return *shop;
}

void postText(qv::LedgerEngine& engine, const std::string& text) {
  rapidjson::Document command;
  if (qv::parseJson(text, command, command.GetAllocator())) throw std::runtime_error("command is not JSON: " + text);
  engine.post(command);
}

std::string dayOf(std::string_view event) {
  size_t at = event.find("\"date\":\"");
  if (at == std::string_view::npos) throw std::runtime_error("event without date");
  return std::string(event.substr(at + 8, 10));
}

std::string lastDay(const qv::LedgerEngine& engine) { return dayOf(engine.eventText(engine.size() - 1)); }

qv::DaySummary summaryOf(const qv::LedgerEngine& engine, std::string_view day) {
  return qv::daySummary(engine, day, "shop", "CASH:main", kOpenCostRateBp);
}

void postThenSummary(benchmark::State& state) {
  qv::bench::OpenShop& shop = openShop();
  size_t problems = 0, sealed = 0;
  for (auto _ : state) {
    auto event = qv::bench::postNext(shop.life, shop.engine);
    sealed += event.has_value();
    qv::DaySummary summary = summaryOf(shop.engine, lastDay(shop.engine));
    problems += summary.problems;
    benchmark::DoNotOptimize(summary);
  }
  state.counters["events held"] = double(shop.engine.size());
  state.counters["sealed"] = double(sealed);
  state.counters["problems"] = double(problems);
}
BENCHMARK(postThenSummary)->Name("post+daySummary")->Unit(benchmark::kMillisecond);

void summaryAgain(benchmark::State& state) {
  qv::bench::OpenShop& shop = openShop();
  std::string day = lastDay(shop.engine);
  summaryOf(shop.engine, day);
  for (auto _ : state) benchmark::DoNotOptimize(summaryOf(shop.engine, day));
  state.counters["events held"] = double(shop.engine.size());
}
BENCHMARK(summaryAgain)->Name("daySummary/nothingNew")->Unit(benchmark::kMillisecond);

// The parts of the summary that are not a day's totals.
void auditAgain(benchmark::State& state) {
  qv::bench::OpenShop& shop = openShop();
  for (auto _ : state) benchmark::DoNotOptimize(shop.engine.audit());
}
BENCHMARK(auditAgain)->Name("audit/nothingNew")->Unit(benchmark::kMillisecond);

void customerAging(benchmark::State& state) {
  qv::bench::OpenShop& shop = openShop();
  std::string day = lastDay(shop.engine);
  for (auto _ : state) benchmark::DoNotOptimize(qv::debtAging(shop.engine, qv::PartySide::Customer, day));
}
BENCHMARK(customerAging)->Name("debtAging/customers")->Unit(benchmark::kMillisecond);

void lowStockOfShop(benchmark::State& state) {
  qv::bench::OpenShop& shop = openShop();
  size_t lines = 0;
  for (auto _ : state) {
    auto low = qv::lowStock(shop.engine.state(), "shop");
    lines = low.size();
    benchmark::DoNotOptimize(low);
  }
  state.counters["lines"] = double(lines);
}
BENCHMARK(lowStockOfShop)->Name("lowStock")->Unit(benchmark::kMillisecond);

// A till's sale of five lines on the million-event ledger, posted as the
// sale screen posts it: the engine prices it (offers, coupon, tax), seals
// it and applies it; paid by card to the cent the preview gives. Five
// products the shop floor holds are counted up first so that no sale runs
// short. It runs after the others: its sales are none of the shop's life.
void postSale(benchmark::State& state) {
  qv::bench::OpenShop& shop = openShop();
  qv::LedgerEngine& engine = shop.engine;
  std::string day = lastDay(engine);
  std::vector<std::string> lines;
  for (const auto& [sku, product] : engine.state().products) {
    const qv::StockRecord* held = engine.state().stock.find(qv::stockKey(sku, "shop"));
    if (!held || held->qty <= 0) continue;
    postText(engine, R"({"type":"stockCount","opId":"till-count-)" + sku + R"(","date":")" + day + R"(","sku":")" + sku +
                         R"(","loc":"shop","counted":1000000000,"unitCost":700})");
    lines.push_back(R"({"sku":")" + sku + R"(","qty":1000,"unitPrice":)" + std::to_string(product.price) + "}");
    if (lines.size() == 5) break;
  }
  std::string basket = R"({"type":"sale","date":")" + day + R"(","loc":"shop","taxRateBp":1400,"lines":[)";
  for (size_t i = 0; i < lines.size(); ++i) basket += (i ? "," : "") + lines[i];
  basket += "]";
  rapidjson::Document priced;
  qv::parseJson(basket + "}", priced, priced.GetAllocator());
  rapidjson::Document preview;
  qv::parseJson(engine.previewSale(priced), preview, preview.GetAllocator());
  rapidjson::Document command;
  qv::parseJson(basket + R"(,"opId":"","payments":[{"account":"BANK","amount":)" +
                    std::to_string(preview["total"].GetInt64()) + "}]}",
                command, command.GetAllocator());
  size_t sold = 0;
  std::string opId;
  for (auto _ : state) {
    opId = "till-sale-" + std::to_string(++sold);
    command["opId"].SetString(rapidjson::StringRef(opId.data(), opId.size()));
    benchmark::DoNotOptimize(engine.post(command));
  }
  state.counters["lines"] = double(lines.size());
  state.counters["events held"] = double(engine.size());
}
BENCHMARK(postSale)->Name("post/sale_5_lines")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
