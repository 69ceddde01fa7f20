// What the reviewer's rules share: the options, the day that begins
// "recent", the recent events read once, and the words the texts use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/day_steps.h"
#include "reports/review/review_books.h"

namespace qv {

struct Review {
  const LedgerEngine& engine;
  const ReviewOptions& options;
  std::string recentFrom;         // today - 30 days
  std::vector<ReadEvent> recent;  // events with lines dated from recentFrom on, in log order
  std::vector<Finding> findings;

  std::string money(int64_t amount) const;         // major units, no grouping
  std::string nameOf(std::string_view sku) const;  // the product's name, or the code
  Finding& add(std::string_view rule, std::string_view level, std::string ar, std::string en);
};

// "#SEQ", as the texts write an event's number.
std::string seqText(const ReadEvent& event);
// Who acted on an event: its `by`, or "?".
std::string actorOf(const ReadEvent& event);

// The rules, each adding its findings in rule order.
void ruleChain(Review& r);
void ruleTrialBalance(Review& r);
void ruleBelowCost(Review& r);
void ruleBigDiscount(Review& r);
void ruleLateReturn(Review& r);
void ruleDuplicatePurchase(Review& r);
void ruleDrawerShort(Review& r);
void rulePriceUnderCost(Review& r);
void ruleExpired(Review& r);
void ruleCashHigh(Review& r);
void ruleOverdue(Review& r);
void ruleBankUnmatched(Review& r);
void rulePayrollMissing(Review& r);
void ruleDepreciationMissing(Review& r);
void ruleOddExpense(Review& r);
void ruleQuickOften(Review& r);
void ruleLowStock(Review& r);
void ruleManyUndo(Review& r);
void rulePriceChurn(Review& r);
void ruleBalanceSheet(Review& r);

}  // namespace qv
