// Money control: the building steps of the types that move money outside
// sales and purchases, opening balances, drawer shifts, the undo of a money
// movement, bank-statement matching, the period lock and recurring plans;
// and the queries of the area. Queries return copies.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/building.h"
#include "engine/log/meta.h"

namespace qv {

void buildCapital(Building& building, const Json& command, Built& out);
void buildLockPeriod(Building& building, const Json& command, Built& out);
void buildExpense(Building& building, const Json& command, Built& out);
void buildMoneyTransfer(Building& building, const Json& command, Built& out);
void buildCustomerReceipt(Building& building, const Json& command, Built& out);
void buildOwnerDraw(Building& building, const Json& command, Built& out);
void buildOpening(Building& building, const Json& command, Built& out);
void buildOpenShift(Building& building, const Json& command, Built& out);
void buildCloseShift(Building& building, const Json& command, Built& out);
void buildReverse(Building& building, const Json& command, Built& out);
void buildReconcile(Building& building, const Json& command, Built& out);
void buildRecurringSet(Building& building, const Json& command, Built& out);

// Queries.
std::string lockedThrough(const State& state);  // "" when nothing is locked
// "open", "closed", or "unmanaged" for a drawer that never had a shift.
std::string drawerState(const State& state, std::string_view drawer);
bool isReversed(const State& state, std::string_view opId);
std::vector<std::string> recurringPlans(const State& state);  // records, by plan id
// The statement an event was matched in, or nothing.
std::optional<std::string> reconciledIn(const State& state, std::string_view opId);

struct CostCentre {
  std::string cc;
  int64_t income = 0, costs = 0, profit = 0;
};
// Centres named by events dated from..to (days, both included), highest
// profit first; "BAD_DATE" unless both ends are days.
std::vector<CostCentre> costCenters(const State& state, std::string_view from, std::string_view to);

// The snapshot's `shifts` and `recurring`.
Json shiftRecords(const State& state, JsonAlloc& alloc);
Json recurringRecords(const State& state, JsonAlloc& alloc);

// The facts this area records (engine/areas.cpp lists every area's).
std::span<const MetaFact> moneyFacts();  // the period lock
std::span<const MetaFact> shiftFacts();
std::span<const MetaFact> reverseFacts();
std::span<const MetaFact> reconcileFacts();
std::span<const MetaFact> recurringFacts();
std::span<const MetaFact> costCentreFacts();

}  // namespace qv
