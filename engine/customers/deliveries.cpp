// Home deliveries of a sale: "deliveryOrder" and "deliveryStatus".
//
// A sale has at most one delivery. A delivery goes "preparing" -> "out"
// (only with a driver) -> "delivered" or "returned", and the last two are
// final; other status texts are the screens' business. The fee is
// information for the driver and the customer: nothing is posted, cash on
// delivery reaches the books through the sale's own drawer.
#include "engine/base/canonical.h"
#include "engine/base/text.h"
#include "engine/customers/customers.h"

namespace qv {

namespace {

// Statuses after which checkedStatus refuses any further change with "DELIVERY_CLOSED".
bool isFinal(std::string_view status) { return status == "delivered" || status == "returned"; }

// The driver is trimmed, and a missing, non-text or all-blank driver counts as none.
std::optional<std::string> driverOf(const Json& object) {
  std::string_view driver = trimBlanks(textMember(object, "driver").value_or(""));
  return driver.empty() ? std::nullopt : std::optional<std::string>(driver);
}

// Refuses a non-object, an id that is empty, not text or already taken, a blank address, a sale
// that does not exist, and a sale that already has a delivery; a fee is checked only when one is
// given. The record keeps every member as sent except the address, which is replaced by its
// trimmed form.
rapidjson::Document checkedDelivery(const State& state, const Json* given) {
  if (!given || !given->IsObject()) throw EngineError("BAD_DELIVERY");
  const Json* id = member(*given, "id");
  std::string_view address = trimBlanks(textMember(*given, "address").value_or(""));
  if (!id || !id->IsString() || id->GetStringLength() == 0 || state.deliveries.byId.count(jsonText(*id)) ||
      address.empty())
    throw EngineError("BAD_DELIVERY");
  std::string_view saleOpId = textMember(*given, "saleOpId").value_or("");
  if (!state.sales.count(saleOpId)) throw EngineError("SALE_NOT_FOUND", std::string(saleOpId));
  if (state.deliveries.bySale.count(saleOpId)) throw EngineError("SALE_ON_DELIVERY", std::string(saleOpId));
  if (const Json* fee = member(*given, "fee"); isGiven(fee)) requireNonNegative(fee, "fee");
  rapidjson::Document record;
  record.CopyFrom(*given, record.GetAllocator());
  record["address"] = jsonString(address, record.GetAllocator());
  return record;
}

// The status fact: `id`, `status`, and `driver` when the command names one.
rapidjson::Document checkedStatus(const State& state, const Json& given, std::string_view idKey) {
  std::string_view id = textMember(given, idKey).value_or("");
  auto it = state.deliveries.byId.find(id);
  if (it == state.deliveries.byId.end()) throw EngineError("DELIVERY_NOT_FOUND", std::string(id));
  if (isFinal(it->second.status)) throw EngineError("DELIVERY_CLOSED", std::string(id));
  std::string_view status = textMember(given, "status").value_or("");
  if (status.empty()) throw EngineError("BAD_DELIVERY");
  std::optional<std::string> driver = driverOf(given);
  if (status == "out" && !driver && !it->second.driver) throw EngineError("DELIVERY_NEEDS_DRIVER");
  rapidjson::Document fact(rapidjson::kObjectType);
  JsonAlloc& a = fact.GetAllocator();
  fact.AddMember("id", jsonString(id, a), a).AddMember("status", jsonString(status, a), a);
  if (driver) fact.AddMember("driver", jsonString(*driver, a), a);
  return fact;
}

// Checked against the state as it is now, so a second delivery with a recorded id or sale fails
// here too.
bool soundDelivery(const State& state, const Json& value) {
  return passesAgain([&] { return checkedDelivery(state, &value); }, value);
}

// Both indexes are filled so lookups by sale and by id agree; a new delivery always starts as
// "preparing", dated by the event.
void recordDelivery(State& state, const Json& value, const AppliedEvent& event) {
  std::string id(jsonText(value["id"]));
  std::string saleOpId(jsonText(value["saleOpId"]));
  state.deliveries.bySale.emplace(saleOpId, id);
  state.deliveries.byId.emplace(id, Delivery{canonicalJson(value), saleOpId, driverOf(value), "preparing",
                                             std::string(event.date)});
}

bool soundStatus(const State& state, const Json& value) {
  return passesAgain([&] { return checkedStatus(state, value, "id"); }, value);
}

// Relies on soundStatus having found the id; a driver is only replaced when the fact names one, so
// an earlier driver stays when a later status omits it.
void recordStatus(State& state, const Json& value, const AppliedEvent&) {
  Delivery& delivery = state.deliveries.byId.find(jsonText(value["id"]))->second;
  delivery.status = jsonText(value["status"]);
  if (auto driver = driverOf(value)) delivery.driver = std::move(driver);
}

constexpr MetaFact kDeliveryFacts[] = {
    {"delivery", soundDelivery, recordDelivery},
    {"deliveryStatus", soundStatus, recordStatus},
};

}  // namespace

std::span<const MetaFact> deliveryFacts() { return kDeliveryFacts; }

// The fact is the checked copy, with the trimmed address, not the command's raw object.
void buildDeliveryOrder(Building& building, const Json& command, Built& out) {
  rapidjson::Document record = checkedDelivery(building.state, member(command, "delivery"));
  out.meta.AddMember("delivery", Json(record, out.meta.GetAllocator()), out.meta.GetAllocator());
}

// Reads the command itself, not a member of it, so the status and driver come from its top level.
void buildDeliveryStatus(Building& building, const Json& command, Built& out) {
  rapidjson::Document fact = checkedStatus(building.state, command, "deliveryId");
  out.meta.AddMember("deliveryStatus", Json(fact, out.meta.GetAllocator()), out.meta.GetAllocator());
}

}  // namespace qv
