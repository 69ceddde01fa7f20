// Customer records ("customerUpsert"), and the facts of the whole area of
// working records joined in one list.
//
// A customer's record holds only the details: every upsert replaces it
// whole, so members not sent are dropped. Balances live on AR by party, so
// any customer id used on a sale has a balance with or without a record.
#include "engine/customers/customers.h"

#include "engine/base/canonical.h"
#include "engine/base/text.h"

namespace qv {

namespace {

rapidjson::Document checkedCustomer(const Json* given) {
  std::string_view id = given ? trimBlanks(textMember(*given, "id").value_or("")) : std::string_view();
  if (id.empty()) throw EngineError("BAD_CUSTOMER");
  std::string_view name = trimBlanks(textMember(*given, "name").value_or(""));
  const Json* wholesale = member(*given, "wholesale");
  rapidjson::Document record(rapidjson::kObjectType);
  JsonAlloc& a = record.GetAllocator();
  record.AddMember("id", jsonString(id, a), a);
  if (!name.empty()) record.AddMember("name", jsonString(name, a), a);
  if (wholesale && wholesale->IsTrue()) record.AddMember("wholesale", Json(true), a);
  return record;
}

bool soundCustomer(const State&, const Json& value) {
  return passesAgain([&] { return checkedCustomer(&value); }, value);
}

void recordCustomer(State& state, const Json& value, const AppliedEvent&) {
  state.customerInfo[std::string(jsonText(value["id"]))] = canonicalJson(value);
}

constexpr MetaFact kCustomerFacts[] = {{"customer", soundCustomer, recordCustomer}};

}  // namespace

std::span<const MetaFact> customerFacts() {
  static const std::vector<MetaFact> all = [] {
    std::vector<MetaFact> facts(std::begin(kCustomerFacts), std::end(kCustomerFacts));
    for (auto area : {ticketFacts(), deliveryFacts(), leadFacts(), quoteFacts(), noteFacts(), deviceFacts()})
      facts.insert(facts.end(), area.begin(), area.end());
    return facts;
  }();
  return all;
}

void buildCustomerUpsert(Building&, const Json& command, Built& out) {
  rapidjson::Document record = checkedCustomer(member(command, "customer"));
  out.meta.AddMember("customer", Json(record, out.meta.GetAllocator()), out.meta.GetAllocator());
}

}  // namespace qv
