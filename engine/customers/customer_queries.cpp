// The queries of customers, leads, quotes, notes and devices, and their
// form in the snapshot. Every query hands out copies as canonical text.
#include "engine/base/canonical.h"
#include "engine/customers/customers.h"

namespace qv {

namespace {

// Walks the map in key order, so the list comes out sorted by id; each entry is a copy of the
// stored canonical text, and the key is dropped because the customer and lead records carry their
// own "id".
std::vector<std::string> recordsOf(const std::map<std::string, std::string, std::less<>>& records) {
  std::vector<std::string> list;
  list.reserve(records.size());
  for (const auto& [id, record] : records) list.push_back(record);
  return list;
}

// The collection as one object by key, each value written by `write`.
template <typename Map, typename Write>
Json keyed(const Map& map, JsonAlloc& a, Write write) {
  // Members are added in the map's key order, and `write` must build each value in `a` so it lives
  // as long as the returned object.
  Json all(rapidjson::kObjectType);
  for (const auto& [key, value] : map) all.AddMember(jsonString(key, a), write(value), a);
  return all;
}

// Stored records are canonical text; parsing them back lets the snapshot embed each one as an
// object rather than as a quoted string.
Json parsed(const std::string& record, JsonAlloc& a) {
  Json value;
  parseJson(record, value, a);
  return value;
}

// Only the name and the joining day: the snapshot uses the id as the member name, and devices()
// adds it as "id" itself.
Json deviceRecord(const Device& device, JsonAlloc& a) {
  Json r(rapidjson::kObjectType);
  r.AddMember("name", jsonString(device.name, a), a).AddMember("since", jsonString(device.since, a), a);
  return r;
}

}  // namespace

// Hands out a copy of the stored text; an unknown id gives nullopt, not an error.
std::optional<std::string> customer(const State& state, std::string_view id) {
  auto it = state.customerInfo.find(id);
  return it == state.customerInfo.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::vector<std::string> customers(const State& state) { return recordsOf(state.customerInfo); }

std::vector<std::string> leads(const State& state) { return recordsOf(state.leads); }

// The "used" flag is kept beside the stored record, not in it, so each call parses the record into
// its own document, adds the flag and writes it out canonically again.
std::optional<std::string> quoteInfo(const State& state, std::string_view opId) {
  auto it = state.quotes.find(opId);
  if (it == state.quotes.end()) return std::nullopt;
  rapidjson::Document quote;
  parseJson(it->second.record, quote, quote.GetAllocator());
  quote.AddMember("used", Json(it->second.used), quote.GetAllocator());
  return canonicalJson(quote);
}

// A note without an author has no "by" member at all; an operation with no notes, or an unknown
// one, gives the text of an empty list.
std::string notesOn(const State& state, std::string_view opId) {
  rapidjson::Document list(rapidjson::kArrayType);
  JsonAlloc& a = list.GetAllocator();
  if (auto it = state.notes.find(opId); it != state.notes.end())
    for (const Note& note : it->second) {
      Json n(rapidjson::kObjectType);
      n.AddMember("text", jsonString(note.text, a), a);
      if (note.by) n.AddMember("by", jsonString(*note.by, a), a);
      n.AddMember("date", jsonString(note.date, a), a);
      list.PushBack(n, a);
    }
  return canonicalJson(list);
}

// One document's allocator serves every record in the loop; each record is turned into text before
// the function returns and the allocator is freed.
std::vector<std::string> devices(const State& state) {
  std::vector<std::string> list;
  rapidjson::Document doc;
  for (const auto& [id, device] : state.devices) {
    Json r = deviceRecord(device, doc.GetAllocator());
    r.AddMember("id", jsonString(id, doc.GetAllocator()), doc.GetAllocator());
    list.push_back(canonicalJson(r));
  }
  return list;
}

// The snapshot keeps only each quote's "validUntil" and "used", not its whole stored record.
Json quoteRecords(const State& state, JsonAlloc& a) {
  return keyed(state.quotes, a, [&](const Quote& quote) {
    Json r(rapidjson::kObjectType);
    r.AddMember("validUntil", jsonString(quote.validUntil, a), a).AddMember("used", Json(quote.used), a);
    return r;
  });
}

// Both collections are stored as canonical text, so each value is parsed back into an object here.
Json customerRecords(const State& state, JsonAlloc& a) {
  return keyed(state.customerInfo, a, [&](const std::string& record) { return parsed(record, a); });
}

Json leadRecords(const State& state, JsonAlloc& a) {
  return keyed(state.leads, a, [&](const std::string& record) { return parsed(record, a); });
}

Json deviceRecords(const State& state, JsonAlloc& a) {
  return keyed(state.devices, a, [&](const Device& device) { return deviceRecord(device, a); });
}

}  // namespace qv
