/*
 * Checks and records an event's meta members by finding each name's entry among the fact tables of
 * every area. Both functions look names up through factFor, so a member no area lists is skipped
 * by both.
 */
#include "engine/log/meta.h"

#include "engine/log/areas.h"

namespace qv {

namespace {

// Linear scan over all areas; the first entry with the name wins.
const MetaFact* factFor(std::string_view member) {
  for (auto area : factAreas())
    for (const auto& fact : area)
      if (fact.member == member) return &fact;
  return nullptr;
}

}  // namespace

std::string_view malformedMeta(const State& state, const Json& meta, const FactSource& source) {
  for (auto m = meta.MemberBegin(); m != meta.MemberEnd(); ++m) {
    const MetaFact* fact = factFor(jsonText(m->name));
    if (fact && (!fact->sound(state, m->value) || (fact->fitsSource && !fact->fitsSource(state, m->value, source))))
      return fact->member;
  }
  return {};
}

void recordMeta(State& state, const AppliedEvent& event) {
  for (auto m = event.meta.MemberBegin(); m != event.meta.MemberEnd(); ++m)
    if (const MetaFact* fact = factFor(jsonText(m->name))) fact->record(state, m->value, event);
}

}  // namespace qv
