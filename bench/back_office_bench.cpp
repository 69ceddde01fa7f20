// Speed of the back office on a generated shop after 100,000 events of its
// life (a catalogue of thousands, months of sales and purchases): posting
// a supplier's invoice of 20 lines with tax, part paid, the rest owed; and a
// month's payroll run for the shop's staff, with deductions and advances
// taken back.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/command_text.h"
#include "bench/shop_log.h"
#include "engine/log/ledger.h"

namespace {

struct Shop {
  qv::LedgerEngine engine;
  std::string day;  // the day of its last event: every command below is dated then
  int made = 0;     // commands made here, for fresh opIds across runs
};

Shop& shop() {
  static Shop shop = [] {
    const char* seed = std::getenv("QORVANA_BENCH_SEED");
    Shop s;
    qv::bench::sealShopLog(seed && *seed ? std::strtoull(seed, nullptr, 10) : 20240601ull, 100'000, s.engine,
                           [](std::string_view) {});
    std::string_view last = s.engine.eventText(s.engine.size() - 1);
    s.day = std::string(last.substr(last.find("\"date\":\"") + 8, 10));
    return s;
  }();
  return shop;
}

void post(qv::LedgerEngine& engine, const std::string& text) {
  rapidjson::Document command;
  if (qv::parseJson(text, command, command.GetAllocator())) throw std::runtime_error("command is not JSON: " + text);
  engine.post(command);
}

std::string purchase(const Shop& s, int n) {
  const auto& skus = s.engine.state().catalogueOrder;
  qv::bench::CommandText command;
  command.text("type", "purchase");
  command.text("loc", "shop");
  command.number("taxRateBp", 1400);
  command.list("lines");
  for (size_t i = 0; i < 20; ++i) {
    command.item();
    command.text("sku", skus[(size_t(n) * 20 + i * 37) % skus.size()]);
    command.number("qty", 24000);
    command.number("unitCost", 1375);
    command.close();
  }
  command.close();
  command.list("payments");
  command.item();
  command.text("account", "BANK");
  command.number("amount", 1000);
  command.close();
  command.close();
  command.text("supplierId", "Delta Distribution");
  command.text("opId", "bench-purchase-" + std::to_string(n));
  command.text("date", s.day);
  return command.done();
}

// Each iteration posts a new command of `make`; only posting is timed.
void postEach(benchmark::State& state, Shop& s, std::string (*make)(const Shop&, int)) {
  for (auto _ : state) {
    state.PauseTiming();
    rapidjson::Document command;
    std::string text = make(s, s.made++);
    qv::parseJson(text, command, command.GetAllocator());
    state.ResumeTiming();
    try {
      benchmark::DoNotOptimize(s.engine.post(command));
    } catch (const qv::EngineError& e) {
      state.SkipWithError((std::string(e.what()) + ": " + text).c_str());
      break;
    }
  }
  state.counters["events held"] = double(s.engine.size());
}

void postPurchase(benchmark::State& state) {
  Shop& s = shop();
  post(s.engine, R"({"type":"capital","opId":"bench-bank","date":")" + s.day +
                     R"(","account":"BANK","amount":1000000000})");
  postEach(state, s, purchase);
}
BENCHMARK(postPurchase)->Name("post/purchase_20_lines/shop_100k")->Unit(benchmark::kMicrosecond);

// Each run is for another month (one run per month is allowed), from the
// year 3000 on, past the shop's own months; four-digit years leave room for
// the iterations below.
std::string payrollRun(const Shop& s, int n) {
  qv::bench::CommandText command;
  command.text("type", "payrollRun");
  command.text("month", std::to_string(3000 + n / 12) + (n % 12 < 9 ? "-0" : "-") + std::to_string(n % 12 + 1));
  command.list("items");
  for (const auto& [id, member] : s.engine.state().staff) {
    command.item();
    command.text("staffId", id);
    command.text("name", member.name);
    command.number("gross", 850000);
    command.number("deductions", 93500);
    command.close();
  }
  command.close();
  command.text("opId", "bench-payroll-" + std::to_string(n));
  command.text("date", s.day);
  command.text("by", "owner");
  return command.done();
}

void postPayrollRun(benchmark::State& state) {
  Shop& s = shop();
  postEach(state, s, payrollRun);
  state.counters["staff"] = double(s.engine.state().staff.size());
}
BENCHMARK(postPayrollRun)->Name("post/payrollRun/shop_100k")->Iterations(20'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
