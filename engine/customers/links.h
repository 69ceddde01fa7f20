// What a sale reads of the restaurant tickets and the price quotes it links
// to, and what applying it does to them. The tickets and quotes area keeps
// its own collections; the sale sees only these few fields of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/state/state.h"

namespace qv {

struct TicketLink {
  bool closed = false;  // has a sale, or is cancelled
};
std::optional<TicketLink> ticketFor(const State& state, std::string_view ticketId);

struct QuoteLink {
  std::string validUntil;
  bool used = false;
};
std::optional<QuoteLink> quoteFor(const State& state, std::string_view quoteOpId);

// Applying a sale: the ticket gets the sale and the status "served"; the
// quote is used. Both are only called for links that were found.
void settleTicket(State& state, std::string_view ticketId, std::string_view saleOpId);
void useQuote(State& state, std::string_view quoteOpId);

}  // namespace qv
