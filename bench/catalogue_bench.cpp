// Speed of the catalogue's queries on a big shop's catalogue: 20,000
// products, each with its own barcode and a box with another, every one
// saved twice (a price change), half of them carrying an in-shop code. The
// queries read indexes kept as events are applied, so none of them grows
// with the log or the catalogue.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/catalogue/catalogue.h"
#include "engine/log/ledger.h"

namespace {

// A barcode: `prefix`, then `i` with leading zeros to `digits` digits.
std::string barcode(std::string_view prefix, int i, size_t digits) {
  std::string n = std::to_string(i);
  std::string code(prefix);
  code.append(digits - n.size(), '0').append(n);
  return code;
}

// The catalogue a big shop's till looks codes up in.
const qv::LedgerEngine& bigCatalogue() {
  static const qv::LedgerEngine engine = [] {
    constexpr int kProducts = 20'000;
    qv::LedgerEngine e;
    auto save = [&e](int i, int price) {
      std::string n = std::to_string(i);
      std::string own = i % 2 ? barcode("622", i, 10) : barcode("200", i, 9) + "7";
      std::string text = R"({"type":"productUpsert","opId":"p-)" + n + "-" + std::to_string(price) +
                         R"(","date":"2026-03-01","product":{"sku":"sku-)" + n + R"(","name":"Item )" + n +
                         R"(","price":)" + std::to_string(price) + R"(,"barcodes":[")" + own +
                         R"("],"units":[{"id":"box","name":"Box","factor":12,"price":)" + std::to_string(price * 11) +
                         R"(,"barcodes":[")" + barcode("7", i, 12) + R"("]}]}})";
      rapidjson::Document command;
      if (qv::parseJson(text, command, command.GetAllocator())) throw std::runtime_error("product command is not JSON");
      e.post(command);
    };
    for (int i = 0; i < kProducts; ++i) save(i, 100 + i % 50);
    for (int i = 0; i < kProducts; ++i) save(i, 120 + i % 50);
    return e;
  }();
  return engine;
}

// Scanned codes: pack codes of products spread over the whole catalogue.
void lookupBarcode(benchmark::State& state) {
  const qv::State& catalogue = bigCatalogue().state();
  std::vector<std::string> codes;
  for (int i = 0; i < 20'000; i += 97) codes.push_back(barcode("7", i, 12));
  size_t next = 0;
  for (auto _ : state) {
    auto found = qv::lookup(catalogue, codes[next++ % codes.size()]);
    if (!found || !found->unit) state.SkipWithError("a scanned code was not found");
    benchmark::DoNotOptimize(found);
  }
  state.counters["products"] = double(catalogue.products.size());
}
BENCHMARK(lookupBarcode)->Name("lookup_barcode/20000_products")->Unit(benchmark::kMicrosecond);

void nextInternalCode(benchmark::State& state) {
  const qv::State& catalogue = bigCatalogue().state();
  for (auto _ : state) benchmark::DoNotOptimize(qv::nextInternalBarcode(catalogue));
}
BENCHMARK(nextInternalCode)->Name("nextInternalBarcode/20000_products")->Unit(benchmark::kMicrosecond);

void priceHistoryOfOne(benchmark::State& state) {
  const qv::State& catalogue = bigCatalogue().state();
  for (auto _ : state) benchmark::DoNotOptimize(qv::priceHistory(catalogue, "sku-12345"));
}
BENCHMARK(priceHistoryOfOne)->Name("priceHistory/20000_products")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
