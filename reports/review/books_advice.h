// The owner's plain-language helpers over the books: the drawer's float for
// tomorrow, goods about to run out, the month's goal, a what-if of prices
// and volume, branches side by side and answers to a few questions. `today`
// is always given: nothing here reads a clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/ledger.h"

namespace qv {

struct DrawerForecast {
  std::string tomorrow;
  int64_t expectedCashSales = 0, suggestedFloat = 0, basedOnDays = 0;
};
// From the cash sales of up to eight earlier days on tomorrow's weekday.
DrawerForecast drawerForecast(const LedgerEngine& engine, std::string_view today, std::string_view cash);

struct RunningOutRow {
  std::string sku, name;
  int64_t perDay = 0, have = 0, daysLeft = 0;
  std::string runsOut;
  int64_t order = 0;
};
struct RunningOutOptions {
  std::string loc = "shop";
  int64_t days = 14;   // the window of use looked at, and how soon counts as soon
  int64_t cover = 14;  // days an order should last
};
// Fewest days left first; quantities in thousandths of the base unit.
std::vector<RunningOutRow> runningOut(const LedgerEngine& engine, std::string_view today,
                                      const RunningOutOptions& options);

struct GoalProgress {
  std::string month;
  int64_t profit = 0, sales = 0, margin = 0, daysLeft = 0, needProfit = 0;
  std::optional<int64_t> salesPerDay;  // none without a margin to work from
  bool onTrack = false;
};
GoalProgress monthGoal(const LedgerEngine& engine, std::string_view today, int64_t goal);

struct TwinInput {
  int64_t discountPct = 0, priceUpPct = 0, volumeChangePct = 0, extraMonthlyCost = 0;
};
struct TwinResult {
  int64_t beforeSales = 0, beforeProfit = 0;
  int64_t afterSales = 0, afterCogs = 0, afterExpenses = 0, afterProfit = 0;
  int64_t change = 0, salesToKeepProfit = 0;
};
// Next month as the last 30 days with the changes applied.
TwinResult financialTwin(const LedgerEngine& engine, std::string_view today, const TwinInput& input);

struct BranchRow {
  std::string loc;
  int64_t invoices = 0, sales = 0, cost = 0, expenses = 0, stock = 0, gross = 0, net = 0, marginBp = 0;
};
struct BranchComparison {
  std::vector<BranchRow> rows;  // most sales first
  BranchRow total;
};
BranchComparison branchComparison(const LedgerEngine& engine, std::string_view from, std::string_view to);

struct Answer {
  std::string ar, en;
};
// Amounts in the texts are written in the shop's currency.
Answer askBooks(const LedgerEngine& engine, std::string_view question, std::string_view today,
                std::string_view currency);

}  // namespace qv
