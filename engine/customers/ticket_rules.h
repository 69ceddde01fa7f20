// The checks of restaurant tickets, shared by the building steps and by the
// checks of ticket facts that arrive from other devices. Internal to the
// tickets area; other areas use customers.h.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/json.h"
#include "engine/state/state.h"

namespace qv {

// A ticket record as "ticketOpen" seals it: `id`, `kind`, `table` (trimmed,
// when given), copies of the lines; or the refusing code raised.
rapidjson::Document checkedTicket(const State& state, const Json* given);

// The ticket, or "TICKET_NOT_FOUND"; a settled or cancelled one,
// "TICKET_CLOSED".
const Ticket& openTicket(const State& state, std::string_view id);
bool isClosed(const Ticket& ticket);

// "TICKET_BACKWARDS" unless `status` is "cancelled" or strictly later in
// new, cooking, ready, served than the ticket's.
void requireForward(const Ticket& ticket, std::string_view status);

// The trimmed table, or "TICKET_NEEDS_TABLE".
std::string_view requireTable(const Json* table);

// A split of `take` (each `index` and `qty`) into the new ticket `newId`:
// "BAD_TICKET" or "BAD_SPLIT" when it does not fit the source.
void requireSplit(const State& state, const Ticket& source, const Json* newId, const Json* take);

// "BAD_MERGE" unless `into` is another open ticket.
void requireMerge(const State& state, std::string_view from, std::string_view into);

}  // namespace qv
