/*
 * Turns a plan's commands into the list still to post. The commands are stably sorted by kind rank
 * and, within a rank, by date text. A command whose opId is already in the engine's log is counted
 * as skipped. A sale or purchase whose first line names a code unknown both to the engine and to
 * every earlier productUpsert gets a productUpsert just before it.
 */
#include "parse/import_order.h"

#include <algorithm>
#include <set>

#include "engine/catalogue/catalogue.h"

namespace qv {

namespace {

int rankOf(std::string_view type) {
  if (type == "productUpsert") return 0;
  if (type == "customerUpsert") return 1;
  if (type == "opening") return 2;
  // Every other type, expenses included, shares the last rank and is ordered by date alone.
  return 3;
}

std::string_view textOr(const Json& object, std::string_view key, std::string_view otherwise = {}) {
  return textMember(object, key).value_or(otherwise);
}

// The first line of a sale or purchase, or nothing.
const Json* firstLine(const Json& command) {
  const Json* lines = member(command, "lines");
  return lines && lines->IsArray() && !lines->Empty() && (*lines)[0].IsObject() ? &(*lines)[0] : nullptr;
}

}  // namespace

ImportPosting importPostList(const LedgerEngine& engine, const Json& commands, const Json& names, JsonAlloc& alloc) {
  ImportPosting out;
  if (!commands.IsArray()) return out;
  std::vector<const Json*> order;
  for (const Json& c : commands.GetArray())
    if (c.IsObject()) order.push_back(&c);
  std::stable_sort(order.begin(), order.end(), [](const Json* a, const Json* b) {
    int ra = rankOf(textOr(*a, "type")), rb = rankOf(textOr(*b, "type"));
    if (ra != rb) return ra < rb;
    // Dates are YYYY-MM-DD text, so text order is day order, and a missing date sorts as empty,
    // first in its rank. The stable sort keeps file order for equal dates.
    return textOr(*a, "date") < textOr(*b, "date");
  });

  std::set<std::string, std::less<>> upserted;
  for (const Json* c : order) {
    std::string_view type = textOr(*c, "type"), opId = textOr(*c, "opId");
    if (engine.eventOf(opId)) {
      ++out.skipped;
      continue;
    }
    if (type == "productUpsert")
      if (const Json* p = member(*c, "product"))
        upserted.emplace(textOr(*p, "sku"));
    const Json* line = (type == "sale" || type == "purchase") ? firstLine(*c) : nullptr;
    std::string_view sku = line ? textOr(*line, "sku") : "";
    // Only the first line is checked; codes on later lines never get a productUpsert here.
    if (line && !upserted.contains(sku) && !product(engine.state(), sku)) {
      upserted.emplace(sku);
      Json item(rapidjson::kObjectType), upsert(rapidjson::kObjectType);
      item.AddMember("sku", jsonString(sku, alloc), alloc);
      const Json* name = names.IsObject() ? member(names, sku) : nullptr;
      item.AddMember("name", jsonString(name && name->IsString() ? jsonText(*name) : sku, alloc), alloc);
      item.AddMember("barcodes", Json(rapidjson::kArrayType), alloc);
      const Json* price = member(*line, "unitPrice");
      // Only a sale gives its unit price as the item's price. A purchase line carries a cost, so
      // the item starts at 0.
      item.AddMember("price", type == "sale" && price ? Json(*price, alloc) : Json(int64_t(0)), alloc);
      upsert.AddMember("type", "productUpsert", alloc);
      upsert.AddMember("opId", jsonString(std::string(opId) + "-p", alloc), alloc);
      upsert.AddMember("date", jsonString(textOr(*c, "date"), alloc), alloc);
      upsert.AddMember("product", item, alloc);
      // The "-p" opId is fixed for this command, so a later run finds it in the log and does not
      // add it again. The code is marked as upserted either way.
      if (!engine.eventOf(std::string(opId) + "-p")) out.commands.PushBack(upsert, alloc);
    }
    out.commands.PushBack(Json(*c, alloc), alloc);
  }
  return out;
}

}  // namespace qv
