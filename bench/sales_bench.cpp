// Speed of the till: pricing (previewSale) and posting a sale of 5 lines
// with a pack, an automatic offer and a coupon, on a catalogue of 20,000
// products that carries an offer for every product and one per category;
// and the best-offer lookup with that many offers, which reads only the
// offers of the line's product and category.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "engine/log/ledger.h"
#include "engine/sales/sales.h"

namespace {

constexpr int kProducts = 20'000;
constexpr int kCategories = 50;

void postText(qv::LedgerEngine& e, const std::string& text) {
  rapidjson::Document command;
  if (qv::parseJson(text, command, command.GetAllocator())) throw std::runtime_error("command is not JSON: " + text);
  e.post(command);
}

std::string sku(int i) { return "sku-" + std::to_string(i); }

// The shop: products with a box of 12, stock of the five sold ones, an
// offer per product (most of them not the best) and per category, a coupon.
qv::LedgerEngine& bigShop() {
  static qv::LedgerEngine engine = [] {
    qv::LedgerEngine e;
    postText(e, R"({"type":"capital","opId":"cap","date":"2026-03-01","account":"CASH:main","amount":1000000})");
    for (int i = 0; i < kProducts; ++i) {
      std::string n = std::to_string(i);
      postText(e, R"({"type":"productUpsert","opId":"p-)" + n + R"(","date":"2026-03-01","product":{"sku":")" + sku(i) +
                      R"(","name":"Item )" + n + R"(","price":1500,"category":"cat-)" + std::to_string(i % kCategories) +
                      R"(","barcodes":["622)" + n + R"("],"units":[{"id":"box","name":"Box","factor":12,"price":16000}]}})");
      postText(e, R"({"type":"offerUpsert","opId":"o-)" + n + R"(","date":"2026-03-01","offer":{"id":"o-)" + n +
                      R"(","name":"Offer )" + n + R"(","kind":"pct","value":)" + std::to_string(100 + i % 900) +
                      R"(,"sku":")" + sku(i) + R"(","from":"2026-03-01","to":"2026-12-31"}})");
    }
    for (int c = 0; c < kCategories; ++c)
      postText(e, R"({"type":"offerUpsert","opId":"oc-)" + std::to_string(c) + R"(","date":"2026-03-01","offer":{"id":"oc-)" +
                      std::to_string(c) + R"(","name":"Category","kind":"bogo","buy":2,"free":1,"category":"cat-)" +
                      std::to_string(c) + R"(","from":"2026-03-01","to":"2026-12-31"}})");
    for (int i = 0; i < 5; ++i)
      postText(e, R"({"type":"stockCount","opId":"s-)" + std::to_string(i) + R"(","date":"2026-03-01","sku":")" +
                      sku(i * 3999) + R"(","loc":"shop","counted":1000000000000,"unitCost":700})");
    postText(e, R"({"type":"couponUpsert","opId":"c","date":"2026-03-01","coupon":{"code":"SAVE10","kind":"pct","value":1000,"from":"2026-03-01","to":"2026-12-31"}})");
    return e;
  }();
  return engine;
}

std::string basket(std::string_view more) {
  std::string lines;
  for (int i = 0; i < 5; ++i) {
    std::string unit = i == 0 ? R"(,"unit":"box")" : "";
    lines += (i ? "," : "") + std::string(R"({"sku":")") + sku(i * 3999) + R"(","qty":)" + std::to_string(3000 + i * 1000) +
             R"(,"unitPrice":)" + (i == 0 ? "16000" : "1500") + unit + R"(,"discount":50})";
  }
  return R"({"type":"sale","date":"2026-03-02","loc":"shop","taxRateBp":1400,"coupon":"save10","lines":[)" + lines + "]" +
         std::string(more) + "}";
}

void previewSale(benchmark::State& state) {
  qv::LedgerEngine& e = bigShop();
  rapidjson::Document command;
  qv::parseJson(basket(""), command, command.GetAllocator());
  for (auto _ : state) benchmark::DoNotOptimize(e.previewSale(command));
}
BENCHMARK(previewSale)->Name("previewSale/5_lines/20000_products")->Unit(benchmark::kMicrosecond);

// Each post is a new sale, paid in cash to the cent the preview gives.
void postSale(benchmark::State& state) {
  qv::LedgerEngine& e = bigShop();
  rapidjson::Document priced;
  qv::parseJson(basket(""), priced, priced.GetAllocator());
  rapidjson::Document preview;
  qv::parseJson(e.previewSale(priced), preview, preview.GetAllocator());
  std::string pay = R"(,"payments":[{"account":"CASH:main","amount":)" + std::to_string(preview["total"].GetInt64()) + "}]";
  static int next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rapidjson::Document command;
    qv::parseJson(basket(pay + R"(,"opId":"sale-)" + std::to_string(++next) + "\""), command, command.GetAllocator());
    state.ResumeTiming();
    benchmark::DoNotOptimize(e.post(command));
  }
  state.counters["events"] = double(e.size());
}
BENCHMARK(postSale)->Name("post/sale_5_lines/20000_products")->Unit(benchmark::kMicrosecond);

void offerForLine(benchmark::State& state) {
  const qv::State& shop = bigShop().state();
  int i = 0;
  for (auto _ : state) {
    auto offer = qv::offerFor(shop, sku(i), 3000, 1500, 3000, "2026-03-02");
    if (!offer) state.SkipWithError("no offer found");
    benchmark::DoNotOptimize(offer);
    i = (i + 97) % kProducts;
  }
  state.counters["offers"] = double(shop.offers.byId.size());
}
BENCHMARK(offerForLine)->Name("offerFor/20050_offers")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
