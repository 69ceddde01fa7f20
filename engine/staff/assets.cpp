// Fixed assets: buying, straight-line monthly depreciation and disposal.
//
// Depreciation counts months booked, not calendar months: the c-th month
// booked brings the total to floor(E x c / life) of the base E = cost -
// salvage, and the last month of the life takes whatever remains, so the
// total is exactly E whatever the rounding. A month is booked at most once
// per asset. The facts from other devices are checked against the same
// rule (the amount must be the one this register would book), so the
// register and the books can never part.
#include <algorithm>
#include <set>

#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/books/accounts.h"
#include "engine/staff/staff.h"

namespace qv {

namespace {

// What depreciating `asset` for one more month books; nothing when it
// takes no part in that month.
std::optional<int64_t> monthAmount(const Asset& asset, std::string_view month) {
  // A disposed asset, or one that already has this month among its booked months, gets nothing, so
  // booking the same month twice never adds to it.
  if (asset.disposed || std::find(asset.months.begin(), asset.months.end(), month) != asset.months.end())
    return std::nullopt;
  int64_t base = asset.cost - asset.salvage;
  // Nothing once the booked total has reached cost less salvage, the whole base.
  if (base - asset.booked <= 0) return std::nullopt;
  int64_t count = int64_t(asset.months.size()) + 1;
  // Example with base 1000 and a life of 3: the targets are 333 and then 666, and the third month
  // takes the whole 1000, so it books 334. The int128 product keeps base × count from overflowing
  // int64.
  int64_t target = count >= asset.lifeMonths ? base : int64_t(int128(base) * count / asset.lifeMonths);
  // The result can be zero when the base is smaller than the life. For example, base 2 and life 5
  // give a first month of floor(2×1/5) = 0.
  return target - asset.booked;
}

// Points into state.assets, or is null for an unknown id. The pointer is good only until the map
// changes.
const Asset* findAsset(const State& state, std::string_view id) {
  auto it = state.assets.find(id);
  return it == state.assets.end() ? nullptr : &it->second;
}

// A buy fact as addAssetFacts writes it: id, name, cost, lifeMonths and action, plus salvage only
// when it is above zero. A zero salvage is therefore absent rather than 0. The exact member count
// rejects anything extra, and an id already registered is rejected.
bool soundBuy(const State& state, const Json& v) {
  const Json* salvage = member(v, "salvage");
  auto id = textMember(v, "id");
  if (v.MemberCount() != 5u + (salvage ? 1 : 0) || !id || id->empty() || findAsset(state, *id)) return false;
  if (!isTrimmedText(member(v, "name")) || !isWholeAtLeast(member(v, "cost"), 1)) return false;
  if (!isWholeAtLeast(member(v, "lifeMonths"), 1)) return false;
  return !salvage || (isWholeAtLeast(salvage, 1) && salvage->GetInt64() < v["cost"].GetInt64());
}

// A dispose fact carries six members: id, name, cost, lifeMonths, action and gain, with no
// salvage. Its name, cost and life must match the register. The gain may not be below booked −
// cost, the gain at a price of zero. For example, cost 1000 and booked 600 allow a gain of −400 or
// more.
bool soundDispose(const State& state, const Json& v) {
  auto id = textMember(v, "id");
  const Asset* asset = id ? findAsset(state, *id) : nullptr;
  if (v.MemberCount() != 6 || !asset || asset->disposed) return false;
  const Json* cost = member(v, "cost");
  const Json* life = member(v, "lifeMonths");
  const Json* gain = member(v, "gain");
  return textMember(v, "name") == asset->name && cost && cost->IsInt64() && cost->GetInt64() == asset->cost && life &&
         life->IsInt64() && life->GetInt64() == asset->lifeMonths &&
         isWholeAtLeast(gain, asset->booked - asset->cost);
}

// Any action other than buy or dispose, including a missing one, is rejected.
bool soundAsset(const State& state, const Json& v) {
  if (!v.IsObject()) return false;
  auto action = textMember(v, "action");
  if (action == "buy") return soundBuy(state, v);
  return action == "dispose" && soundDispose(state, v);
}

// Assumes soundAsset has passed, so find() on a dispose is never end(). A disposal only sets the
// flag; booked and months stay as they were.
void recordAsset(State& state, const Json& v, const AppliedEvent&) {
  std::string id(jsonText(v["id"]));
  if (jsonText(v["action"]) == "dispose") {
    state.assets.find(id)->second.disposed = true;
    return;
  }
  Asset asset;
  asset.id = id;
  asset.name = std::string(jsonText(v["name"]));
  asset.cost = v["cost"].GetInt64();
  asset.lifeMonths = v["lifeMonths"].GetInt64();
  if (const Json* salvage = member(v, "salvage")) asset.salvage = salvage->GetInt64();
  state.assets.emplace(id, std::move(asset));
  // assetOrder keeps the order bought, which buildDepreciate and assetList walk.
  state.assetOrder.push_back(std::move(id));
}

// The fact must hold exactly month and items, and each item exactly id and amount. Each asset may
// appear once. Every amount must equal what monthAmount gives against the current state, so a
// nullopt from an already booked or disposed asset fails the comparison.
bool soundDepreciation(const State& state, const Json& v) {
  if (!v.IsObject() || v.MemberCount() != 2) return false;
  auto month = textMember(v, "month");
  const Json* items = member(v, "items");
  if (!month || !isMonth(*month) || !items || !items->IsArray() || items->Empty()) return false;
  std::set<std::string_view> seen;
  for (const auto& item : items->GetArray()) {
    auto id = item.IsObject() && item.MemberCount() == 2 ? textMember(item, "id") : std::nullopt;
    const Asset* asset = id ? findAsset(state, *id) : nullptr;
    const Json* amount = member(item, "amount");
    if (!asset || !seen.insert(*id).second || !amount || !amount->IsInt64()) return false;
    if (monthAmount(*asset, *month) != amount->GetInt64()) return false;
  }
  return true;
}

// Appending the month makes the next monthAmount count one higher and keeps this month from being
// booked again.
void recordDepreciation(State& state, const Json& v, const AppliedEvent&) {
  std::string month(jsonText(v["month"]));
  for (const auto& item : v["items"].GetArray()) {
    Asset& asset = state.assets.find(jsonText(item["id"]))->second;
    asset.booked += item["amount"].GetInt64();
    asset.months.push_back(month);
  }
}

// Each fact kind paired with its check and its record step; assetFacts hands this table out.
constexpr MetaFact kAssetFacts[] = {
    {"asset", soundAsset, recordAsset},
    {"depreciation", soundDepreciation, recordDepreciation},
};

// Salvage is written only on a buy and only when positive, and gain only on a dispose. This gives
// the member counts soundBuy and soundDispose expect.
void addAssetFacts(const Asset& asset, std::string_view action, Built& out, std::optional<int64_t> gain = {}) {
  JsonAlloc& a = out.meta.GetAllocator();
  Json fact(rapidjson::kObjectType);
  fact.AddMember("id", jsonString(asset.id, a), a)
      .AddMember("name", jsonString(asset.name, a), a)
      .AddMember("cost", Json(asset.cost), a)
      .AddMember("lifeMonths", Json(asset.lifeMonths), a);
  if (asset.salvage > 0 && !gain) fact.AddMember("salvage", Json(asset.salvage), a);
  fact.AddMember("action", jsonString(action, a), a);
  if (gain) fact.AddMember("gain", Json(*gain), a);
  out.meta.AddMember("asset", fact, a);
}

}  // namespace

std::span<const MetaFact> assetFacts() { return kAssetFacts; }

// Trims the name and treats an absent or null salvage as 0. Salvage must stay below cost, so the
// depreciation base is at least 1.
void buildAssetBuy(Building& building, const Json& command, Built& out) {
  const Json* given = member(command, "asset");
  if (!given || !given->IsObject()) throw EngineError("BAD_ASSET");
  const Json& record = *given;
  Asset asset;
  asset.id = std::string(textMember(record, "id").value_or(""));
  asset.name = std::string(trimBlanks(textMember(record, "name").value_or("")));
  const Json* life = member(record, "lifeMonths");
  if (asset.id.empty() || asset.name.empty() || !isWholeAtLeast(life, 1)) throw EngineError("BAD_ASSET");
  if (findAsset(building.state, asset.id)) throw EngineError("ASSET_EXISTS", asset.id);
  asset.lifeMonths = life->GetInt64();
  asset.cost = requirePositive(member(record, "cost"), "cost");
  const Json* salvage = member(record, "salvage");
  asset.salvage = salvage && !salvage->IsNull() ? requireNonNegative(salvage, "salvage") : 0;
  if (asset.salvage >= asset.cost) throw EngineError("BAD_ASSET");

  // Payments may cover part of the cost. For example, cost 1000 and payments of 600 credit AP with
  // 400 under the supplier. Without a supplier, the whole cost must be paid.
  std::vector<MoneyPart> payments = moneyParts(member(command, "payments"), "payment");
  int64_t paid = sumOf(payments, "payment");
  std::string_view supplier = supplierOf(command);
  if (paid > asset.cost) throw EngineError("OVERPAID");
  if (paid < asset.cost && supplier.empty()) throw EngineError("UNPAID_NO_SUPPLIER");
  out.debit("FIXED_ASSETS", asset.cost, asset.id);
  for (const auto& p : payments) out.credit(p.account, p.amount);
  out.credit("AP", asset.cost - paid, std::string(supplier));
  addAssetFacts(asset, "buy", out);
}

// Books every asset in order bought for this month. The facts it writes are exactly what
// soundDepreciation recomputes on the same state. It throws when no asset takes part, for example
// when all are disposed or the month is already booked.
void buildDepreciate(Building& building, const Json& command, Built& out) {
  std::string_view month = textMember(command, "month").value_or("");
  if (!isMonth(month)) throw EngineError("BAD_MONTH");
  JsonAlloc& a = out.meta.GetAllocator();
  Json items(rapidjson::kArrayType);
  for (const std::string& id : building.state.assetOrder) {
    auto amount = monthAmount(building.state.assets.find(id)->second, month);
    if (!amount) continue;
    Json item(rapidjson::kObjectType);
    item.AddMember("id", jsonString(id, a), a).AddMember("amount", Json(*amount), a);
    items.PushBack(item, a);
    out.debit("EXP:depreciation", *amount);
    out.credit("ACC_DEPRECIATION", *amount, id);
  }
  if (items.Empty()) throw EngineError("NOTHING_TO_DEPRECIATE");
  Json facts(rapidjson::kObjectType);
  facts.AddMember("month", jsonString(month, a), a).AddMember("items", items, a);
  out.meta.AddMember("depreciation", facts, a);
}

// Clears the asset's cost from FIXED_ASSETS and its booked depreciation from ACC_DEPRECIATION.
void buildAssetDispose(Building& building, const Json& command, Built& out) {
  std::string_view id = textMember(command, "assetId").value_or("");
  const Asset* asset = findAsset(building.state, id);
  if (!asset || asset->disposed) throw EngineError("ASSET_NOT_FOUND", std::string(id));
  int64_t price = requireNonNegative(member(command, "price"), "price");
  if (price > 0) out.debit(std::string(requireMoneyAccount(member(command, "to"))), price);
  out.debit("ACC_DEPRECIATION", asset->booked, asset->id);
  out.credit("FIXED_ASSETS", asset->cost, asset->id);
  // Example: cost 1000, booked 600 and price 500 give debits of 1100 against a credit of 1000, so
  // the gain is 100. A price of 300 gives −100.
  int64_t gain = safeAdd(price, asset->booked - asset->cost, "gain");
  out.credit("ASSET_GAIN", gain);
  out.debit("ASSET_GAIN", -gain);
  addAssetFacts(*asset, "dispose", out, gain);
}

}  // namespace qv
