// The calls of the books reviewer and the owner's helpers: the reviewer's
// findings, the month-close checklist, the certificate, the drawer forecast,
// goods running out, the month's goal, answers to questions, the what-if and
// branches side by side. `today` is always an argument; every figure comes
// from the engine's own log.
#include <utility>

#include "api/args.h"
#include "api/calls.h"
#include "api/result.h"
#include "reports/month_close.h"
#include "reports/review/books_advice.h"
#include "reports/review/review_books.h"

namespace qv::api {

namespace {

// Runs the books reviewer and the owner's helper reports for an explicit today, month or range.
// Each call starts from the report's own option defaults, overrides only the arguments given, runs
// one report on the engine, and writes the result as JSON through a ResultWriter. Bilingual
// results carry ar and en texts side by side, and a finding's fix also carries a command parsed
// back into JSON. branchComparison writes every branch row and the total with one shared row
// builder. kReviewCalls binds each name to its function and argument spec.
std::string reviewBooksCall(LedgerEngine& engine, const Json& args) {
  ReviewOptions options;
  options.today = textArg(args, "today");
  // Each option keeps the value ReviewOptions sets unless the caller gives one, because the
  // current field is passed as the fallback.
  options.cash = optionalText(args, "cash", options.cash);
  options.loc = optionalText(args, "loc", options.loc);
  options.maxDiscPct = integerOr(args, "maxDiscPct", options.maxDiscPct);
  options.cashCeiling = integerOr(args, "cashCeiling", options.cashCeiling);
  options.currency = optionalText(args, "currency", options.currency);
  ResultWriter o;
  // Each finding becomes an object with rule, level, and its ar and en texts.
  return o.write(o.list(reviewBooks(engine, options), [&o](const Finding& f) {
    Json row = o.object();
    o.put(row, "rule", f.rule);
    o.put(row, "level", f.level);
    o.put(row, "ar", f.ar);
    o.put(row, "en", f.en);
    // opId and fix are added only when the finding has them, so rows differ in their members.
    if (f.opId) o.put(row, "opId", *f.opId);
    if (f.fix) {
      Json fix = o.object();
      o.put(fix, "ar", f.fix->ar);
      o.put(fix, "en", f.fix->en);
      // cmd is held as text and parsed into JSON, so it nests as an object instead of a quoted
      // string.
      o.put(fix, "cmd", o.parsed(f.fix->cmd));
      o.put(row, "fix", std::move(fix));
    }
    return row;
  }));
}

std::string monthCloseChecksCall(LedgerEngine& engine, const Json& args) {
  // The cash account falls back to "CASH:main" when not given.
  MonthChecklist checks = monthCloseChecks(engine, textArg(args, "month"), optionalText(args, "cash", "CASH:main"));
  ResultWriter o;
  Json out = o.object();
  o.put(out, "items", o.list(checks.items, [&o](const CheckItem& item) {
    Json row = o.object();
    o.put(row, "ar", item.ar);
    o.put(row, "en", item.en);
    o.flag(row, "ok", item.ok);
    return row;
  }));
  o.flag(out, "ready", checks.ready);
  // operations goes in as it comes from the checklist, next to the ready flag.
  o.put(out, "operations", checks.operations);
  return o.write(out);
}

std::string booksCertificateCall(LedgerEngine& engine, const Json& args) {
  BooksCertificate c = booksCertificate(engine, textArg(args, "from"), textArg(args, "to"));
  ResultWriter o;
  Json out = o.object();
  o.put(out, "from", c.from);
  o.put(out, "to", c.to);
  o.numbers(out, {{"operations", c.operations},
                  {"firstSeq", c.firstSeq},
                  {"lastSeq", c.lastSeq},
                  {"assets", c.assets},
                  {"equity", c.equity}});
  o.put(out, "seal", c.seal);
  // chainOk and balanced are written as separate flags from the certificate.
  o.flag(out, "chainOk", c.chainOk);
  o.flag(out, "balanced", c.balanced);
  return o.write(out);
}

std::string drawerForecastCall(LedgerEngine& engine, const Json& args) {
  // Uses the same "CASH:main" fallback as the month-close checks.
  DrawerForecast f = drawerForecast(engine, textArg(args, "today"), optionalText(args, "cash", "CASH:main"));
  ResultWriter o;
  Json out = o.object();
  o.put(out, "tomorrow", f.tomorrow);
  o.numbers(out, {{"expectedCashSales", f.expectedCashSales},
                  {"suggestedFloat", f.suggestedFloat},
                  {"basedOnDays", f.basedOnDays}});
  return o.write(out);
}

std::string runningOutCall(LedgerEngine& engine, const Json& args) {
  RunningOutOptions options;
  options.loc = optionalText(args, "loc", options.loc);
  // days and cover keep the RunningOutOptions defaults unless given.
  options.days = integerOr(args, "days", options.days);
  options.cover = integerOr(args, "cover", options.cover);
  ResultWriter o;
  return o.write(o.list(runningOut(engine, textArg(args, "today"), options), [&o](const RunningOutRow& r) {
    Json row = o.object();
    o.put(row, "sku", r.sku);
    o.put(row, "name", r.name);
    o.numbers(row, {{"perDay", r.perDay}, {"have", r.have}, {"daysLeft", r.daysLeft}, {"order", r.order}});
    // runsOut is put after the numbers, as it comes from the row.
    o.put(row, "runsOut", r.runsOut);
    return row;
  }));
}

std::string monthGoalCall(LedgerEngine& engine, const Json& args) {
  GoalProgress g = monthGoal(engine, textArg(args, "today"), integerArg(args, "goal"));
  ResultWriter o;
  Json out = o.object();
  o.put(out, "month", g.month);
  o.numbers(out, {{"profit", g.profit},
                  {"sales", g.sales},
                  {"margin", g.margin},
                  {"daysLeft", g.daysLeft},
                  {"needProfit", g.needProfit}});
  // salesPerDay is written as null when the goal report has none, so the key is always present.
  o.put(out, "salesPerDay", g.salesPerDay ? Json(*g.salesPerDay) : Json());
  o.flag(out, "onTrack", g.onTrack);
  return o.write(out);
}

std::string askBooksCall(LedgerEngine& engine, const Json& args) {
  // The currency falls back to "EGP" when not given.
  Answer answer = askBooks(engine, textArg(args, "question"), textArg(args, "today"), optionalText(args, "currency", "EGP"));
  ResultWriter o;
  Json out = o.object();
  o.put(out, "ar", answer.ar);
  o.put(out, "en", answer.en);
  return o.write(out);
}

std::string financialTwinCall(LedgerEngine& engine, const Json& args) {
  // Each absent lever counts as 0, so the caller sends only the changes it wants to try.
  TwinInput in{integerOr(args, "discountPct", 0), integerOr(args, "priceUpPct", 0),
               integerOr(args, "volumeChangePct", 0), integerOr(args, "extraMonthlyCost", 0)};
  TwinResult t = financialTwin(engine, textArg(args, "today"), in);
  ResultWriter o;
  // before and after are filled separately and then moved into out, so each is added exactly once.
  Json out = o.object(), before = o.object(), after = o.object();
  o.numbers(before, {{"sales", t.beforeSales}, {"profit", t.beforeProfit}});
  o.numbers(after,
            {{"sales", t.afterSales}, {"cogs", t.afterCogs}, {"expenses", t.afterExpenses}, {"profit", t.afterProfit}});
  o.put(out, "before", std::move(before));
  o.put(out, "after", std::move(after));
  // change and salesToKeepProfit sit at the top level, beside the two snapshots.
  o.numbers(out, {{"change", t.change}, {"salesToKeepProfit", t.salesToKeepProfit}});
  return o.write(out);
}

std::string branchComparisonCall(LedgerEngine& engine, const Json& args) {
  BranchComparison b = branchComparison(engine, textArg(args, "from"), textArg(args, "to"));
  ResultWriter o;
  // One builder serves both the branch rows and the total, so the total always has the same
  // members as a branch.
  auto rowOf = [&o](const BranchRow& r) {
    Json row = o.object();
    o.put(row, "loc", r.loc);
    o.numbers(row, {{"invoices", r.invoices},
                    {"sales", r.sales},
                    {"cost", r.cost},
                    {"expenses", r.expenses},
                    {"stock", r.stock},
                    {"gross", r.gross},
                    {"net", r.net},
                    {"marginBp", r.marginBp}});
    return row;
  };
  Json out = o.object();
  o.put(out, "rows", o.list(b.rows, rowOf));
  // The total is built with the same rowOf as the rows above it.
  o.put(out, "total", rowOf(b.total));
  return o.write(out);
}

constexpr Call kReviewCalls[] = {
    {"reviewBooks", reviewBooksCall, "today:text cash?:text loc?:text maxDiscPct?:integer cashCeiling?:integer currency?:text"},
    {"monthCloseChecks", monthCloseChecksCall, "month:text cash?:text"},
    {"booksCertificate", booksCertificateCall, "from:text to:text"},
    {"drawerForecast", drawerForecastCall, "today:text cash?:text"},
    {"runningOut", runningOutCall, "today:text loc?:text days?:integer cover?:integer"},
    {"monthGoal", monthGoalCall, "today:text goal:integer"},
    {"askBooks", askBooksCall, "question:text today:text currency?:text"},
    {"financialTwin", financialTwinCall, "today:text discountPct?:integer priceUpPct?:integer volumeChangePct?:integer extraMonthlyCost?:integer"},
    {"branchComparison", branchComparisonCall, "from:text to:text"},
};

}  // namespace

// Returns a view of the static table, valid for the whole program.
std::span<const Call> reviewCalls() { return kReviewCalls; }

}  // namespace qv::api
