// Recurring plans: a monthly or weekly expense or credit invoice that the
// screens offer to record when due. The ledger keeps only the plans; which
// period a plan was last recorded for is the device's own business.
//
// A plan is replaced whole by every save, so switching one off is saving it
// with `active` false. Members the engine does not read are kept as given.
#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/log/meta.h"
#include "engine/money/money.h"

namespace qv {

namespace {

bool isWhole(const Json* v) { return v && v->IsInt64() && isSafeInteger(v->GetInt64()); }

bool hasText(const Json& plan, std::string_view key) { return !trimBlanks(textMember(plan, key).value_or("")).empty(); }

// The checks of a plan, in the order that decides the code of one with
// several faults.
void checkPlan(const Json& plan) {
  auto kind = textMember(plan, "kind");
  auto every = textMember(plan, "every");
  const Json* day = member(plan, "day");
  bool monthly = every == "month", weekly = every == "week";
  if (!hasText(plan, "id") || !hasText(plan, "name") || (kind != "expense" && kind != "sale") ||
      (!monthly && !weekly) || !isWhole(day) || day->GetInt64() < 1 || day->GetInt64() > (monthly ? 28 : 7))
    throw EngineError("BAD_RECURRING");
  requirePositive(member(plan, "amount"), "amount");
  if (kind == "expense" && !hasText(plan, "category")) throw EngineError("NO_CATEGORY");
  if (kind == "sale" && !hasText(plan, "customerId")) throw EngineError("UNPAID_NO_CUSTOMER");
}

// A plan from anywhere passes the same checks and is in the form a save
// records: the name trimmed, `active` a flag.
bool soundPlan(const State&, const Json& plan) {
  if (!plan.IsObject() || !passes([&] { checkPlan(plan); })) return false;
  const Json* active = member(plan, "active");
  auto name = textMember(plan, "name");
  return active && active->IsBool() && trimBlanks(*name) == *name;
}

void recordPlan(State& state, const Json& plan, const AppliedEvent&) {
  state.recurring[std::string(jsonText(plan["id"]))] = canonicalJson(plan);
}

constexpr MetaFact kRecurringFacts[] = {{"recurring", soundPlan, recordPlan}};

}  // namespace

std::span<const MetaFact> recurringFacts() { return kRecurringFacts; }

void buildRecurringSet(Building&, const Json& command, Built& out) {
  const Json* given = member(command, "plan");
  if (!given || !given->IsObject()) throw EngineError("BAD_RECURRING");
  checkPlan(*given);
  JsonAlloc& a = out.meta.GetAllocator();
  Json plan(*given, a);
  plan["name"] = jsonString(trimBlanks(jsonText((*given)["name"])), a);
  const Json* active = member(*given, "active");
  bool on = !(active && active->IsFalse());
  if (plan.HasMember("active"))
    plan["active"] = Json(on);
  else
    plan.AddMember("active", Json(on), a);
  out.meta.AddMember("recurring", plan, a);
}

std::vector<std::string> recurringPlans(const State& state) {
  std::vector<std::string> plans;
  for (const auto& [id, record] : state.recurring) plans.push_back(record);
  return plans;
}

Json recurringRecords(const State& state, JsonAlloc& alloc) {
  Json all(rapidjson::kObjectType);
  for (const auto& [id, record] : state.recurring) {
    Json plan;
    parseJson(record, plan, alloc);
    all.AddMember(jsonString(id, alloc), plan, alloc);
  }
  return all;
}

}  // namespace qv
