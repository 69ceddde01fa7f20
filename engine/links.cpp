// Links of a sale to tickets and quotes. The state holds no tickets or quotes
// yet, so nothing is found and nothing is changed; sound() of a sale's facts
// refuses any link these lookups do not find, so the two changers are never
// reached with a link they could not apply.
#include "engine/links.h"

namespace qv {

std::optional<TicketLink> ticketFor(const State&, std::string_view) { return std::nullopt; }

std::optional<QuoteLink> quoteFor(const State&, std::string_view) { return std::nullopt; }

void settleTicket(State&, std::string_view, std::string_view) {}

void useQuote(State&, std::string_view) {}

}  // namespace qv
