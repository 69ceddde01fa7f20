/*
 * Holds the core table of calls (posting, replay, reading the log, and the primitives), together
 * with the lookup and the declaration parser that every table shares. Each entry pairs a name and
 * a declaration text with a function that reads its arguments through the args.h readers and
 * returns JSON text. findCall walks callTables in their listed order and returns the first entry
 * with a matching name, so a name that appears again in a later table is never reached.
 * parseArgDecls turns a declaration text such as "a:integer b?:text" into ArgDecls. The args.h
 * readers check each read against these declarations, and call_table.cpp writes the page's types
 * from them.
 */
#include "api/calls.h"

#include <algorithm>
#include <utility>

#include "api/args.h"
#include "api/result.h"

#include "engine/base/canonical.h"
#include "engine/base/fold_text.h"
#include "engine/base/forbidden.h"
#include "engine/base/money_text.h"
#include "engine/base/primitives.h"
#include "engine/base/sha256.h"
#include "engine/log/trial_run.h"
#include "reports/ledger_list.h"

namespace qv::api {

namespace {

// Gives {"count":n}, the reply of every call that changes or loads the log.
std::string count(size_t n) { return "{\"count\":" + std::to_string(n) + "}"; }

// Keys are written in sorted order. The event is already JSON text and is appended as it is.
std::string post(LedgerEngine& engine, const Json& args) {
  PostResult r = engine.post(objectArg(args, "command"));
  return std::string("{\"duplicate\":").append(r.duplicate ? "true" : "false").append(",\"event\":").append(r.event) + "}";
}

// The event texts are joined in the order the engine returned them.
std::string postAll(LedgerEngine& engine, const Json& args) {
  std::vector<std::string> events = engine.postAll(listArg(args, "commands"));
  std::string out = "[";
  for (size_t i = 0; i < events.size(); ++i) out.append(i ? "," : "").append(events[i]);
  return out + "]";
}

// n goes through the engine's non-negative check before the cast, so a negative value is refused
// rather than wrapped. The reply is the number of events left.
std::string rewind(LedgerEngine& engine, const Json& args) {
  engine.rewind(size_t(nonNegativeArg(args, "n")));
  return count(engine.size());
}

// If building the new engine throws, the assignment never happens and the current engine is
// unchanged.
std::string fromEvents(LedgerEngine& engine, const Json& args) {
  engine = LedgerEngine::fromEvents(listArg(args, "events"));
  return count(engine.size());
}

// Start-up from the store: stored events as text, one per line, continuing
// the replay of this engine. Text in batches spares the page a JSON.parse
// per event, and canonical lines are kept as they are.
std::string replayLines(LedgerEngine& engine, const Json& args) {
  std::string_view text = textArg(args, "text");
  JsonAlloc alloc;
  size_t replayed = 0;
  // Splits on '\n'. A last line without a newline is still read.
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Lines holding only spaces, tabs or CRs are skipped, so they do not count as events.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    // One allocator is shared by all the lines and cleared before each parse.
    alloc.Clear();
    Json event;
    // The fault names the event by the engine's next sequence number: with 5 events already held,
    // a bad line is reported as event 6. Events replayed before the bad line stay in the engine.
    if (auto error = parseJson(line, event, alloc))
      throw EngineError("CHAIN_BROKEN", "event " + std::to_string(engine.size() + 1) + ": " + error->detail);
    engine.replayNext(event, line);
    ++replayed;
  }
  // Counts only the lines this call replayed, not the engine's total size.
  return count(replayed);
}

std::string appendSealed(LedgerEngine& engine, const Json& args) {
  return count(engine.appendSealed(listArg(args, "events")));
}

// Every sealed event in log order, as a JSON list of their stored texts.
std::string events(LedgerEngine& engine, const Json&) {
  std::string out = "[";
  for (size_t i = 0; i < engine.size(); ++i) out.append(i ? "," : "").append(engine.eventText(i));
  return out + "]";
}

// One sealed event, by the operation it sealed or by its place in the log.
std::string eventOf(LedgerEngine& engine, const Json& args) {
  // An unknown opId gives null rather than an error.
  auto text = engine.eventOf(textArg(args, "opId"));
  return text ? std::string(*text) : "null";
}

// seq starts at 1. Zero, negative and too-large values give null. For example, with 3 events, seq
// 3 reads index 2 and seq 4 gives null. The seq >= 1 test comes before the unsigned cast, so
// negatives never wrap.
std::string eventAt(LedgerEngine& engine, const Json& args) {
  int64_t seq = integerArg(args, "seq");
  return seq >= 1 && uint64_t(seq) <= engine.size() ? std::string(engine.eventText(size_t(seq - 1))) : "null";
}

// The ledger page's slice: `count` operations from seq `top` down.
std::string ledgerRowsCall(LedgerEngine& engine, const Json& args) {
  // top is passed as any integer, while count must be non-negative. "by" is written only when the
  // row has one.
  ResultWriter w;
  Json rows = w.list(ledgerRows(engine, integerArg(args, "top"), nonNegativeArg(args, "count")), [&](const LedgerRow& r) {
    Json row = w.object();
    w.numbers(row, {{"seq", r.seq}, {"amount", r.amount}});
    w.put(row, "opId", r.opId);
    w.put(row, "type", r.type);
    w.put(row, "hash", r.hash);
    if (r.by) w.put(row, "by", *r.by);
    w.put(row, "notes", w.list(r.notes, [&](const std::string& note) { return w.text(note); }));
    w.flag(row, "reversed", r.reversed);
    return row;
  });
  return w.write(rows);
}

// The snapshot text comes back as a JSON string, quoted, not as an object.
std::string snapshot(LedgerEngine& engine, const Json&) { return jsonTextOf(engine.snapshot()); }

// Each problem is written as a quoted string. No problems gives [].
std::string audit(LedgerEngine& engine, const Json&) {
  std::string out = "[";
  bool first = true;
  for (const auto& problem : engine.audit()) {
    if (!first) out.push_back(',');
    first = false;
    appendJsonString(out, problem);
  }
  return out + "]";
}

// The canonical text is returned quoted as a JSON string, so the caller receives text and not the
// value itself.
std::string canonical(LedgerEngine&, const Json& args) {
  return jsonTextOf(canonicalJson(valueArg(args, "value")));
}

std::string sha(LedgerEngine&, const Json& args) { return jsonTextOf(sha256Hex(textArg(args, "text"))); }

// The raw members, which may be missing or null, go straight to mulDivRound so its own check
// refuses them. The reads still pass the declaration check.
std::string mulDiv(LedgerEngine&, const Json& args) {
  auto arg = [&args](std::string_view name) { return argMember(args, name, ArgKind::Integer); };
  return std::to_string(mulDivRound(arg("a"), arg("b"), arg("c")));
}

std::string forbidden(LedgerEngine&, const Json& args) {
  return isForbiddenItem(textArg(args, "name")) ? "true" : "false";
}

// A missing or non-text currency becomes "", which is left to parseMoney and formatMoney to judge.
std::string currencyOf(const Json& args) { return std::string(textOrEmpty(args, "currency")); }

// Gives null when parseMoney yields no amount.
std::string money(LedgerEngine&, const Json& args) {
  return jsonIntegerOrNull(parseMoney(textArg(args, "text"), currencyOf(args)));
}

std::string qty(LedgerEngine&, const Json& args) { return jsonIntegerOrNull(parseQty(textArg(args, "text"))); }

std::string moneyText(LedgerEngine&, const Json& args) {
  return jsonTextOf(formatMoney(integerArg(args, "amount"), currencyOf(args)));
}

std::string folded(LedgerEngine&, const Json& args) { return jsonTextOf(foldText(textArg(args, "text"))); }

// The currency table the screens offer, the default first.
std::string currencyTable(LedgerEngine&, const Json&) {
  ResultWriter w;
  return w.write(w.list(currencies(), [&](const Currency& c) {
    Json row = w.object();
    w.put(row, "code", c.code);
    w.put(row, "arSymbol", c.arSymbol);
    w.put(row, "enSymbol", c.enSymbol);
    w.put(row, "arName", c.arName);
    w.put(row, "enName", c.enName);
    w.numbers(row, {{"decimals", c.decimals}});
    return row;
  }));
}

// {"ok":…,"steps":[{"code":…,"index":…,"ok":…}]}, keys in canonical order.
std::string trial(LedgerEngine& engine, const Json& args) {
  std::string currency = currencyOf(args);
  TrialContext context{currency, textOrEmpty(args, "actor"), textArg(args, "day"),
                       integerArg(args, "nowMs")};
  TrialOutcome outcome = trialRun(engine, listArg(args, "steps"), context);
  std::string out = outcome.ok() ? R"({"ok":true,"steps":[)" : R"({"ok":false,"steps":[)";
  // A comma goes before every step whose index is not 0. A step with an empty code is ok. For
  // example, step 1 failing with code X writes ,{"code":"X","index":1,"ok":false}.
  for (const TrialStep& step : outcome.steps) {
    if (step.index) out += ",";
    out += "{";
    if (!step.code.empty()) out.append(R"("code":)").append(jsonTextOf(step.code)).append(",");
    out.append(R"("index":)").append(std::to_string(step.index));
    out.append(step.code.empty() ? R"(,"ok":true})" : R"(,"ok":false})");
  }
  return out + "]}";
}

// Each declaration must parse through parseArgDecls and must name exactly the members its function
// reads, or the args.h check stops a test run.
constexpr Call kCoreCalls[] = {
    {"post", post, "command:object"},
    {"postAll", postAll, "commands:list"},
    {"rewind", rewind, "n:integer"},
    {"fromEvents", fromEvents, "events:list"},
    {"appendSealed", appendSealed, "events:list"},
    {"replayLines", replayLines, "text:text"},
    {"events", events, ""},
    {"eventOf", eventOf, "opId:text"},
    {"eventAt", eventAt, "seq:integer"},
    {"ledgerRows", ledgerRowsCall, "top:integer count:integer"},
    {"snapshot", snapshot, ""},
    {"audit", audit, ""},
    {"canonicalJson", canonical, "value:any"},
    {"sha256Hex", sha, "text:text"},
    {"mulDivRound", mulDiv, "a:integer b:integer c:integer"},
    {"isForbiddenItem", forbidden, "name:text"},
    {"parseMoney", money, "text:text currency?:text"},
    {"parseQty", qty, "text:text"},
    {"formatMoney", moneyText, "amount:integer currency?:text"},
    {"currencies", currencyTable, ""},
    {"foldText", folded, "text:text"},
    {"trialRun", trial, "steps:list day:text nowMs:integer currency?:text actor?:text"},
};

}  // namespace

