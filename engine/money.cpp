// Money movements and period control.
//
// "capital": the owner puts money into a money account (Dr account,
// Cr EQUITY). "lockPeriod": no command may be dated on or before the locked
// day; a lock never moves backwards, so locked periods keep their balances.
#include "engine/money.h"

#include "engine/accounts.h"
#include "engine/meta.h"
#include "engine/primitives.h"

namespace qv {

void buildCapital(Building&, const Json& command, Built& out) {
  std::string_view account = requireMoneyAccount(member(command, "account"));
  int64_t amount = requirePositive(member(command, "amount"), "amount");
  out.debit(std::string(account), amount);
  out.credit("EQUITY", amount);
}

void buildLockPeriod(Building& building, const Json& command, Built& out) {
  auto through = textMember(command, "through");
  if (!through || !isDay(*through)) throw EngineError("BAD_DATE");
  if (*through < building.state.lockedThrough) throw EngineError("CANNOT_UNLOCK");
  out.meta.AddMember("lockThrough", Json(through->data(), rapidjson::SizeType(through->size()), out.meta.GetAllocator()),
                     out.meta.GetAllocator());
}

namespace {

constexpr MetaFact kMoneyFacts[] = {
    {"lockThrough", [](const State&, const Json& v) { return v.IsString() && isDay(jsonText(v)); },
     [](State& s, const Json& v, const AppliedEvent&) { s.lockedThrough = std::string(jsonText(v)); }},
};

}  // namespace

std::span<const MetaFact> moneyFacts() { return kMoneyFacts; }

}  // namespace qv
