/*
 * Matches each member of an event's meta to a table entry pairing a check with a recorder.
 * malformedMeta returns the name of the first known member whose value fails its check, or empty;
 * recordMeta runs the recorder of every known member without checking, so its input should first
 * pass malformedMeta. Unknown members are skipped by both.
 */
#include "engine/meta.h"

#include <utility>

#include "engine/primitives.h"

namespace qv {

namespace {

struct MetaFact {
  std::string_view member;
  bool (*sound)(const Json& value);
  void (*record)(State& state, const Json& value);
};

bool isDayText(const Json& v) { return v.IsString() && isDay(jsonText(v)); }

// One entry: "lockThrough", a day text copied whole into lockedThrough.
constexpr MetaFact kFacts[] = {
    {"lockThrough", isDayText, [](State& s, const Json& v) { s.lockedThrough = std::string(jsonText(v)); }},
};

// Linear scan of the table; the first entry with that name wins.
const MetaFact* factFor(std::string_view member) {
  for (const auto& fact : kFacts)
    if (fact.member == member) return &fact;
  return nullptr;
}

}  // namespace

std::string_view malformedMeta(const Json& meta) {
  for (auto m = meta.MemberBegin(); m != meta.MemberEnd(); ++m)
    if (const MetaFact* fact = factFor(jsonText(m->name)); fact && !fact->sound(m->value)) return fact->member;
  return {};
}

void recordMeta(State& state, const Json& meta) {
  for (auto m = meta.MemberBegin(); m != meta.MemberEnd(); ++m)
    if (const MetaFact* fact = factFor(jsonText(m->name))) fact->record(state, m->value);
}

}  // namespace qv
