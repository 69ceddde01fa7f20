// Understanding a typed sentence in a shop of 20,000 products: through the
// core's call with the folded catalogue kept, the same after a sale was
// sealed and after a product was saved, the sentence with the whole
// catalogue folded afresh (another log), and a button description.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "api/calls.h"
#include "engine/log/ledger.h"
#include "parse/button_description.h"
#include "parse/sale_sentence.h"

namespace {

constexpr int kProducts = 20'000;

// Arabic names of two words, so searches fold and compare real text.
const char* const kWords[] = {"شاي", "سكر", "أرز", "عيش", "جبنة", "فول", "زيت", "مكرونة", "صابون", "لبن"};

std::string nameOf(int i) { return std::string(kWords[i % 10]) + " صنف" + std::to_string(i); }

std::vector<qv::sentences::NamedProduct> catalogue() {
  std::vector<qv::sentences::NamedProduct> products;
  for (int i = 0; i < kProducts; ++i) products.push_back({"sku-" + std::to_string(i), nameOf(i), ""});
  return products;
}

// Two parts found by their exact names, one found by containment late in
// the catalogue, one found nowhere (a scan of every name).
const std::string kSentence = "بعت 3 شاي صنف0 و2 سكر صنف1، تلاتة صنف19999 و4 حاجة مش موجودة لأحمد آجل";

void postText(qv::LedgerEngine& e, const std::string& text) {
  rapidjson::Document command;
  if (qv::parseJson(text, command, command.GetAllocator())) throw std::runtime_error("command is not JSON: " + text);
  e.post(command);
}

qv::LedgerEngine& bigShop() {
  static qv::LedgerEngine engine = [] {
    qv::LedgerEngine e;
    for (int i = 0; i < kProducts; ++i) {
      std::string n = std::to_string(i);
      postText(e, R"({"type":"productUpsert","opId":"p-)" + n + R"(","date":"2026-03-01","product":{"sku":"sku-)" + n +
                      R"(","name":")" + nameOf(i) + R"(","price":1500}})");
    }
    return e;
  }();
  return engine;
}

void BM_SentenceToSaleCall(benchmark::State& state) {
  qv::LedgerEngine& engine = bigShop();
  const qv::api::Call* call = qv::api::findCall("sentenceToSale");
  rapidjson::Document args;
  args.Parse((R"({"text":")" + kSentence + R"("})").c_str());
  call->run(engine, args);  // the catalogue is folded once per log
  for (auto _ : state) benchmark::DoNotOptimize(call->run(engine, args));
}
BENCHMARK(BM_SentenceToSaleCall)->Unit(benchmark::kMillisecond);

// The sentence call after each event `next` makes; the catalogue was
// folded once before.
template <typename Next>
void sentenceAfterEach(benchmark::State& state, Next next) {
  qv::LedgerEngine& engine = bigShop();
  const qv::api::Call* call = qv::api::findCall("sentenceToSale");
  rapidjson::Document args;
  args.Parse((R"({"text":")" + kSentence + R"("})").c_str());
  call->run(engine, args);
  for (int n = 0; auto _ : state) {
    state.PauseTiming();
    postText(engine, next(n++));
    state.ResumeTiming();
    benchmark::DoNotOptimize(call->run(engine, args));
  }
}

// The till's rhythm: a sale is sealed between two sentences, which must
// not fold the catalogue again.
void BM_SentenceToSaleCallAfterASale(benchmark::State& state) {
  sentenceAfterEach(state, [](int n) {
    return R"({"type":"capital","opId":"cap-)" + std::to_string(n) +
           R"(","date":"2026-03-01","account":"CASH:main","amount":100})";
  });
}
BENCHMARK(BM_SentenceToSaleCallAfterASale)->Unit(benchmark::kMillisecond);

// A product is saved between two sentences (a price or a name changed):
// its own name is folded again, not the catalogue's.
void BM_SentenceToSaleCallAfterAProductSaved(benchmark::State& state) {
  sentenceAfterEach(state, [](int n) {
    return R"({"type":"productUpsert","opId":"re-)" + std::to_string(n) +
           R"(","date":"2026-03-01","product":{"sku":"sku-7","name":")" + nameOf(7) + R"(","price":)" +
           std::to_string(1600 + n % 100) + "}}";
  });
}
BENCHMARK(BM_SentenceToSaleCallAfterAProductSaved)->Unit(benchmark::kMillisecond);

void BM_SentenceWithCatalogueFolded(benchmark::State& state) {
  std::vector<qv::sentences::NamedProduct> products = catalogue();
  const std::vector<std::string> customers = {"أحمد", "Sara"};
  for (auto _ : state) {
    qv::sentences::ProductIndex index(products);
    benchmark::DoNotOptimize(qv::sentences::readSale(kSentence, index, customers));
  }
}
BENCHMARK(BM_SentenceWithCatalogueFolded)->Unit(benchmark::kMillisecond);

void BM_DescribeToButton(benchmark::State& state) {
  qv::sentences::ProductIndex index(catalogue());
  const std::string text = "زرار اسمه فطار يبيع 2 شاي صنف0 و 3 حاجة مش موجودة وبعدين يدفع مصروف نقل 50 من الخزنة ثم يبعت واتساب بالمبيعات";
  for (auto _ : state) benchmark::DoNotOptimize(qv::sentences::describeToButton(text, index));
}
BENCHMARK(BM_DescribeToButton)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
