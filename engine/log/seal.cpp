/*
 * Builds an event's canonical text by hand, member by member in sorted key order with no spaces,
 * strings escaped by appendJsonString and meta written by appendCanonical. eventTextWithoutHash
 * gives the text that is hashed, and withHash then inserts the hash member into it, so the hash
 * need not be known while writing.
 */
#include "engine/log/seal.h"

#include "engine/base/canonical.h"
#include "engine/base/primitives.h"

namespace qv {

namespace {

// Writes `"key":` and the escaped text with no comma; callers place the separators.
void appendMember(std::string& out, std::string_view key, std::string_view text) {
  out.push_back('"');
  out.append(key);
  out.append("\":");
  appendJsonString(out, text);
}

void appendIntMember(std::string& out, std::string_view key, int64_t value) {
  out.push_back('"');
  out.append(key);
  out.append("\":");
  appendInteger(out, value);
}

// Keys in sorted order; party is left out, not written as null, when absent.
void appendLine(std::string& out, const JournalLine& line) {
  out.push_back('{');
  appendMember(out, "account", line.account);
  out.push_back(',');
  appendIntMember(out, "credit", line.credit);
  out.push_back(',');
  appendIntMember(out, "debit", line.debit);
  if (line.party) {
    out.push_back(',');
    appendMember(out, "party", *line.party);
  }
  out.push_back('}');
}

// loc, qty, sku, value: the sorted key order.
void appendMove(std::string& out, const StockMove& move) {
  out.push_back('{');
  appendMember(out, "loc", move.loc);
  out.push_back(',');
  appendIntMember(out, "qty", move.qty);
  out.push_back(',');
  appendMember(out, "sku", move.sku);
  out.push_back(',');
  appendIntMember(out, "value", move.value);
  out.push_back('}');
}

// An empty list gives `"key":[]`.
template <typename Item, typename Write>
void appendList(std::string& out, std::string_view key, const std::vector<Item>& items, Write write) {
  out.push_back('"');
  out.append(key);
  out.append("\":[");
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out.push_back(',');
    write(out, items[i]);
  }
  out.push_back(']');
}

}  // namespace

std::string eventTextWithoutHash(const SealFields& f) {
  std::string out;
  out.reserve(256 + f.lines.size() * 64 + f.moves.size() * 80);
  out.push_back('{');
  // An event nobody signed has no by member at all.
  if (f.by) {
    appendMember(out, "by", *f.by);
    out.push_back(',');
  }
  appendMember(out, "cmdHash", f.cmdHash);
  out.push_back(',');
  appendMember(out, "date", f.date);
  out.push_back(',');
  appendList(out, "lines", f.lines, appendLine);
  // meta is free-form JSON, so it goes through the general canonical writer.
  out.append(",\"meta\":");
  appendCanonical(out, f.meta);
  out.push_back(',');
  appendList(out, "moves", f.moves, appendMove);
  out.push_back(',');
  appendMember(out, "opId", f.opId);
  out.push_back(',');
  appendMember(out, "prevHash", f.prevHash);
  out.push_back(',');
  appendIntMember(out, "seq", f.seq);
  out.push_back(',');
  appendMember(out, "type", f.type);
  out.push_back('}');
  return out;
}

std::string withHash(std::string_view text, std::string_view hash) {
  // "hash" sorts right before "lines", a member every event has. Only keys
  // before it ("by", "cmdHash", "date") precede, and an escaped text value
  // cannot contain an unescaped quote, so the first match is the key itself.
  size_t at = text.find("\"lines\":");
  // A text without lines cannot take a hash and is refused as a broken chain.
  if (at == std::string_view::npos) throw EngineError("CHAIN_BROKEN", "event without lines");
  std::string out;
  // The 10 extra characters are `"hash":""` (9) plus the comma.
  out.reserve(text.size() + hash.size() + 10);
  out.append(text.substr(0, at));
  appendMember(out, "hash", hash);
  out.push_back(',');
  out.append(text.substr(at));
  return out;
}

}  // namespace qv
