// Replay of a stored log and appending of events sealed on another device.
//
// Nothing here trusts what it reads: an event must carry the right seq, the
// previous event's hash and a hash that verifies over its canonical text,
// and then exactly the members an event has, each of the right form, before
// anything is appended. Building and validation are not run again: what was
// sealed is applied as it stands.
#include <array>

#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/base/sha256.h"
#include "engine/log/effects.h"
#include "engine/log/ledger.h"
#include "engine/log/meta.h"
#include "engine/log/seal.h"

namespace qv {

namespace {

constexpr auto kLowerHex = [] {
  std::array<bool, 256> hex{};
  for (int c = '0'; c <= '9'; ++c) hex[size_t(c)] = true;
  for (int c = 'a'; c <= 'f'; ++c) hex[size_t(c)] = true;
  return hex;
}();

// No early exit: on random hex digits a branch per character mispredicts.
bool isHashText(const Json* v) {
  if (!v || !v->IsString() || v->GetStringLength() != 64) return false;
  bool hex = true;
  for (char c : jsonText(*v)) hex &= kLowerHex[static_cast<unsigned char>(c)];
  return hex;
}

// `hex` is known to be 64 lower-case hex digits.
bool sameDigest(const Digest& digest, std::string_view hex) {
  auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  for (size_t i = 0; i < digest.size(); ++i)
    if (digest[i] != ((nibble(hex[2 * i]) << 4) | nibble(hex[2 * i + 1]))) return false;
  return true;
}

bool isNonEmptyText(const Json* v) { return v && v->IsString() && v->GetStringLength() > 0; }

std::optional<int64_t> safeInt(const Json* v) {
  if (!v || !v->IsInt64() || !isSafeInteger(v->GetInt64())) return std::nullopt;
  return v->GetInt64();
}

// Reads an object's members in one pass into the slots named in `names`
// (given in canonical order); false when a member is not among them. Replay
// reads every event this way. Stored events are canonical, so the search
// starts after the last match and usually hits at once.
template <size_t N>
bool readMembers(const Json& object, const std::array<std::string_view, N>& names, std::array<const Json*, N>& slots) {
  slots.fill(nullptr);
  if (!object.IsObject()) return false;
  bool onlyKnown = true;
  size_t next = 0;
  for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m) {
    std::string_view name = jsonText(m->name);
    size_t tried = 0;
    while (tried < N && names[next] != name) {
      next = (next + 1) % N;
      ++tried;
    }
    if (tried == N) {
      onlyKnown = false;
      continue;
    }
    slots[next] = &m->value;
    next = (next + 1) % N;
  }
  return onlyKnown;
}

std::optional<JournalLine> readLine(const Json& v) {
  static constexpr std::array<std::string_view, 4> names{"account", "credit", "debit", "party"};
  std::array<const Json*, 4> m;
  if (!readMembers(v, names, m)) return std::nullopt;
  auto [account, creditValue, debitValue, party] = m;
  auto debit = safeInt(debitValue);
  auto credit = safeInt(creditValue);
  if (!isNonEmptyText(account) || !debit || !credit || *debit < 0 || *credit < 0) return std::nullopt;
  if (party && !party->IsString()) return std::nullopt;
  JournalLine line{std::string(jsonText(*account)), *debit, *credit, {}};
  if (party) line.party = std::string(jsonText(*party));
  if (!lineFault(line).code.empty()) return std::nullopt;
  return line;
}

std::optional<StockMove> readMove(const Json& v) {
  static constexpr std::array<std::string_view, 4> names{"loc", "qty", "sku", "value"};
  std::array<const Json*, 4> m;
  if (!readMembers(v, names, m)) return std::nullopt;
  auto [loc, qtyValue, sku, valueValue] = m;
  auto qty = safeInt(qtyValue);
  auto value = safeInt(valueValue);
  if (!sku || !sku->IsString() || !loc || !loc->IsString() || !qty || !value) return std::nullopt;
  // Two pairs must never share a stock key.
  if (!isStockSku(jsonText(*sku)) || !isLocation(jsonText(*loc))) return std::nullopt;
  return StockMove{std::string(jsonText(*sku)), std::string(jsonText(*loc)), *qty, *value};
}

// The members of an event, in canonical order.
struct EventMembers {
  static constexpr std::array<std::string_view, 11> names{"by",       "cmdHash", "date",     "hash", "lines", "meta",
                                                          "moves",    "opId",    "prevHash", "seq",  "type"};
  std::array<const Json*, 11> slot{};
  bool onlyKnown = false;
  explicit EventMembers(const Json& event) : onlyKnown(readMembers(event, names, slot)) {}
  const Json* by() const { return slot[0]; }
  const Json* cmdHash() const { return slot[1]; }
  const Json* date() const { return slot[2]; }
  const Json* hash() const { return slot[3]; }
  const Json* lines() const { return slot[4]; }
  const Json* meta() const { return slot[5]; }
  const Json* moves() const { return slot[6]; }
  const Json* opId() const { return slot[7]; }
  const Json* prevHash() const { return slot[8]; }
  const Json* seq() const { return slot[9]; }
  const Json* type() const { return slot[10]; }
};

// The first member that is not of an event's form, or empty when all are.
std::string malformedMember(const State& state, const EventMembers& e, std::vector<JournalLine>& lines,
                                 std::vector<StockMove>& moves) {
  if (!e.onlyKnown) return "members";
  if (!isNonEmptyText(e.opId())) return "opId";
  if (!isHashText(e.cmdHash())) return "cmdHash";
  if (!isNonEmptyText(e.type())) return "type";
  if (!e.date() || !e.date()->IsString() || !isDay(jsonText(*e.date()))) return "date";
  if (e.by() && !isNonEmptyText(e.by())) return "by";
  if (!e.lines() || !e.lines()->IsArray()) return "lines";
  lines.reserve(e.lines()->Size());
  for (const auto& v : e.lines()->GetArray()) {
    auto line = readLine(v);
    if (!line) return "lines";
    lines.push_back(std::move(*line));
  }
  if (!e.moves() || !e.moves()->IsArray()) return "moves";
  moves.reserve(e.moves()->Size());
  for (const auto& v : e.moves()->GetArray()) {
    auto move = readMove(v);
    if (!move) return "moves";
    moves.push_back(std::move(*move));
  }
  if (!e.meta() || !e.meta()->IsObject()) return "meta";
  FactSource source{jsonText(*e.date()), e.by() ? jsonText(*e.by()) : std::string_view{}};
  if (std::string_view bad = malformedMeta(state, *e.meta(), source); !bad.empty()) return "meta." + std::string(bad);
  return {};
}

// A stored event is usually its canonical text already. Then the text minus
// its `"hash":"…",` member hashes to the event's hash, and a match proves
// the text is canonical, so it can be kept as it is without writing it anew.
bool isCanonicalText(std::string_view text, std::string_view hash) {
  constexpr std::string_view key = "\"hash\":\"", next = "\",\"lines\":";
  size_t at = text.find(key);
  if (at == std::string_view::npos || text.substr(at + key.size(), hash.size()) != hash ||
      text.substr(at + key.size() + hash.size(), next.size()) != next)
    return false;
  return sameDigest(sha256(text.substr(0, at), text.substr(at + key.size() + hash.size() + 2)), hash);
}

}  // namespace

