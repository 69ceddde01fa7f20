// Purchasing: buying goods into stock, returning them to the supplier, and
// paying suppliers; the purchase facts and their queries.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/log/building.h"
#include "engine/log/meta.h"

namespace qv {

void buildPurchase(Building& building, const Json& command, Built& out);
void buildPurchaseReturn(Building& building, const Json& command, Built& out);
void buildSupplierPayment(Building& building, const Json& command, Built& out);

// Queries. purchaseInfo is the purchase's facts with the returned counters
// as canonical text; supplierRefUsed the opId of the first purchase from
// that supplier (missing counts as "") with that trimmed reference.
std::optional<std::string> purchaseInfo(const State& state, std::string_view opId);
std::optional<std::string> supplierRefUsed(const State& state, std::string_view supplierId, std::string_view ref);

// opId -> purchase, the `purchases` member of the snapshot.
Json purchaseRecords(const State& state, JsonAlloc& alloc);

// The facts this area records (engine/areas.cpp lists every area's).
std::span<const MetaFact> purchasingFacts();

}  // namespace qv
