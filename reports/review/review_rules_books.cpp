// The reviewer's rules on the books as a whole: the self-check, the trial
// balance and balance sheet, the drawer, debts, bank matching and the
// month-end duties.
#include <unordered_set>

#include "engine/base/calendar.h"
#include "engine/base/canonical.h"
#include "engine/books/books.h"
#include "engine/money/money.h"
#include "engine/money/period_duties.h"
#include "reports/debt_aging.h"
#include "reports/review/review_rules.h"
#include "reports/statements.h"

namespace qv {

namespace {

// The month before today's, YYYY-MM.
std::string lastMonth(const Review& r) { return monthRange(r.options.today, 1).from.substr(0, 7); }

}  // namespace

// One red finding for each text audit() gives; nothing when it gives none.
void ruleChain(Review& r) {
  for (const auto& text : r.engine.audit())
    r.add("chain", "red", "المراجع لقى فرق: " + text, "The auditor found a difference: " + text);
}

void ruleTrialBalance(Review& r) {
  // The whole history is checked, with no date limit.
  if (!computeTrialBalance(r.engine, {"0000-01-01", "9999-12-31"}).balanced)
    r.add("tb", "red", "ميزان المراجعة مش متزن", "The trial balance does not balance");
}

void ruleCashHigh(Review& r) {
  int64_t held = balance(r.engine.state(), r.options.cash), ceiling = r.options.cashCeiling;
  if (held <= ceiling) return;
  // Moves enough to leave half the ceiling in the drawer. Example: held 7000000 with a ceiling of
  // 5000000 moves 4500000, leaving 2500000.
  int64_t move = held - ceiling / 2;
  rapidjson::Document cmd(rapidjson::kObjectType);
  JsonAlloc& a = cmd.GetAllocator();
  cmd.AddMember("type", "moneyTransfer", a)
      .AddMember("from", jsonString(r.options.cash, a), a)
      .AddMember("to", "BANK", a)
      .AddMember("amount", Json(move), a);
  Finding& f = r.add("cash-high", "info", "الدرج فيه " + r.money(held) + " — أأمن تحوّل جزء للبنك",
                     "The drawer holds a lot of cash");
  // The ready command is the canonical JSON text of a moneyTransfer from the configured cash
  // account to BANK.
  f.fix = FindingFix{"حوّل " + r.money(move) + " للبنك", "Move " + r.money(move) + " to the bank", canonicalJson(cmd)};
}

void ruleOverdue(Review& r) {
  for (const auto& row : debtAging(r.engine, PartySide::Customer, r.options.today)) {
    // Only debts over 60 days count; the 31–60 bucket raises nothing.
    int64_t late = row.d61_90 + row.d90plus;
    if (late > 0)
      r.add("overdue", "gold", row.id + " عليه " + r.money(late) + " متأخرة أكتر من شهرين",
            row.id + " owes money over two months late");
  }
}

// Every old bank event of the log is looked at, so none is parsed: its
// type and journal are read from its text. The log keeps each event's text
// once, so a text's address names its event.
void ruleBankUnmatched(Review& r) {
  std::unordered_set<const char*> matched;
  for (const auto& [opId, statement] : r.engine.state().reconciled)
    if (auto text = r.engine.eventOf(opId)) matched.insert(text->data());
  int64_t open = 0;
  // Only events dated before the recent window are looked at.
  for (size_t position : positionsBetween(r.engine, "0000-01-01", addDays(r.recentFrom, -1), {"BANK"})) {
    std::string_view text = r.engine.eventText(position);
    // The journal text is searched for a line object that opens with "account":"BANK". An event
    // counts once however many BANK lines it has.
    if (journalText(text).find("{\"account\":\"BANK\",") == std::string_view::npos) continue;
    // Reconcile events themselves are never counted as open.
    if (!matched.contains(text.data()) && eventHead(text).type != "reconcile") ++open;
  }
  if (open > 0)
    r.add("bank-unmatched", "info", std::to_string(open) + " حركة بنك أقدم من شهر لسه ما اتطابقتش مع كشف البنك",
          std::to_string(open) + " bank lines older than a month are not matched");
}

void rulePayrollMissing(Review& r) {
  // The previous month is checked, so the current month's payroll is never flagged.
  std::string month = lastMonth(r);
  if (payrollMissing(r.engine.state(), month))
    r.add("payroll-missing", "gold", "مرتبات " + month + " لسه ما اتعملتش",
          "Payroll for " + month + " has not been run");
}

void ruleDepreciationMissing(Review& r) {
  std::string month = lastMonth(r);
  if (!depreciationMissing(r.engine.state(), month)) return;
  rapidjson::Document cmd(rapidjson::kObjectType);
  JsonAlloc& a = cmd.GetAllocator();
  // The ready command posts a depreciate event for that month.
  cmd.AddMember("type", "depreciate", a).AddMember("month", jsonString(month, a), a);
  Finding& f = r.add("depr-missing", "gold", "إهلاك " + month + " لسه ما اتسجّلش للأصول",
                     "Depreciation for " + month + " is missing");
  f.fix = FindingFix{"سجّل إهلاك " + month, "Post depreciation for " + month, canonicalJson(cmd)};
}

void ruleBalanceSheet(Review& r) {
  // The balance sheet is checked as of today.
  if (!balanceSheet(r.engine, r.options.today).balanced)
    r.add("bs", "red", "الميزانية مش متزنة", "The balance sheet does not balance");
}

}  // namespace qv
