// Speed of the bank screen's and the ledger page's questions on the
// generated shop's log of 100,000 events (the shop of bench/shop_log.h,
// posted through the real engine): the bank's entries no statement has
// matched yet, a statement of 200 lines matched against them, and the
// ledger page's newest slice of 60 rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/shop_log.h"
#include "engine/base/money_text.h"
#include "reports/bank_matching.h"
#include "reports/ledger_list.h"

namespace {

constexpr size_t kEvents = 100'000;
constexpr size_t kStatementLines = 200;
constexpr int64_t kSlice = 60;

qv::bench::OpenShop& openShop() {
  static const std::unique_ptr<qv::bench::OpenShop> shop = qv::bench::openShop(kEvents);
  return *shop;
}

// A bank's file of the newest waiting entries on the books' own days, with
// every fourth line an amount the books do not hold.
std::string statementOf(const std::vector<qv::BankEntry>& entries) {
  std::string file = "Date;Amount;Text\n";
  size_t from = entries.size() > kStatementLines ? entries.size() - kStatementLines : 0;
  for (size_t i = from; i < entries.size(); ++i) {
    std::string amount = qv::formatMoney(i % 4 ? entries[i].net : entries[i].net + 1, "EGP");
    std::erase(amount, ',');  // a bank writes no grouping marks: "," separates
    file += entries[i].date + ";" + amount + ";\"entry " + std::to_string(i) + "\"\n";
  }
  return file;
}

void bankUnmatched(benchmark::State& state) {
  qv::bench::OpenShop& shop = openShop();
  size_t count = 0;
  for (auto _ : state) {
    auto entries = qv::unmatchedBankEntries(shop.engine, "BANK");
    count = entries.size();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["entries"] = double(count);
}
BENCHMARK(bankUnmatched)->Unit(benchmark::kMillisecond);

void bankMatch(benchmark::State& state) {
  qv::bench::OpenShop& shop = openShop();
  std::string file = statementOf(qv::unmatchedBankEntries(shop.engine, "BANK"));
  size_t matched = 0;
  for (auto _ : state) {
    auto entries = qv::unmatchedBankEntries(shop.engine, "BANK");
    auto lines = qv::readBankStatement(file, "EGP");
    auto result = qv::matchStatement(lines, entries);
    matched = 0;
    for (const auto& line : result) matched += line.entry.has_value();
    benchmark::DoNotOptimize(result);
  }
  state.counters["matched"] = double(matched);
}
BENCHMARK(bankMatch)->Unit(benchmark::kMillisecond);

void ledgerSlice(benchmark::State& state) {
  qv::bench::OpenShop& shop = openShop();
  for (auto _ : state) benchmark::DoNotOptimize(qv::ledgerRows(shop.engine, int64_t(shop.engine.size()), kSlice));
}
BENCHMARK(ledgerSlice)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
