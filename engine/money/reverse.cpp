// The undo of a money movement: a new event whose lines are the target's
// with debit and credit swapped, same accounts, parties and order. Nothing
// is edited; the target stays in the log, marked as reversed once.
//
// The reverse takes its own day, so a target in a locked period can still be
// undone today. Its lines pass the usual checks: undoing capital whose cash
// has been spent is "INSUFFICIENT_FUNDS", and a drawer whose shift is closed
// refuses it.
#include <algorithm>

#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/log/logged_event.h"
#include "engine/log/meta.h"
#include "engine/money/money.h"

namespace qv {

namespace {

constexpr std::string_view kReversible[] = {"ownerDraw",       "expense",       "customerReceipt",
                                            "supplierPayment", "moneyTransfer", "capital"};

bool isReversible(std::string_view type) {
  return std::find(std::begin(kReversible), std::end(kReversible), type) != std::end(kReversible);
}

// A target is reversed at most once, whoever sealed the reverse.
bool soundReverse(const State& state, const Json& v) {
  return v.IsString() && v.GetStringLength() > 0 && !state.reversed.count(jsonText(v));
}

void recordReverse(State& state, const Json& v, const AppliedEvent& event) {
  state.reversed.emplace(jsonText(v), event.opId);
}

constexpr MetaFact kReverseFacts[] = {{"reverses", soundReverse, recordReverse}};

}  // namespace

std::span<const MetaFact> reverseFacts() { return kReverseFacts; }

void buildReverse(Building& building, const Json& command, Built& out) {
  std::string_view target = textMember(command, "targetOpId").value_or("");
  auto event = loggedEvent(building, target);
  if (!event) throw EngineError("TARGET_NOT_FOUND", std::string(target));
  if (!isReversible(event->type)) throw EngineError("NOT_REVERSIBLE", event->type);
  if (building.state.reversed.count(target)) throw EngineError("ALREADY_REVERSED", std::string(target));
  if (trimBlanks(textMember(command, "reason").value_or("")).empty()) throw EngineError("REASON_REQUIRED");
  for (auto& line : event->lines) {
    std::swap(line.debit, line.credit);
    out.lines.push_back(std::move(line));
  }
  out.meta.AddMember("reverses", jsonString(target, out.meta.GetAllocator()), out.meta.GetAllocator());
}

bool isReversed(const State& state, std::string_view opId) { return state.reversed.count(opId) > 0; }

}  // namespace qv
