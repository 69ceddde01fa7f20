// The queries of restaurant tickets and deliveries: copies as canonical
// text, never views of the state. A ticket's lines are shown as sealed with
// the quantity each holds now, after splits.
#include <set>

#include "engine/base/canonical.h"
#include "engine/customers/customers.h"
#include "engine/customers/ticket_rules.h"

namespace qv {

namespace {

// Rebuilds a ticket in the shape checkedTicket seals, plus status, date and the optional by and
// saleOpId. Each line's stored canonical text is parsed back and its qty overwritten with the
// quantity the line holds now, so a line of 5 that gave 2 to a split shows qty 3. Everything is
// allocated in `a`, so the result lives only as long as that allocator's memory.
Json ticketRecord(const Ticket& ticket, JsonAlloc& a) {
  Json r(rapidjson::kObjectType);
  r.AddMember("id", jsonString(ticket.id, a), a).AddMember("kind", jsonString(ticket.kind, a), a);
  if (ticket.table) r.AddMember("table", jsonString(*ticket.table, a), a);
  Json lines(rapidjson::kArrayType);
  for (const TicketLine& line : ticket.lines) {
    Json parsed;
    parseJson(line.record, parsed, a);
    parsed["qty"] = Json(line.qty);
    lines.PushBack(parsed, a);
  }
  r.AddMember("lines", lines, a)
      .AddMember("status", jsonString(ticket.status, a), a)
      .AddMember("date", jsonString(ticket.date, a), a);
  if (ticket.by) r.AddMember("by", jsonString(*ticket.by, a), a);
  if (ticket.saleOpId) r.AddMember("saleOpId", jsonString(*ticket.saleOpId, a), a);
  return r;
}

}  // namespace

std::vector<std::string> tickets(const State& state) {
  std::vector<std::string> list;
  list.reserve(state.tickets.size());
  rapidjson::Document doc;
  for (const auto& [id, ticket] : state.tickets) {
    // Clearing frees the previous ticket's JSON; this works because that record was already turned
    // into text on the line below before the next round.
    doc.GetAllocator().Clear();
    list.push_back(canonicalJson(ticketRecord(ticket, doc.GetAllocator())));
  }
  return list;
}

std::vector<std::string> busyTables(const State& state) {
  // A set lists each table once, sorted, even when several open tickets share it.
  std::set<std::string, std::less<>> busy;
  // Only open tickets count, so a served ticket without a sale still keeps its table busy.
  for (const auto& [id, ticket] : state.tickets)
    if (ticket.table && !isClosed(ticket)) busy.insert(*ticket.table);
  return {busy.begin(), busy.end()};
}

std::vector<std::string> deliveries(const State& state) {
  std::vector<std::string> list;
  list.reserve(state.deliveries.byId.size());
  for (const auto& [id, delivery] : state.deliveries.byId) {
    rapidjson::Document r;
    parseJson(delivery.record, r, r.GetAllocator());
    JsonAlloc& a = r.GetAllocator();
    // AddMember appends without replacing, so the stored status and date are removed first;
    // otherwise the record would carry each key twice.
    r.RemoveMember("status");
    r.RemoveMember("date");
    r.AddMember("status", jsonString(delivery.status, a), a).AddMember("date", jsonString(delivery.date, a), a);
    // The driver is replaced only when the delivery holds one; otherwise the stored record's
    // driver, if any, stays.
    if (delivery.driver) {
      r.RemoveMember("driver");
      r.AddMember("driver", jsonString(*delivery.driver, a), a);
    }
    list.push_back(canonicalJson(r));
  }
  return list;
}

}  // namespace qv
