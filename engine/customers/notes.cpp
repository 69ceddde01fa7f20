// Notes ("note"): a short text attached to any event of the log, by the
// event's opId.
//
// The text is trimmed and cut to its first 1000 characters as the page
// counts them (UTF-16 units), never inside a character: an emoji or an
// Arabic letter at the cut is left out whole, and the cut is trimmed again
// so a kept note passes its own check unchanged. The target is looked up in
// the log when the note is made; a note from elsewhere is held to its form,
// since recording it follows no reference.
#include "engine/base/text.h"
#include "engine/customers/customers.h"
#include "engine/log/ledger.h"

namespace qv {

namespace {

constexpr size_t kMaxNoteUnits = 1000;

bool soundNote(const State&, const Json& value) {
  if (!value.IsObject() || value.MemberCount() != 2) return false;
  auto target = textMember(value, "target");
  auto text = textMember(value, "text");
  return target && !target->empty() && text && !text->empty() && keptText(*text, kMaxNoteUnits) == *text;
}

void recordNote(State& state, const Json& value, const AppliedEvent& event) {
  Note note{std::string(jsonText(value["text"])), std::string(event.date), {}};
  if (!event.by.empty()) note.by = std::string(event.by);
  state.notes[std::string(jsonText(value["target"]))].push_back(std::move(note));
}

constexpr MetaFact kNoteFacts[] = {{"note", soundNote, recordNote}};

}  // namespace

std::span<const MetaFact> noteFacts() { return kNoteFacts; }

void buildNote(Building& building, const Json& command, Built& out) {
  auto target = textMember(command, "target");
  std::string_view text = keptText(textMember(command, "text").value_or(""), kMaxNoteUnits);
  if (!target || !building.log || !building.log->eventOf(*target) || text.empty()) throw EngineError("BAD_NOTE");
  JsonAlloc& a = out.meta.GetAllocator();
  Json fact(rapidjson::kObjectType);
  fact.AddMember("target", jsonString(*target, a), a).AddMember("text", jsonString(text, a), a);
  out.meta.AddMember("note", fact, a);
}

}  // namespace qv
