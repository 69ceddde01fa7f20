// Capital and the period lock.
//
// "capital": the owner puts money into a money account (Dr account,
// Cr EQUITY). "lockPeriod": no command may be dated on or before the locked
// day; a lock never moves backwards, so locked periods keep their balances.
// Nor may it reach past its own day: a lock through a later day would stop
// the shop from selling until then.
#include "engine/money/money.h"

#include "engine/base/primitives.h"
#include "engine/books/accounts.h"
#include "engine/log/meta.h"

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
  if (*through > textMember(command, "date").value_or("")) throw EngineError("BAD_DATE", "lock after its own day");
  if (*through < building.state.lockedThrough) throw EngineError("CANNOT_UNLOCK");
  out.meta.AddMember("lockThrough", jsonString(*through, out.meta.GetAllocator()), out.meta.GetAllocator());
}

std::string lockedThrough(const State& state) { return state.lockedThrough; }

namespace {

// A lock never moves backwards, whoever sealed it.
bool soundLock(const State& state, const Json& v) {
  return v.IsString() && isDay(jsonText(v)) && jsonText(v) >= std::string_view(state.lockedThrough);
}

constexpr MetaFact kMoneyFacts[] = {
    {"lockThrough", soundLock,
     [](State& s, const Json& v, const AppliedEvent&) { s.lockedThrough = std::string(jsonText(v)); }},
};

}  // namespace

std::span<const MetaFact> moneyFacts() { return kMoneyFacts; }

}  // namespace qv