void LedgerEngine::appendVerified(const Json& event, ChainDetail mode, std::string_view text, StoredText stored) {
  int64_t position = int64_t(count_ + 1);
  EventMembers e(event);
  auto seq = safeInt(e.seq());
  int64_t named = mode == ChainDetail::OwnSeq && seq ? *seq : position;
  auto broken = [named](std::string_view why = {}) {
    std::string detail = "event " + std::to_string(named);
    if (!why.empty()) detail.append(": ").append(why);
    return EngineError("CHAIN_BROKEN", detail);
  };

  if (!event.IsObject() || !seq || *seq != position) throw broken();
  if (!e.prevHash() || !e.prevHash()->IsString() || jsonText(*e.prevHash()) != lastHash()) throw broken();
  if (!isHashText(e.hash())) throw broken();
  std::string_view hash = jsonText(*e.hash());
  std::string canonical;
  if (text.empty() || !isCanonicalText(text, hash)) {
    std::string body = canonicalJsonWithout(event, "hash");
    if (!sameDigest(sha256(body), hash)) throw broken();
    canonical = withHash(body, hash);
    text = canonical;
    stored = StoredText::Copied;
  }

  std::vector<JournalLine> lines;
  std::vector<StockMove> moves;
  if (std::string bad = malformedMember(state_, e, lines, moves); !bad.empty()) throw broken("bad " + bad);
  try {
    Effects effects(state_, lines, moves);
    applySealed(text, stored, std::string(hash), jsonText(*e.opId()), effects,
                {position, jsonText(*e.date()), jsonText(*e.type()), lines, moves, *e.meta(),
                 jsonText(*e.opId()), e.by() ? jsonText(*e.by()) : std::string_view()});
  } catch (const EngineError& error) {
    throw broken(error.what());
  }
}

void LedgerEngine::replayNext(const Json& event, std::string_view text, StoredText stored) {
  appendVerified(event, ChainDetail::Position, text, stored);
}

LedgerEngine LedgerEngine::fromEvents(const Json& events) {
  LedgerEngine engine;
  if (!events.IsArray()) throw EngineError("CHAIN_BROKEN", "events must be a list");
  for (const auto& event : events.GetArray()) engine.replayNext(event);
  return engine;
}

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
