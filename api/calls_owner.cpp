// The calls of the owner's tools: today's target, the month's margin, the
// partners' split, zakat, the biggest changes, what is owed, and the month's
// certificate. Percents come as the text typed, so no binary fraction ever
// stands between the field and the share.
#include <utility>
#include <vector>

#include "api/args.h"
#include "api/calls.h"
#include "api/result.h"
#include "reports/market_bench.h"
#include "reports/owner_tools.h"

namespace qv::api {

namespace {

// Serves the owner's tools: today's target, month margin, market figures, the partners' split,
// zakat, the biggest account changes, what is owed, and the month certificate. Each call reads its
// arguments, runs one report function on the engine, and writes the result as JSON with a
// ResultWriter. monthMargin and percentBp instead return bare decimal numbers. percentBp turns
// percentage text into basis points, both as a call of its own and for each partner's share in
// profitSplit. kOwnerCalls binds the names to the functions and their argument specs, and
// ownerCalls exposes them.
std::string breakEvenCall(LedgerEngine& engine, const Json& args) {
  // sold comes from the caller as an integer and is handed to breakEven, which returns it in the
  // result with the costs and what is left.
  BreakEven t = breakEven(engine, textArg(args, "today"), integerArg(args, "sold"));
  ResultWriter o;
  Json out = o.object();
  o.numbers(out, {{"costs", t.costs}, {"marginBp", t.marginBp}, {"need", t.need}, {"sold", t.sold}, {"left", t.left}});
  return o.write(out);
}

std::string monthMarginCall(LedgerEngine& engine, const Json& args) {
  // The margin in basis points is written as a bare decimal number.
  return std::to_string(monthMarginBp(engine, textArg(args, "month")));
}

// The figures the market comparison sends, not the comparison itself: that
// is the relay's answer.
std::string marketFiguresCall(LedgerEngine& engine, const Json& args) {
  // An absent currency is passed to marketFigures as empty text.
  MarketFigures f = marketFigures(engine, textArg(args, "month"), textOrEmpty(args, "currency"));
  ResultWriter o;
  Json out = o.object();
  o.numbers(out, {{"marginBp", f.marginBp}, {"averageSale", f.averageSale}, {"basketBand", f.basketBand}});
  return o.write(out);
}

// The engine is not used. The result comes from the text alone, written as a bare number.
std::string percentBpCall(LedgerEngine&, const Json& args) { return std::to_string(percentBp(textArg(args, "text"))); }

std::string profitSplitCall(LedgerEngine& engine, const Json& args) {
  std::vector<Partner> partners;
  // A single row that is not an object fails the whole call before the report runs.
  for (const Json& row : listArg(args, "partners").GetArray()) {
    if (!row.IsObject()) badArgs("each partner must be an object");
    // Each partner's pct is read as text and converted by percentBp here, so profitSplit receives
    // basis points.
    partners.push_back({std::string(textArg(row, "name")), percentBp(textArg(row, "pct"))});
  }
  ProfitSplit split = profitSplit(engine, textArg(args, "month"), partners);
  ResultWriter o;
  Json out = o.object();
  o.put(out, "month", split.month);
  o.put(out, "profit", split.profit);
  o.put(out, "shares", o.list(split.shares, [&o](const PartnerShare& s) {
    Json row = o.object();
    o.put(row, "name", s.partner.name);
    o.numbers(row, {{"bp", s.partner.bp}, {"share", s.share}});
    return row;
  }));
  o.put(out, "sumBp", split.sumBp);
  // sumBp and whole are copied from the split as computed, so the caller can see whether the
  // shares add up.
  o.flag(out, "whole", split.whole);
  return o.write(out);
}

std::string zakatCall(LedgerEngine& engine, const Json& args) {
  Zakat z = zakatOnTradeGoods(engine, textArg(args, "today"), textArg(args, "start"), integerArg(args, "goldGram"));
  ResultWriter o;
  Json out = o.object();
  o.numbers(out, {{"base", z.base}, {"nisab", z.nisab}});
  // due is written as null when absent, so the key is always present.
  o.put(out, "due", z.due ? Json(*z.due) : Json());
  o.put(out, "completes", z.completes);
  o.flag(out, "complete", z.complete);
  return o.write(out);
}

std::string biggestChangesCall(LedgerEngine& engine, const Json& args) {
  ResultWriter o;
  return o.write(o.list(biggestChanges(engine, textArg(args, "month")), [&o](const AccountChange& c) {
    // account(o, c.account) starts each row, and the three amounts are added to that same object.
    Json row = account(o, c.account);
    o.numbers(row, {{"before", c.before}, {"now", c.now}, {"change", c.change}});
    return row;
  }));
}

std::string owedTotalsCall(LedgerEngine& engine, const Json&) {
  OwedTotals owed = owedTotals(engine);
  ResultWriter o;
  Json out = o.object();
  o.numbers(out, {{"toUs", owed.toUs}, {"weOwe", owed.weOwe}});
  return o.write(out);
}

std::string monthCertificateCall(LedgerEngine& engine, const Json& args) {
  // shop is optional and is passed on as text.
  MonthCertificate c = monthCertificate(engine, textArg(args, "month"), optionalText(args, "shop"));
  ResultWriter o;
  Json out = o.object();
  o.put(out, "shop", c.shop);
  o.put(out, "month", c.month);
  o.numbers(out, {{"upToEnd", c.upToEnd}, {"inMonth", c.inMonth}, {"assets", c.assets}, {"profit", c.profit}});
  o.put(out, "seal", c.seal);
  o.put(out, "print", c.print);
  o.put(out, "code", c.code);
  return o.write(out);
}

// Each entry is a call name, its function and the spec of its arguments. A "?" marks an argument
// that may be left out.
constexpr Call kOwnerCalls[] = {
    {"breakEven", breakEvenCall, "today:text sold:integer"},
    {"monthMargin", monthMarginCall, "month:text"},
    {"marketFigures", marketFiguresCall, "month:text currency?:text"},
    {"percentBp", percentBpCall, "text:text"},
    {"profitSplit", profitSplitCall, "month:text partners:list"},
    {"zakatOnTradeGoods", zakatCall, "today:text start:text goldGram:integer"},
    {"biggestChanges", biggestChangesCall, "month:text"},
    {"owedTotals", owedTotalsCall, ""},
    {"monthCertificate", monthCertificateCall, "month:text shop?:text"},
};

}  // namespace

std::span<const Call> ownerCalls() { return kOwnerCalls; }

}  // namespace qv::api
