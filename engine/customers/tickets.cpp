// Restaurant tickets: orders sent to the kitchen, moved between tables,
// split and merged, and settled by a sale. The building steps and the
// checks they share with the ticket facts that arrive from other devices.
//
// A ticket moves forward only: new, cooking, ready, served, steps may be
// skipped, and "cancelled" is allowed from any open state. A ticket with a
// sale or cancelled is closed for good; a "served" ticket without a sale is
// still open and keeps its table busy. A split must leave something behind:
// taking every line whole would only rename the ticket.
#include <algorithm>
#include <unordered_set>

#include "engine/base/text.h"
#include "engine/catalogue/catalogue.h"
#include "engine/customers/customers.h"
#include "engine/customers/ticket_rules.h"
#include "engine/sales/pricing.h"

namespace qv {

namespace {

// Only "dine" needs a table; the other kinds may carry one when given.
constexpr std::string_view kKinds[] = {"dine", "take", "delivery"};
constexpr std::string_view kForward[] = {"new", "cooking", "ready", "served"};

bool isKind(std::string_view kind) { return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds); }

// Position in the forward order; an unknown status counts as the earliest.
int rank(std::string_view status) {
  // An unknown status ranks -1, so any known status is later than it, and an unknown target is
  // never later than anything.
  for (int i = 0; i < int(std::size(kForward)); ++i)
    if (kForward[i] == status) return i;
  return -1;
}

// The id is taken as given, untrimmed; since an empty id is refused, no ticket ever has the id "".
bool isNewId(const State& state, const Json* id) {
  return id && id->IsString() && id->GetStringLength() > 0 && !state.tickets.count(jsonText(*id));
}

// The line's mods go to addOnsOf with the product's record parsed into a local document, or with
// null when the sku has no entry in state.products. The line itself is stored unchanged by the
// caller.
void requireLine(const State& state, const Json& line) {
  std::string_view sku = textMember(line, "sku").value_or("");
  requireKnownProduct(state, sku);
  if (sku.empty()) throw EngineError("BAD_TICKET");
  requirePositive(member(line, "qty"), "qty");
  rapidjson::Document record;
  const Json* product = nullptr;
  if (auto it = state.products.find(sku); it != state.products.end()) {
    parseJson(it->second.record, record, record.GetAllocator());
    product = &record;
  }
  addOnsOf(sku, product, member(line, "mods"));
}

// A change of one ticket: its id and the one member that changes.
void addChange(Built& out, const char* fact, std::string_view id, const char* key, std::string_view value) {
  JsonAlloc& a = out.meta.GetAllocator();
  Json change(rapidjson::kObjectType);
  change.AddMember("id", jsonString(id, a), a).AddMember(rapidjson::StringRef(key), jsonString(value, a), a);
  out.meta.AddMember(rapidjson::StringRef(fact), change, a);
}

// A missing ticketId becomes "", which no ticket can hold, so openTicket reports TICKET_NOT_FOUND.
std::string_view ticketIdOf(const Json& command) { return textMember(command, "ticketId").value_or(""); }

}  // namespace

rapidjson::Document checkedTicket(const State& state, const Json* given) {
  if (!given || !given->IsObject()) throw EngineError("BAD_TICKET");
  const Json* id = member(*given, "id");
  const Json* lines = member(*given, "lines");
  std::string_view kind = textMember(*given, "kind").value_or("");
  // Every shape problem is refused here, before any line is looked at.
  if (!isNewId(state, id) || !lines || !lines->IsArray() || lines->Empty() || !isKind(kind))
    throw EngineError("BAD_TICKET");
  std::string_view table = trimBlanks(textMember(*given, "table").value_or(""));
  if (kind == "dine" && table.empty()) throw EngineError("TICKET_NEEDS_TABLE");
  // All lines are checked before anything is built; the first bad line raises its code and nothing
  // is returned.
  for (const auto& line : lines->GetArray()) requireLine(state, line);

  rapidjson::Document record(rapidjson::kObjectType);
  JsonAlloc& a = record.GetAllocator();
  // The id is copied exactly as given and the table only when it is non-empty after trimming, so a
  // blank table on a take or delivery ticket is dropped.
  record.AddMember("id", Json(*id, a), a).AddMember("kind", jsonString(kind, a), a);
  if (!table.empty()) record.AddMember("table", jsonString(table, a), a);
  record.AddMember("lines", Json(*lines, a), a);
  return record;
}

// A ticket is closed once it has a sale or is cancelled; "served" alone leaves it open.
bool isClosed(const Ticket& ticket) { return ticket.saleOpId || ticket.status == "cancelled"; }

const Ticket& openTicket(const State& state, std::string_view id) {
  auto it = state.tickets.find(id);
  if (it == state.tickets.end()) throw EngineError("TICKET_NOT_FOUND", std::string(id));
  if (isClosed(it->second)) throw EngineError("TICKET_CLOSED", std::string(id));
  return it->second;
}

