// The shop's working records as the state keeps them: restaurant tickets,
// deliveries, customer and lead records, quotes, notes and devices. None of
// them touches the books; they only record facts.
//
// Invariants (the facts' checks keep them for events from anywhere): a
// ticket's lines all hold qty > 0, and only an open ticket (no sale, not
// cancelled) is ever changed; a sale has at most one delivery; a quote is
// used by at most one sale. Records that keep "any other members" a screen
// sent hold them as canonical text, exactly as sealed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct TicketLine {
  std::string record;  // canonical text of the line as sealed (its own qty included)
  int64_t qty = 0;     // what the ticket holds now, after splits
};

struct Ticket {
  std::string id, kind;
  std::optional<std::string> table;
  std::vector<TicketLine> lines;
  std::string status;  // "new", "cooking", "ready", "served" or "cancelled"
  std::string date;
  std::optional<std::string> by, saleOpId;
};

struct Delivery {
  std::string record;  // canonical text as sealed
  std::string saleOpId;
  std::optional<std::string> driver;  // the latest named, trimmed
  std::string status;                 // "preparing", "out", "delivered", "returned" ...
  std::string date;
};

// Deliveries by id, and the sales that have one.
struct DeliveryBook {
  std::map<std::string, Delivery, std::less<>> byId;
  std::map<std::string, std::string, std::less<>> bySale;  // sale opId -> delivery id
};

struct Quote {
  std::string record;  // the quote's facts, canonical text
  std::string validUntil;
  bool used = false;
};

struct Note {
  std::string text, date;
  std::optional<std::string> by;
};

struct Device {
  std::string name, since;
};

}  // namespace qv
