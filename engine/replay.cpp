// Replay of a stored log and appending of events sealed on another device.
//
// Nothing here trusts what it reads: an event must carry the right seq, the
// previous event's hash and a hash that verifies over its canonical text,
// and then exactly the members an event has, each of the right form, before
// anything is appended. Building and validation are not run again: what was
// sealed is applied as it stands.
#include "engine/canonical.h"
#include "engine/effects.h"
#include "engine/ledger.h"
#include "engine/meta.h"
#include "engine/primitives.h"
#include "engine/seal.h"
#include "engine/sha256.h"

namespace qv {

namespace {

// Requires exactly 64 characters of 0-9 and lowercase a-f. Uppercase hex is refused, so each hash
// has one spelling and compares byte for byte.
bool isHashText(const Json* v) {
  if (!v || !v->IsString() || v->GetStringLength() != 64) return false;
  for (char c : jsonText(*v))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool isNonEmptyText(const Json* v) { return v && v->IsString() && v->GetStringLength() > 0; }

// Gives nullopt for an absent member, a non-integer, or a value outside the safe-integer range.
std::optional<int64_t> safeInt(const Json* v) {
  if (!v || !v->IsInt64() || !isSafeInteger(v->GetInt64())) return std::nullopt;
  return v->GetInt64();
}

// Only refuses names outside `allowed`. It requires none of them, so each caller checks presence
// itself.
bool onlyMembers(const Json& object, std::initializer_list<std::string_view> allowed) {
  for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m) {
    bool known = false;
    for (auto name : allowed) known = known || jsonText(m->name) == name;
    if (!known) return false;
  }
  return true;
}

// A journal line needs debit and credit both present and non-negative, with exactly one of them
// positive. Debit 500 with credit 0 passes, while 0 and 0, or 500 and 500, fail. AR and AP lines
// also need a non-empty party.
std::optional<JournalLine> readLine(const Json& v) {
  if (!v.IsObject() || !onlyMembers(v, {"account", "debit", "credit", "party"})) return std::nullopt;
  const Json* account = member(v, "account");
  const Json* party = member(v, "party");
  auto debit = safeInt(member(v, "debit"));
  auto credit = safeInt(member(v, "credit"));
  if (!isNonEmptyText(account) || !debit || !credit || *debit < 0 || *credit < 0) return std::nullopt;
  if ((*debit > 0) == (*credit > 0)) return std::nullopt;
  if (party && !party->IsString()) return std::nullopt;
  JournalLine line{std::string(jsonText(*account)), *debit, *credit, {}};
  if (party) line.party = std::string(jsonText(*party));
  if ((line.account == "AR" || line.account == "AP") && (!line.party || line.party->empty())) return std::nullopt;
  return line;
}

// qty and value are read with no sign check, so moves in either direction pass.
std::optional<StockMove> readMove(const Json& v) {
  if (!v.IsObject() || !onlyMembers(v, {"sku", "loc", "qty", "value"})) return std::nullopt;
  const Json* sku = member(v, "sku");
  const Json* loc = member(v, "loc");
  auto qty = safeInt(member(v, "qty"));
  auto value = safeInt(member(v, "value"));
  if (!sku || !sku->IsString() || !loc || !loc->IsString() || !qty || !value) return std::nullopt;
  return StockMove{std::string(jsonText(*sku)), std::string(jsonText(*loc)), *qty, *value};
}

// The first member that is not of an event's form, or empty when all are.
std::string_view malformedMember(const Json& event, std::vector<JournalLine>& lines, std::vector<StockMove>& moves) {
  // seq, prevHash and hash are checked by appendVerified before this runs. The checks here go in a
  // fixed order and only the first fault is named. lines and moves are filled as they are read, so
  // they may be partly filled when a fault is returned.
  if (!onlyMembers(event, {"seq", "opId", "cmdHash", "type", "date", "by", "lines", "moves", "meta", "prevHash", "hash"}))
    return "members";
  if (!isNonEmptyText(member(event, "opId"))) return "opId";
  if (!isHashText(member(event, "cmdHash"))) return "cmdHash";
  if (!isNonEmptyText(member(event, "type"))) return "type";
  auto date = textMember(event, "date");
  if (!date || !isDay(*date)) return "date";
  if (const Json* by = member(event, "by"); by && !isNonEmptyText(by)) return "by";
  const Json* lineList = member(event, "lines");
  if (!lineList || !lineList->IsArray()) return "lines";
  for (const auto& v : lineList->GetArray()) {
    auto line = readLine(v);
    if (!line) return "lines";
    lines.push_back(std::move(*line));
  }
  const Json* moveList = member(event, "moves");
  if (!moveList || !moveList->IsArray()) return "moves";
  for (const auto& v : moveList->GetArray()) {
    auto move = readMove(v);
    if (!move) return "moves";
    moves.push_back(std::move(*move));
  }
  const Json* meta = member(event, "meta");
  if (!meta || !meta->IsObject()) return "meta";
  // Whatever malformedMeta names is dropped; only "meta" is reported.
  if (std::string_view bad = malformedMeta(*meta); !bad.empty()) return "meta";
  return {};
}

}  // namespace

// position is the seq the next event must carry, counting from 1. With four events logged,
// position is 5, and an incoming seq 7 fails as "event 7" under OwnSeq and "event 5" under
// Position. The chain checks run before the form checks, and nothing is applied until both pass.
void LedgerEngine::appendVerified(const Json& event, ChainDetail mode) {
  int64_t position = int64_t(log_.size() + 1);
  const Json* seqValue = event.IsObject() ? member(event, "seq") : nullptr;
  auto seq = safeInt(seqValue);
  int64_t named = mode == ChainDetail::OwnSeq && seq ? *seq : position;
  auto broken = [named](std::string_view why = {}) {
    std::string detail = "event " + std::to_string(named);
    if (!why.empty()) detail.append(": ").append(why);
    return EngineError("CHAIN_BROKEN", detail);
  };

  if (!seq || *seq != position) throw broken();
  if (textMember(event, "prevHash") != lastHash()) throw broken();
  const Json* hash = member(event, "hash");
  if (!isHashText(hash)) throw broken();
  // The hash is verified over the canonical text of the event with its hash member removed, so
  // member order or spacing in the stored text does not matter.
  std::string body = canonicalJsonWithout(event, "hash");
  if (sha256Hex(body) != jsonText(*hash)) throw broken();

  std::vector<JournalLine> lines;
  std::vector<StockMove> moves;
  if (std::string_view bad = malformedMember(event, lines, moves); !bad.empty())
    throw broken("bad " + std::string(bad));
  // Any EngineError from applying is reported as CHAIN_BROKEN for this event, carrying the first
  // error's text; other exceptions pass through unchanged.
  try {
    Effects effects(state_, lines, moves);
    std::string sealed = withHash(body, jsonText(*hash));
    // opId and meta are dereferenced without checks because malformedMember has already required
    // them.
    applySealed(sealed, std::string(jsonText(*hash)), *textMember(event, "opId"), effects, *member(event, "meta"));
  } catch (const EngineError& e) {
    throw broken(e.what());
  }
}

void LedgerEngine::replayNext(const Json& event) { appendVerified(event, ChainDetail::Position); }

// An empty list gives a fresh engine. The first broken event throws, and the partly built engine
// is discarded.
LedgerEngine LedgerEngine::fromEvents(const Json& events) {
  LedgerEngine engine;
  if (!events.IsArray()) throw EngineError("CHAIN_BROKEN", "events must be a list");
  for (const auto& event : events.GetArray()) engine.replayNext(event);
  return engine;
}

// Events are applied one at a time. If one fails, the events before it stay appended, and the
// count is lost with the exception.
size_t LedgerEngine::appendSealed(const Json& events) {
  if (!events.IsArray()) throw EngineError("CHAIN_BROKEN", "events must be a list");
  size_t appended = 0;
  for (const auto& event : events.GetArray()) {
    appendVerified(event, ChainDetail::OwnSeq);
    ++appended;
  }
  return appended;
}

}  // namespace qv
