// The shop's working records: restaurant tickets, deliveries, customers,
// leads, quotes, notes and devices. Building steps, the facts they record,
// and the queries of the area; queries return copies as canonical JSON text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/primitives.h"
#include "engine/log/building.h"
#include "engine/log/meta.h"

namespace qv {

void buildTicketOpen(Building& building, const Json& command, Built& out);
void buildTicketStatus(Building& building, const Json& command, Built& out);
void buildTicketMove(Building& building, const Json& command, Built& out);
void buildTicketSplit(Building& building, const Json& command, Built& out);
void buildTicketMerge(Building& building, const Json& command, Built& out);
void buildDeliveryOrder(Building& building, const Json& command, Built& out);
void buildDeliveryStatus(Building& building, const Json& command, Built& out);
void buildCustomerUpsert(Building& building, const Json& command, Built& out);
void buildLeadUpsert(Building& building, const Json& command, Built& out);
void buildQuote(Building& building, const Json& command, Built& out);
void buildNote(Building& building, const Json& command, Built& out);
void buildDeviceJoin(Building& building, const Json& command, Built& out);

// Queries.
std::vector<std::string> tickets(const State& state);     // by id, with their lines
std::vector<std::string> busyTables(const State& state);  // sorted
std::vector<std::string> deliveries(const State& state);  // by id
std::optional<std::string> customer(const State& state, std::string_view id);
std::vector<std::string> customers(const State& state);  // records by id
std::vector<std::string> leads(const State& state);      // by id
std::optional<std::string> quoteInfo(const State& state, std::string_view opId);
std::string notesOn(const State& state, std::string_view opId);  // a list, [] when none
std::vector<std::string> devices(const State& state);            // by id

// The snapshot's `quotes`, `customerInfo`, `leads` and `devices`.
Json quoteRecords(const State& state, JsonAlloc& alloc);
Json customerRecords(const State& state, JsonAlloc& alloc);
Json leadRecords(const State& state, JsonAlloc& alloc);
Json deviceRecords(const State& state, JsonAlloc& alloc);

// The facts of each file of the area; customers.cpp joins them.
std::span<const MetaFact> ticketFacts();
std::span<const MetaFact> deliveryFacts();
std::span<const MetaFact> leadFacts();
std::span<const MetaFact> quoteFacts();
std::span<const MetaFact> noteFacts();
std::span<const MetaFact> deviceFacts();

// The facts this area records (engine/areas.cpp lists every area's).
std::span<const MetaFact> customerFacts();  // tickets, deliveries, leads, quotes, notes, devices too

}  // namespace qv
