// The calls of typed sentences and one-tap buttons. The catalogue is read
// from the engine, folded once and kept; a product recorded since folds only
// its own name: a sentence is understood at the till's speed even in a shop
// of 20,000 products.
#include <memory>
#include <optional>
#include <unordered_set>

#include "api/args.h"
#include "api/calls.h"
#include "engine/base/canonical.h"
#include "parse/button_description.h"
#include "parse/recipe_share.h"
#include "parse/sale_sentence.h"
#include "parse/step_command.h"
#include "parse/step_sentence.h"

namespace qv::api {

namespace {

using namespace qv::sentences;

struct ProductsCache {
  size_t events = 0;
  std::string lastHash;  // of the event before `events`
  std::unique_ptr<ProductIndex> index;
};

// Past this many new events, folding the catalogue again is as quick.
constexpr size_t kMostEventsRead = 200;

std::string hashAt(const LedgerEngine& engine, size_t index) {
  rapidjson::Document event;
  if (parseJson(engine.eventText(index), event, event.GetAllocator())) return {};
  return std::string(textMember(event, "hash").value_or(""));
}

// The skus that the events after the cache's record (a new product, a new
// name, a removal), or nothing when the index must be made afresh: another
// log, or more events than folding everything again costs.
std::optional<std::unordered_set<std::string>> changedSince(const LedgerEngine& engine, const ProductsCache& cache) {
  if (!cache.index || engine.size() < cache.events || engine.size() - cache.events > kMostEventsRead) return std::nullopt;
  if (cache.events && hashAt(engine, cache.events - 1) != cache.lastHash) return std::nullopt;
  std::unordered_set<std::string> skus;
  for (size_t i = cache.events; i < engine.size(); ++i) {
    rapidjson::Document event;
    if (parseJson(engine.eventText(i), event, event.GetAllocator())) return std::nullopt;
    const Json* meta = member(event, "meta");
    if (!meta) return std::nullopt;
    const Json* product = member(*meta, "product");
    if (!product) continue;
    auto sku = textMember(*product, "sku");
    if (!sku) return std::nullopt;
    skus.emplace(*sku);
  }
  return skus;
}

// The catalogue's names in its order. The catalogue only grows, so a
// product the kept index already folded, and no event since recorded,
// keeps its folded name: a new product folds one name, not 20,000.
ProductIndex indexOf(const State& state, std::vector<NamedProduct> before, const std::unordered_set<std::string>& changed) {
  std::vector<NamedProduct> named;
  named.reserve(state.catalogueOrder.size());
  for (size_t i = 0; i < state.catalogueOrder.size(); ++i) {
    const std::string& sku = state.catalogueOrder[i];
    if (i < before.size() && before[i].sku == sku && !changed.count(sku)) {
      named.push_back(std::move(before[i]));
      continue;
    }
    auto it = state.products.find(sku);
    if (it == state.products.end()) continue;
    rapidjson::Document record;
    if (parseJson(it->second.record, record, record.GetAllocator())) continue;
    named.push_back({sku, std::string(textMember(record, "name").value_or("")), ""});
  }
  return ProductIndex(std::move(named));
}

// A sale between two sentences keeps the index as it is; a product recorded
// since folds only its own name again.
const ProductIndex& productsOf(const LedgerEngine& engine) {
  static ProductsCache cache;
  auto changed = changedSince(engine, cache);
  if (!changed || !changed->empty()) {
    std::vector<NamedProduct> before;
    if (changed) before = std::move(*cache.index).release();
    cache.index = std::make_unique<ProductIndex>(
        indexOf(engine.state(), std::move(before), changed.value_or(std::unordered_set<std::string>{})));
  }
  cache.events = engine.size();
  cache.lastHash = std::string(engine.lastHash());
  return *cache.index;
}

// Customers with a record or a balance.
std::vector<std::string> customerIds(const State& state) {
  std::vector<std::string> ids;
  for (const auto& [id, record] : state.customerInfo) ids.push_back(id);
  for (const auto& [id, balance] : state.customers)
    if (!state.customerInfo.count(id)) ids.push_back(id);
  return ids;
}

std::string textList(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (const std::string& text : texts) {
    if (out.size() > 1) out += ',';
    appendJsonString(out, text);
  }
  return out + "]";
}

// {"credit":…,"customer":…,"items":[{"name","qty","sku","times"}],"notFound":[…]}
std::string sentenceToSaleCall(LedgerEngine& engine, const Json& args) {
  SaleReading reading = readSale(textArg(args, "text"), productsOf(engine), customerIds(engine.state()));
  std::string out = reading.credit ? R"({"credit":true,"customer":)" : R"({"credit":false,"customer":)";
  appendJsonString(out, reading.customer);
  out += R"(,"items":[)";
  for (size_t i = 0; i < reading.items.size(); ++i) {
    const SaleItem& item = reading.items[i];
    out += i ? R"(,{"name":)" : R"({"name":)";
    appendJsonString(out, item.name);
    out.append(R"(,"qty":)").append(item.qty).append(R"(,"sku":)");
    appendJsonString(out, item.sku);
    out.append(R"(,"times":)").append(std::to_string(item.times)).append("}");
  }
  return out + R"(],"notFound":)" + textList(reading.notFound) + "}";
}

std::string sentenceToStepCall(LedgerEngine& engine, const Json& args) {
  auto step = sentenceToStep(textArg(args, "text"), productsOf(engine));
  return step ? stepJson(*step) : "null";
}

// {"name":…,"notUnderstood":[…],"steps":[…]}
std::string describeToButtonCall(LedgerEngine& engine, const Json& args) {
  ButtonDraft draft = describeToButton(textArg(args, "text"), productsOf(engine));
  std::string out = R"({"name":)";
  appendJsonString(out, draft.name);
  out += R"(,"notUnderstood":)" + textList(draft.notUnderstood) + R"(,"steps":[)";
  for (size_t i = 0; i < draft.steps.size(); ++i) out.append(i ? "," : "").append(stepJson(draft.steps[i]));
  return out + "]}";
}

std::string stepToCommandCall(LedgerEngine&, const Json& args) {
  return orNull(stepToCommand(objectArg(args, "step"), textOrEmpty(args, "currency")));
}

std::string recipeToShareCall(LedgerEngine&, const Json& args) {
  return recipeToShare(objectArg(args, "button"), textOrEmpty(args, "kind"));
}

std::string recipeToInstallCall(LedgerEngine& engine, const Json& args) {
  return recipeToInstall(objectArg(args, "recipe"), productsOf(engine));
}

constexpr Call kSentenceCalls[] = {
    {"sentenceToSale", sentenceToSaleCall, "text:text"},
    {"sentenceToStep", sentenceToStepCall, "text:text"},
    {"describeToButton", describeToButtonCall, "text:text"},
    {"stepToCommand", stepToCommandCall, "step:object currency?:text"},
    {"recipeToShare", recipeToShareCall, "button:object kind?:text"},
    {"recipeToInstall", recipeToInstallCall, "recipe:object"},
};

}  // namespace

std::span<const Call> sentenceCalls() { return kSentenceCalls; }

}  // namespace qv::api
