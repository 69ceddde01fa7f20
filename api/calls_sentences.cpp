// The calls of typed sentences and one-tap buttons. The catalogue is read
// from the engine, folded once and kept until a product changes: a sentence
// is understood at the till's speed even in a shop of 20,000 products.
#include <memory>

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
  std::shared_ptr<const ProductIndex> index;
};

ProductIndex indexOf(const State& state) {
  std::vector<NamedProduct> named;
  named.reserve(state.catalogueOrder.size());
  for (const std::string& sku : state.catalogueOrder) {
    auto it = state.products.find(sku);
    if (it == state.products.end()) continue;
    rapidjson::Document record;
    if (parseJson(it->second.record, record, record.GetAllocator())) continue;
    named.push_back({sku, std::string(textMember(record, "name").value_or("")), ""});
  }
  return ProductIndex(std::move(named));
}

// Past this many new events, folding the catalogue again is as quick.
constexpr size_t kMostEventsRead = 200;

std::string hashAt(const LedgerEngine& engine, size_t index) {
  rapidjson::Document event;
  if (parseJson(engine.eventText(index), event, event.GetAllocator())) return {};
  return std::string(textMember(event, "hash").value_or(""));
}

// Whether the log still starts with the events the index was made from and
// none after them records a product (a new one, a new name, a removal).
bool stillCurrent(const LedgerEngine& engine, const ProductsCache& cache) {
  if (!cache.index || engine.size() < cache.events || engine.size() - cache.events > kMostEventsRead) return false;
  if (cache.events && hashAt(engine, cache.events - 1) != cache.lastHash) return false;
  for (size_t i = cache.events; i < engine.size(); ++i) {
    rapidjson::Document event;
    if (parseJson(engine.eventText(i), event, event.GetAllocator())) return false;
    const Json* meta = member(event, "meta");
    if (!meta || member(*meta, "product")) return false;
  }
  return true;
}

// The catalogue is folded again only when a product changed: a sale
// between two sentences keeps it.
const ProductIndex& productsOf(const LedgerEngine& engine) {
  static ProductsCache cache;
  if (!stillCurrent(engine, cache)) cache.index = std::make_shared<const ProductIndex>(indexOf(engine.state()));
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

constexpr Call kSentenceCalls[] = {
    {"sentenceToSale", sentenceToSaleCall, "text:text"},
    {"sentenceToStep", sentenceToStepCall, "text:text"},
    {"describeToButton", describeToButtonCall, "text:text"},
    {"stepToCommand", stepToCommandCall, "step:object currency?:text"},
    {"recipeToShare", recipeToShareCall, "button:object kind?:text"},
};

}  // namespace

std::span<const Call> sentenceCalls() { return kSentenceCalls; }

}  // namespace qv::api
