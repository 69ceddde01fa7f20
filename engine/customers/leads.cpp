// Leads ("leadUpsert"): people the shop is talking to, from a first call to
// won or lost. A lead is recorded as the screen sent it (its phone, its next
// step and any other members) with the name trimmed; every upsert replaces
// it whole, so moving a lead to another stage sends the whole record again.
#include <algorithm>

#include "engine/base/canonical.h"
#include "engine/base/text.h"
#include "engine/customers/customers.h"

namespace qv {

namespace {

constexpr std::string_view kStages[] = {"new", "talking", "quoted", "won", "lost"};

bool isStage(std::string_view stage) { return std::find(std::begin(kStages), std::end(kStages), stage) != std::end(kStages); }

rapidjson::Document checkedLead(const Json* given) {
  if (!given || !given->IsObject()) throw EngineError("BAD_LEAD");
  std::string_view id = textMember(*given, "id").value_or("");
  std::string_view name = trimBlanks(textMember(*given, "name").value_or(""));
  if (trimBlanks(id).empty() || name.empty() || !isStage(textMember(*given, "stage").value_or("")))
    throw EngineError("BAD_LEAD");
  if (const Json* value = member(*given, "value"); isGiven(value)) requireNonNegative(value, "value");
  rapidjson::Document record;
  record.CopyFrom(*given, record.GetAllocator());
  record["name"] = jsonString(name, record.GetAllocator());
  return record;
}

bool soundLead(const State&, const Json& value) {
  return passesAgain([&] { return checkedLead(&value); }, value);
}

void recordLead(State& state, const Json& value, const AppliedEvent&) {
  state.leads[std::string(jsonText(value["id"]))] = canonicalJson(value);
}

constexpr MetaFact kLeadFacts[] = {{"lead", soundLead, recordLead}};

}  // namespace

std::span<const MetaFact> leadFacts() { return kLeadFacts; }

void buildLeadUpsert(Building&, const Json& command, Built& out) {
  rapidjson::Document record = checkedLead(member(command, "lead"));
  out.meta.AddMember("lead", Json(record, out.meta.GetAllocator()), out.meta.GetAllocator());
}

}  // namespace qv