std::span<const Call> coreCalls() { return kCoreCalls; }

// The array is built once and kept. Its order is the order in which findCall searches.
std::span<const std::span<const Call>> callTables() {
  static const std::span<const Call> tables[] = {coreCalls(),      booksCalls(),    catalogueCalls(), salesCalls(),
                                                 purchasingCalls(), staffCalls(),    customerCalls(),  statementsCalls(),
                                                 moneyCalls(),      reviewCalls(),   importCalls(),
                                                 sentenceCalls(),   ownerCalls()};
  return tables;
}

// A linear search that returns nullptr for an unknown name.
const Call* findCall(std::string_view name) {
  for (auto table : callTables())
    for (const auto& call : table)
      if (call.name == name) return &call;
  return nullptr;
}

namespace {

// The kind words used in declarations. kindName and parseArgDecls both look kinds up here.
constexpr std::pair<std::string_view, ArgKind> kKinds[] = {
    {"text", ArgKind::Text}, {"integer", ArgKind::Integer}, {"object", ArgKind::Object},
    {"list", ArgKind::List}, {"flag", ArgKind::Flag},       {"any", ArgKind::Any},
};

// Only ASCII letters, digits and underscore.
bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// Gives "?" for any kind not listed in kKinds.
std::string_view kindName(ArgKind kind) {
  for (auto [name, k] : kKinds)
    if (k == kind) return name;
  return "?";
}

// "name:kind" or "name?:kind", one space apart.
ArgDecls parseArgDecls(std::string_view text) {
  // fail empties args, so a faulty text never leaves a partial list of declarations. Empty text
  // gives no declarations and no fault.
  ArgDecls out;
  auto fail = [&out](std::string fault) {
    out.args.clear();
    out.fault = std::move(fault);
    return out;
  };
  // Items are split on single spaces. Two spaces in a row produce an empty item, which fails as
  // having no kind.
  while (!text.empty()) {
    size_t end = text.find(' ');
    std::string_view item = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (end != std::string_view::npos && text.empty()) return fail("a space at the end");
    size_t colon = item.find(':');
    if (colon == std::string_view::npos) return fail("\"" + std::string(item) + "\" has no kind");
    ArgDecl decl{item.substr(0, colon), ArgKind::Any, false};
    // "count?:integer" becomes an optional declaration named "count" of kind Integer.
    if (decl.name.ends_with('?')) {
      decl.optional = true;
      decl.name.remove_suffix(1);
    }
    if (decl.name.empty() || !std::all_of(decl.name.begin(), decl.name.end(), isNameChar))
      return fail("\"" + std::string(item) + "\" has no sound name");
    std::string_view kind = item.substr(colon + 1);
    auto known = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& k) { return k.first == kind; });
    if (known == std::end(kKinds)) return fail("\"" + std::string(item) + "\" has an unknown kind");
    decl.kind = known->second;
    // A repeated name is refused even when its kind differs.
    for (const auto& seen : out.args)
      if (seen.name == decl.name) return fail("\"" + std::string(decl.name) + "\" is declared twice");
    out.args.push_back(decl);
  }
  return out;
}

}  // namespace qv::api
