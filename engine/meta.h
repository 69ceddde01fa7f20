// The facts of an event's `meta`, recorded into the state by the applying
// step. Each kind of fact has one entry: a check (events also arrive from
// other devices and files, so their facts are checked before anything is
// recorded) and a recorder. Members this engine does not know are left alone.
#pragma once

#include <span>
#include <string_view>

#include "engine/event.h"
#include "engine/json.h"
#include "engine/state.h"

namespace qv {

struct MetaFact {
  std::string_view member;
  // Whether a value from anywhere (another device, a file) has the form the
  // recorder relies on: types, sizes, known references.
  bool (*sound)(const State& state, const Json& value);
  void (*record)(State& state, const Json& value, const AppliedEvent& event);
  // For a fact only one member may sign (an approval by the approver whose
  // turn it is): whether `by` may. Absent when anyone may.
  bool (*signable)(const State& state, const Json& value, std::string_view by) = nullptr;
};

// The facts each area records; meta.cpp lists the areas.
std::span<const MetaFact> moneyFacts();  // the period lock
std::span<const MetaFact> shiftFacts();
std::span<const MetaFact> reverseFacts();
std::span<const MetaFact> reconcileFacts();
std::span<const MetaFact> recurringFacts();
std::span<const MetaFact> costCentreFacts();
std::span<const MetaFact> catalogueFacts();
std::span<const MetaFact> salesFacts();
std::span<const MetaFact> purchasingFacts();
std::span<const MetaFact> approvalFacts();
std::span<const MetaFact> staffFacts();
std::span<const MetaFact> assetFacts();
std::span<const MetaFact> customerFacts();  // tickets, deliveries, customers, leads, quotes, notes, devices

// The name of the first malformed member, or of one its signer `by` may not
// sign, or empty when all are sound.
std::string_view malformedMeta(const State& state, const Json& meta, std::string_view by);
void recordMeta(State& state, const AppliedEvent& event);

}  // namespace qv
