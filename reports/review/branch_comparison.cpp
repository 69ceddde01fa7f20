/*
 * Totals sales, cost, expenses and stock for each location over a date range, then works out
 * gross, net and margin per location and for all of them together. Sales count at the sale's own
 * loc; returns are taken off the loc of the sale they refer to, found by reading that sale event
 * again; expense lines go to the location in the event's "cc" meta. Rows stay in a map keyed by
 * loc while events are read. Stock, the settled figures and the totals are added afterwards, and
 * the rows are then sorted by sales. A location gets a row only if some event in the range names
 * it.
 */
#include <algorithm>
#include <map>

#include "engine/catalogue/stock.h"
#include "reports/day_steps.h"
#include "reports/review/books_advice.h"

namespace qv {

namespace {

using Rows = std::map<std::string, BranchRow, std::less<>>;

// Finds or creates the row for `loc`; the name is set only when the row is first made, so a row
// found again is left as it is.
BranchRow& rowOf(Rows& rows, std::string_view loc) {
  auto [it, added] = rows.try_emplace(std::string(loc));
  if (added) it->second.loc = loc;
  return it->second;
}

// Net and cost of `lines` (sale or returned lines), added with `sign`.
void addLines(BranchRow& row, const Json& lines, int64_t sign) {
  // A sign of -1 takes returned lines off the same sums that sales add to, so a fully returned
  // sale nets to zero.
  for (const auto& line : lines.GetArray()) {
    row.sales = safeAdd(row.sales, sign * line["net"].GetInt64(), "sales");
    row.cost = safeAdd(row.cost, sign * line["cost"].GetInt64(), "cost");
  }
}

// The place the returned sale was made, "?" when the log has no such sale.
std::string saleLoc(const LedgerEngine& engine, std::string_view saleOpId) {
  // Returns whose sale cannot be found, or whose sale has no loc, all land together on a "?" row.
  auto text = engine.eventOf(saleOpId);
  if (!text) return "?";
  rapidjson::Document sale;
  parseJson(*text, sale, sale.GetAllocator());
  const Json* facts = member(sale["meta"], "sale");
  auto loc = facts ? textMember(*facts, "loc") : std::nullopt;
  return loc ? std::string(*loc) : "?";
}

// Counts debit minus credit on each EXP: line, so a credited expense line lowers the row's
// expenses.
void addExpenses(BranchRow& row, const ReadEvent& event) {
  for (const auto& line : event.doc["lines"].GetArray())
    if (jsonText(line["account"]).substr(0, 4) == "EXP:")
      row.expenses = safeAdd(row.expenses, line["debit"].GetInt64() - line["credit"].GetInt64(), "expenses");
}

// Margin is gross over sales scaled by BP_SCALE and rounded; with no sales it stays 0 so nothing
// is divided by zero.
void settle(BranchRow& row) {
  row.gross = row.sales - row.cost;
  row.net = row.gross - row.expenses;
  row.marginBp = row.sales ? mulDivRound(row.gross, BP_SCALE, row.sales) : 0;
}

}  // namespace

BranchComparison branchComparison(const LedgerEngine& engine, std::string_view from, std::string_view to) {
  Rows rows;
  for (const auto& event : eventsBetween(engine, from, to)) {
    std::string_view type = event.text("type");
    const Json& meta = event.doc["meta"];
    if (const Json* sale = type == "sale" ? member(meta, "sale") : nullptr) {
      BranchRow& row = rowOf(rows, jsonText((*sale)["loc"]));
      row.invoices += 1;
      addLines(row, (*sale)["lines"], 1);
    }
    // The return is charged to the sale's location even when that sale falls outside the range.
    if (const Json* back = type == "saleReturn" ? member(meta, "returns") : nullptr)
      addLines(rowOf(rows, saleLoc(engine, jsonText((*back)["saleOpId"]))), (*back)["lines"], -1);
    // These three checks are independent, so one event can feed a sale row and an expense row.
    if (auto cc = textMember(meta, "cc")) addExpenses(rowOf(rows, *cc), event);
  }
  BranchComparison out;
  const State& state = engine.state();
  // Stock comes from the engine's state for every catalogue item at this loc, not from the date
  // range.
  for (auto& [loc, row] : rows) {
    for (const auto& sku : state.catalogueOrder)
      row.stock = safeAdd(row.stock, stockOf(state, sku, loc).value, "stock");
    settle(row);
    out.rows.push_back(row);
    BranchRow& t = out.total;
    t.invoices += row.invoices;
    t.sales = safeAdd(t.sales, row.sales, "sales");
    t.cost = safeAdd(t.cost, row.cost, "cost");
    t.expenses = safeAdd(t.expenses, row.expenses, "expenses");
    t.stock = safeAdd(t.stock, row.stock, "stock");
  }
  // The total is settled from the summed figures, so its margin is the overall one rather than an
  // average of branch margins.
  out.total.loc = "total";
  settle(out.total);
  // Ties in sales keep the map's alphabetical loc order.
  std::stable_sort(out.rows.begin(), out.rows.end(),
                   [](const BranchRow& a, const BranchRow& b) { return a.sales > b.sales; });
  return out;
}

}  // namespace qv
