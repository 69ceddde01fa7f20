/*
 * Runs every rule in kRules over one shared Review, which holds the engine, the options and the
 * events of the last 30 days, read once. Each rule appends findings to it. The findings are then
 * sorted stably by level, red before gold before everything else, so rule order is kept within a
 * level.
 */
#include "reports/review/review_books.h"

#include <algorithm>

#include "engine/catalogue/product_name.h"
#include "reports/amount_text.h"
#include "reports/review/review_rules.h"

namespace qv {

namespace {

using Rule = void (*)(Review&);

// This order is the order of findings within each level.
constexpr Rule kRules[] = {
    ruleChain,          ruleTrialBalance,        ruleBelowCost,  ruleBigDiscount, ruleLateReturn, ruleDuplicatePurchase,
    ruleDrawerShort,    rulePriceUnderCost,      ruleExpired,    ruleCashHigh,    ruleOverdue,    ruleBankUnmatched,
    rulePayrollMissing, ruleDepreciationMissing, ruleOddExpense, ruleQuickOften,  ruleLowStock,   ruleManyUndo,
    rulePriceChurn,     ruleBalanceSheet,
};

// Any level other than red or gold ranks with info.
int levelRank(std::string_view level) { return level == "red" ? 0 : level == "gold" ? 1 : 2; }

}  // namespace

std::string Review::money(int64_t amount) const { return csvAmount(amount, options.currency); }

std::string Review::nameOf(std::string_view sku) const { return productName(engine.state(), sku); }

Finding& Review::add(std::string_view rule, std::string_view level, std::string ar, std::string en) {
  Finding& f = findings.emplace_back();
  f.rule = rule;
  f.level = level;
  f.ar = std::move(ar);
  f.en = std::move(en);
  return f;
}

std::string seqText(const ReadEvent& event) { return "#" + std::to_string(event.seq()); }

std::string actorOf(const ReadEvent& event) {
  std::string_view by = event.text("by");
  return by.empty() ? "?" : std::string(by);
}

std::vector<Finding> reviewBooks(const LedgerEngine& engine, const ReviewOptions& options) {
  Review review{engine, options, addDays(options.today, -30), {}, {}};
  // The far-future end date takes in every event from recentFrom on.
  review.recent = eventsBetween(engine, review.recentFrom, "9999-12-31");
  for (Rule rule : kRules) rule(review);
  std::stable_sort(review.findings.begin(), review.findings.end(),
                   [](const Finding& a, const Finding& b) { return levelRank(a.level) < levelRank(b.level); });
  return std::move(review.findings);
}

}  // namespace qv
