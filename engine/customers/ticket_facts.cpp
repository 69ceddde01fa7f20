// The facts of restaurant tickets as the applying step records them, and
// their checks for events from anywhere: a fact from another device must
// pass the same check its building step made, against the same state, so
// recording never fails and only open tickets ever change.
//
// Splitting copies the source ticket (kind, table, status) under the new
// id with the taken quantities of the taken lines, and the split event's day
// and actor; the source keeps what is left, and lines left with nothing go.
// Merging moves every line of the source to the receiving ticket and cancels
// the source, which frees its table.
#include <algorithm>

#include "engine/base/canonical.h"
#include "engine/customers/customers.h"
#include "engine/customers/ticket_rules.h"

namespace qv {

namespace {

bool hasOnly(const Json& v, size_t members) { return v.IsObject() && v.MemberCount() == members; }

std::string textOf(const Json& fact, std::string_view key) { return std::string(textMember(fact, key).value_or("")); }

std::optional<std::string> actor(const AppliedEvent& event) {
  return event.by.empty() ? std::nullopt : std::optional<std::string>(event.by);
}

bool soundTicket(const State& state, const Json& value) {
  return passesAgain([&] { return checkedTicket(state, &value); }, value);
}

void recordTicket(State& state, const Json& value, const AppliedEvent& event) {
  Ticket ticket{textOf(value, "id"), textOf(value, "kind"), {}, {}, "new", std::string(event.date), actor(event), {}};
  if (value.HasMember("table")) ticket.table = textOf(value, "table");
  for (const auto& line : value["lines"].GetArray())
    ticket.lines.push_back({canonicalJson(line), line["qty"].GetInt64()});
  state.tickets.emplace(ticket.id, std::move(ticket));
}

bool soundStatus(const State& state, const Json& value) {
  return hasOnly(value, 2) && passes([&] {
           auto status = textMember(value, "status");
           if (!status) throw EngineError("TICKET_BACKWARDS");
           requireForward(openTicket(state, textOf(value, "id")), *status);
         });
}

void recordStatus(State& state, const Json& value, const AppliedEvent&) {
  state.tickets.find(jsonText(value["id"]))->second.status = textOf(value, "status");
}

bool soundMove(const State& state, const Json& value) {
  return hasOnly(value, 2) && passes([&] {
           openTicket(state, textOf(value, "id"));
           if (requireTable(member(value, "table")) != textMember(value, "table")) throw EngineError("TICKET_NEEDS_TABLE");
         });
}

void recordMove(State& state, const Json& value, const AppliedEvent&) {
  state.tickets.find(jsonText(value["id"]))->second.table = textOf(value, "table");
}

bool soundSplit(const State& state, const Json& value) {
  return hasOnly(value, 3) && passes([&] {
           requireSplit(state, openTicket(state, textOf(value, "from")), member(value, "newId"), member(value, "take"));
         });
}

void recordSplit(State& state, const Json& value, const AppliedEvent& event) {
  Ticket& source = state.tickets.find(jsonText(value["from"]))->second;
  Ticket split = source;
  split.id = textOf(value, "newId");
  split.date = std::string(event.date);
  split.by = actor(event);
  split.lines.clear();
  for (const auto& take : value["take"].GetArray()) {
    size_t index = size_t(take["index"].GetInt64());
    int64_t qty = take["qty"].GetInt64();
    // Each fact is checked against the state before the event; a forged
    // event that also merges the source away leaves nothing here to take.
    if (index >= source.lines.size() || qty > source.lines[index].qty) continue;
    TicketLine& line = source.lines[index];
    split.lines.push_back({line.record, qty});
    line.qty -= qty;
  }
  std::erase_if(source.lines, [](const TicketLine& line) { return line.qty == 0; });
  state.tickets.emplace(split.id, std::move(split));
}

bool soundMerge(const State& state, const Json& value) {
  return hasOnly(value, 2) && passes([&] {
           const Ticket& source = openTicket(state, textOf(value, "from"));
           auto into = textMember(value, "into");
           if (!into) throw EngineError("BAD_MERGE");
           requireMerge(state, source.id, *into);
         });
}

void recordMerge(State& state, const Json& value, const AppliedEvent&) {
  Ticket& source = state.tickets.find(jsonText(value["from"]))->second;
  Ticket& into = state.tickets.find(jsonText(value["into"]))->second;
  into.lines.insert(into.lines.end(), source.lines.begin(), source.lines.end());
  source.lines.clear();
  source.status = "cancelled";
}

constexpr MetaFact kTicketFacts[] = {
    {"ticket", soundTicket, recordTicket},       {"ticketStatus", soundStatus, recordStatus},
    {"ticketMove", soundMove, recordMove},       {"ticketSplit", soundSplit, recordSplit},
    {"ticketMerge", soundMerge, recordMerge},
};

}  // namespace

std::span<const MetaFact> ticketFacts() { return kTicketFacts; }

}  // namespace qv
