// Links of a sale to the restaurant ticket it settles and the quote it
// fulfils, read from and applied to the tickets and quotes of the state.
// sound() of a sale's facts refuses any link these lookups do not find (or
// find closed or used), so the two changers are only reached with a link
// they can apply.
#include "engine/customers/links.h"

#include "engine/customers/ticket_rules.h"

namespace qv {

std::optional<TicketLink> ticketFor(const State& state, std::string_view ticketId) {
  auto it = state.tickets.find(ticketId);
  if (it == state.tickets.end()) return std::nullopt;
  return TicketLink{isClosed(it->second)};
}

std::optional<QuoteLink> quoteFor(const State& state, std::string_view quoteOpId) {
  auto it = state.quotes.find(quoteOpId);
  if (it == state.quotes.end()) return std::nullopt;
  return QuoteLink{it->second.validUntil, it->second.used};
}

void settleTicket(State& state, std::string_view ticketId, std::string_view saleOpId) {
  Ticket& ticket = state.tickets.find(ticketId)->second;
  ticket.saleOpId = std::string(saleOpId);
  ticket.status = "served";
}

void useQuote(State& state, std::string_view quoteOpId) { state.quotes.find(quoteOpId)->second.used = true; }

}  // namespace qv