void requireForward(const Ticket& ticket, std::string_view status) {
  // A ticket at "ready" (rank 2) may go to "served" (3) but not to "cooking" (1) or "ready" again;
  // "cancelled" skips the ranking entirely. A missing status arrives as "", ranks -1 and is
  // refused.
  if (status != "cancelled" && rank(status) <= rank(ticket.status)) throw EngineError("TICKET_BACKWARDS");
}

std::string_view requireTable(const Json* table) {
  // The result views the JSON string's own text, so it is valid only as long as `table` is.
  std::string_view trimmed = trimBlanks(table && table->IsString() ? jsonText(*table) : "");
  if (trimmed.empty()) throw EngineError("TICKET_NEEDS_TABLE");
  return trimmed;
}

void requireSplit(const State& state, const Ticket& source, const Json* newId, const Json* take) {
  // With source lines holding 2 and 1, taking 1 of index 0 passes. Taking 2 of index 0 and 1 of
  // index 1 takes both lines whole and is refused below. A repeated index fails the set insert. An
  // index outside the lines, or a qty above what the line holds, is refused as BAD_SPLIT.
  if (!isNewId(state, newId) || !take || !take->IsArray() || take->Empty()) throw EngineError("BAD_TICKET");
  std::unordered_set<int64_t> taken;
  bool wholeLines = true;
  for (const auto& t : take->GetArray()) {
    int64_t qty = requirePositive(member(t, "qty"), "qty");
    const Json* index = member(t, "index");
    if (!index || !index->IsInt64() || index->GetInt64() < 0 || uint64_t(index->GetInt64()) >= source.lines.size() ||
        !taken.insert(index->GetInt64()).second)
      throw EngineError("BAD_SPLIT");
    int64_t holds = source.lines[size_t(index->GetInt64())].qty;
    if (qty > holds) throw EngineError("BAD_SPLIT");
    wholeLines &= qty == holds;
  }
  // Taking one line whole is allowed as long as some other line, or part of a line, stays behind.
  if (wholeLines && taken.size() == source.lines.size()) throw EngineError("BAD_SPLIT");
}

void requireMerge(const State& state, std::string_view from, std::string_view into) {
  auto it = state.tickets.find(into);
  // An empty `into` finds no ticket and is refused like an unknown one.
  if (into == from || it == state.tickets.end() || isClosed(it->second)) throw EngineError("BAD_MERGE");
}

void buildTicketOpen(Building& building, const Json& command, Built& out) {
  rapidjson::Document record = checkedTicket(building.state, member(command, "ticket"));
  // The sealed record is copied into meta's allocator because `record` and its memory end with
  // this function.
  out.meta.AddMember("ticket", Json(record, out.meta.GetAllocator()), out.meta.GetAllocator());
}

void buildTicketStatus(Building& building, const Json& command, Built& out) {
  const Ticket& ticket = openTicket(building.state, ticketIdOf(command));
  std::string_view status = textMember(command, "status").value_or("");
  requireForward(ticket, status);
  addChange(out, "ticketStatus", ticket.id, "status", status);
}

void buildTicketMove(Building& building, const Json& command, Built& out) {
  const Ticket& ticket = openTicket(building.state, ticketIdOf(command));
  addChange(out, "ticketMove", ticket.id, "table", requireTable(member(command, "table")));
}

void buildTicketSplit(Building& building, const Json& command, Built& out) {
  const Ticket& source = openTicket(building.state, ticketIdOf(command));
  const Json* newId = member(command, "newId");
  const Json* take = member(command, "take");
  // The split is checked against the state before anything is added to `out`, so a refused split
  // leaves the built facts as they were.
  requireSplit(building.state, source, newId, take);
  JsonAlloc& a = out.meta.GetAllocator();
  Json fact(rapidjson::kObjectType);
  fact.AddMember("from", jsonString(source.id, a), a)
      .AddMember("newId", Json(*newId, a), a)
      .AddMember("take", Json(*take, a), a);
  out.meta.AddMember("ticketSplit", fact, a);
}

void buildTicketMerge(Building& building, const Json& command, Built& out) {
  const Ticket& source = openTicket(building.state, ticketIdOf(command));
  std::string_view into = textMember(command, "into").value_or("");
  // The fact names the stored ticket's id, not the command's text, for the source.
  requireMerge(building.state, source.id, into);
  JsonAlloc& a = out.meta.GetAllocator();
  Json fact(rapidjson::kObjectType);
  fact.AddMember("from", jsonString(source.id, a), a).AddMember("into", jsonString(into, a), a);
  out.meta.AddMember("ticketMerge", fact, a);
}

}  // namespace qv
