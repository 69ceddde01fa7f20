// The facts of an event's `meta`, recorded into the state by the applying
// step. Each kind of fact has one entry: a check (events also arrive from
// other devices and files, so their facts are checked before anything is
// recorded) and a recorder. Members this engine does not know are left alone.
#pragma once

#include <span>
#include <string_view>

#include "engine/base/json.h"
#include "engine/log/event.h"
#include "engine/state/state.h"

namespace qv {

// The event a fact came in: its day and who signed it ("" for no one).
struct FactSource {
  std::string_view date;
  std::string_view by;
};

struct MetaFact {
  std::string_view member;
  // Whether a value from anywhere (another device, a file) has the form the
  // recorder relies on: types, sizes, known references.
  bool (*sound)(const State& state, const Json& value);
  void (*record)(State& state, const Json& value, const AppliedEvent& event);
  // For a fact that also depends on its event, checked after `sound`: an
  // approval only the approver whose turn it is may sign, a quote used only
  // while it is valid. Absent when the value alone decides.
  bool (*fitsSource)(const State& state, const Json& value, const FactSource& source) = nullptr;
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

// The name of the first malformed member, or of one that does not fit the
// event it came in, or empty when all are sound.
std::string_view malformedMeta(const State& state, const Json& meta, const FactSource& source);
void recordMeta(State& state, const AppliedEvent& event);

}  // namespace qv
