// The calls of money control: the period lock, drawers, undone movements,
// recurring plans, bank matches, cost centres and the owner's daily summary,
// each named as the engine names it. Results are built as JSON values and
// written canonically, so keys sort as on every other device.
#include "api/args.h"
#include "api/calls.h"
#include "api/result.h"
#include "engine/money/money.h"
#include "reports/bank_matching.h"
#include "reports/day_summary.h"

namespace qv::api {

namespace {

// Answers money-control questions: the period lock, drawers, reversals, recurring plans, bank
// matching, cost centres and the daily summary. Simple lookups read engine.state() and return
// quoted text or a literal, while bank matching and the day summary take the engine itself.
// Structured results are built as objects and lists with a ResultWriter and written by its write.
// bankMatch reads a statement, fetches the account's unmatched ledger entries, pairs the two with
// matchStatement, and counts the pairs while writing. bankEntry gives one ledger entry the same
// shape in both bank calls.
constexpr int64_t kOpenCostRateBp = 8000;  // what a shop that set none assumes

std::string lockedThroughCall(LedgerEngine& engine, const Json&) { return jsonTextOf(lockedThrough(engine.state())); }

std::string drawerStateCall(LedgerEngine& engine, const Json& args) {
  return jsonTextOf(drawerState(engine.state(), textArg(args, "drawer")));
}

std::string isReversedCall(LedgerEngine& engine, const Json& args) {
  // Writes a bare true or false, never null.
  return isReversed(engine.state(), textArg(args, "opId")) ? "true" : "false";
}

std::string recurringPlansCall(LedgerEngine& engine, const Json&) {
  std::string out = "[";
  // The plans are JSON text already and are joined with the same first-item comma rule used
  // elsewhere, so no plans gives "[]".
  for (const auto& plan : recurringPlans(engine.state())) out.append(out.size() > 1 ? "," : "").append(plan);
  return out + "]";
}

std::string reconciledInCall(LedgerEngine& engine, const Json& args) {
  auto statement = reconciledIn(engine.state(), textArg(args, "opId"));
  // No statement gives null; otherwise the statement's id is written as a JSON string.
  return statement ? jsonTextOf(*statement) : "null";
}

// The shared row shape for bankMatch and bankUnmatched: opId, date and type as text, and seq and
// net as numbers.
Json bankEntry(ResultWriter& w, const BankEntry& e) {
  Json row = w.object();
  w.put(row, "opId", e.opId);
  w.put(row, "date", e.date);
  w.put(row, "type", e.type);
  w.numbers(row, {{"seq", e.seq}, {"net", e.net}});
  return row;
}

std::string bankMatchCall(LedgerEngine& engine, const Json& args) {
  std::string_view account = textArg(args, "account");
  // An absent currency reaches readBankStatement as empty text.
  auto lines = readBankStatement(textArg(args, "statement"), textOrEmpty(args, "currency"));
  auto entries = unmatchedBankEntries(engine, account);
  // Each match holds an index into entries, so entries must stay unchanged between matchStatement
  // and the lambda that indexes it.
  auto matched = matchStatement(lines, entries);
  size_t matchedCount = 0;
  ResultWriter w;
  Json out = w.object();
  w.put(out, "lines", w.list(matched, [&](const MatchedLine& m) {
    Json row = w.object();
    w.put(row, "day", m.line.day);
    w.put(row, "amount", m.line.amount);
    w.put(row, "text", m.line.text);
    if (m.entry) {
      w.put(row, "match", bankEntry(w, entries[*m.entry]));
      // Only lines that got an entry are counted. With 5 statement lines of which 3 matched, the
      // result has matched 3 and total 5.
      ++matchedCount;
    }
    return row;
  }));
  w.numbers(out, {{"matched", matchedCount}, {"total", matched.size()}});
  return w.write(out);
}

// The newest `last` entries when asked for, oldest first; every one otherwise.
std::string bankUnmatchedCall(LedgerEngine& engine, const Json& args) {
  auto entries = unmatchedBankEntries(engine, textArg(args, "account"));
  std::span<const BankEntry> shown(entries);
  // The trim applies only when last is given as an integer. With 10 entries, last 3 shows the
  // final three, last 20 shows all ten, and last 0 shows none.
  if (argMember(args, "last", ArgKind::Integer)) {
    auto last = size_t(nonNegativeArg(args, "last"));
    if (last < shown.size()) shown = shown.last(last);
  }
  ResultWriter w;
  Json out = w.object();
  // count is taken from the untrimmed entries, so it reports every unmatched entry even when fewer
  // are listed.
  w.numbers(out, {{"count", entries.size()}});
  w.put(out, "entries", w.list(shown, [&](const BankEntry& e) { return bankEntry(w, e); }));
  return w.write(out);
}

std::string costCentersCall(LedgerEngine& engine, const Json& args) {
  ResultWriter w;
  // from and to may be absent and reach costCenters as empty text.
  Json rows = w.list(costCenters(engine.state(), textOrEmpty(args, "from"), textOrEmpty(args, "to")), [&](const CostCentre& c) {
    Json row = w.object();
    w.put(row, "cc", c.cc);
    w.numbers(row, {{"income", c.income}, {"costs", c.costs}, {"profit", c.profit}});
    return row;
  });
  return w.write(rows);
}

std::string daySummaryCall(LedgerEngine& engine, const Json& args) {
  DaySummary s = daySummary(engine, textArg(args, "day"), textArg(args, "loc"), textArg(args, "drawer"),
                            integerIfGiven(args, "openCostRateBp", kOpenCostRateBp));
  ResultWriter w;
  Json out = w.object();
  w.put(out, "date", s.date);
  w.numbers(out, {{"sales", s.sales},
                  {"lastWeekSales", s.lastWeekSales},
                  {"profit", s.profit},
                  {"openSales", s.openSales},
                  {"drawer", s.drawer},
                  {"drawerDiff", s.drawerDiff}});
  w.flag(out, "estimated", s.estimated);
  // problems is converted to an unsigned integer before it goes into the object.
  w.put(out, "problems", Json(uint64_t(s.problems)));
  // top, low and late each become a list of small objects built with the same writer as the
  // summary.
  w.put(out, "top", w.list(s.top, [&](const SkuSold& t) {
    Json row = w.object();
    w.put(row, "sku", t.sku);
    w.put(row, "qty", t.qty);
    return row;
  }));
  w.put(out, "low", w.list(s.low, [&](const LowStockLine& l) {
    Json row = w.object();
    w.put(row, "sku", l.sku);
    w.numbers(row, {{"qty", l.qty}, {"reorderAt", l.reorderAt}});
    return row;
  }));
  w.put(out, "late", w.list(s.late, [&](const PartyAmount& p) {
    Json row = w.object();
    w.put(row, "id", p.id);
    w.put(row, "amount", p.amount);
    return row;
  }));
  return w.write(out);
}

constexpr Call kMoneyCalls[] = {
    {"lockedThrough", lockedThroughCall, ""},
    {"drawerState", drawerStateCall, "drawer:text"},
    {"isReversed", isReversedCall, "opId:text"},
    {"recurringPlans", recurringPlansCall, ""},
    {"reconciledIn", reconciledInCall, "opId:text"},
    {"bankMatch", bankMatchCall, "account:text statement:text currency?:text"},
    {"bankUnmatched", bankUnmatchedCall, "account:text last?:integer"},
    {"costCenters", costCentersCall, "from:text to:text"},
    {"daySummary", daySummaryCall, "day:text loc:text drawer:text openCostRateBp?:integer"},
};

}  // namespace

std::span<const Call> moneyCalls() { return kMoneyCalls; }

}  // namespace qv::api
