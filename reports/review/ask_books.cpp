// Answers to a few plain questions about the books, matched by words in the
// question (Arabic spelled loosely, or English) in a fixed order.
#include <algorithm>
#include <map>

#include "engine/base/calendar.h"
#include "engine/books/books.h"
#include "engine/catalogue/product_name.h"
#include "reports/amount_text.h"
#include "reports/day_steps.h"
#include "reports/review/books_advice.h"

namespace qv {

namespace {

// Carries the engine, the day and the currency into each answer; money writes an amount with
// csvAmount in that currency.
struct Asking {
  const LedgerEngine& engine;
  std::string_view today, currency;
  std::string money(int64_t amount) const { return csvAmount(amount, currency); }
};

// Alef forms to bare alef, teh marbuta to heh, Latin letters to lower case,
// so "أكتر" and "اكتر", "Profit" and "profit" match alike.
std::string normalised(std::string_view question) {
  std::string out(question);
  auto replace = [&out](std::string_view from, std::string_view to) {
    // Each search resumes after the text just put in, so the output is never scanned again for a
    // match.
    for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
      out.replace(at, from.size(), to);
  };
  for (std::string_view alef : {"أ", "إ", "آ"}) replace(alef, "ا");
  replace("ة", "ه");
  // Arabic letters are multi-byte UTF-8 with no byte in 'A'..'Z', so only Latin capitals change.
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
  return out;
}

bool hasAny(const std::string& text, std::initializer_list<std::string_view> words) {
  // A plain substring test: a word also matches inside a longer word, which is why askBooks checks
  // in a fixed order.
  return std::any_of(words.begin(), words.end(),
                     [&text](std::string_view w) { return text.find(w) != std::string::npos; });
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  // The separator goes only between parts; no parts give an empty string.
  for (const auto& part : parts) out.append(out.empty() ? "" : " · ").append(part);
  return out;
}

// The three largest of `amounts`, each written by `show`, joined.
template <typename Amounts, typename Show>
std::string topThree(const Amounts& amounts, Show show) {
  std::vector<std::pair<std::string, int64_t>> ranked(amounts.begin(), amounts.end());
  // A stable sort, largest first, so equal amounts keep their key order; fewer than three entries
  // give fewer parts.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<std::string> parts;
  for (size_t i = 0; i < ranked.size() && i < 3; ++i) parts.push_back(show(ranked[i].first, ranked[i].second));
  return joined(parts);
}

// One cause of the profit change, signed so that a positive value raised profit.
struct Reason {
  std::string ar, en;
  int64_t value;
};

Answer profitDown(const Asking& q) {
  const State& state = q.engine.state();
  // The seven days ending today are compared with the seven before: on day 14 of a month, days
  // 8–14 against days 1–7.
  ProfitAndLoss now = profitAndLoss(state, addDays(q.today, -6), q.today);
  ProfitAndLoss before = profitAndLoss(state, addDays(q.today, -13), addDays(q.today, -7));
  int64_t change = now.netProfit - before.netProfit;
  // Cost rows are negated so that a rise lowers profit. Example: expenses 500 now against 300
  // before give -200.
  std::vector<Reason> reasons = {
      {"المبيعات", "Sales", now.sales - before.sales},
      {"تكلفة البضاعة", "Cost of goods", -(now.cogs - before.cogs)},
      {"المصروفات", "Expenses", -(now.totalExpenses - before.totalExpenses)},
      {"فروق الجرد", "Stock differences", -(now.shrinkage - before.shrinkage)},
      {"المرتجعات", "Returns", -(now.returns - before.returns)},
  };
  std::stable_sort(reasons.begin(), reasons.end(), [change](const Reason& a, const Reason& b) {
    // When profit fell, the most negative cause comes first; otherwise the most positive. The list
    // has five entries, so indexes 0 and 1 always exist.
    return change < 0 ? a.value < b.value : a.value > b.value;
  });
  std::string thisWeek = q.money(now.netProfit), lastWeek = q.money(before.netProfit);
  // Only a change of zero or more gets an explicit "+"; the English text gives no change figure
  // and only one cause.
  std::string ar = "ربح الأسبوع ده " + thisWeek + " مقابل " + lastWeek + " الأسبوع اللي فات (" +
                   (change >= 0 ? "+" : "") + q.money(change) + ")." +
                   (change < 0 ? " أكبر سبب للنقص" : " أكبر سبب للزيادة") + ": " + reasons[0].ar + " (" +
                   q.money(reasons[0].value) + ")، وبعده " + reasons[1].ar + " (" + q.money(reasons[1].value) + ")";
  std::string en = "Profit this week " + thisWeek + " vs " + lastWeek + ". Biggest reason: " + reasons[0].en + " (" +
                   q.money(reasons[0].value) + ")";
  return {ar, en};
}

Answer salesSoFar(const Asking& q) {
  const State& state = q.engine.state();
  ProfitAndLoss day = profitAndLoss(state, q.today, q.today);
  // Index 0 names the current month, so this runs from its first day to today, not to the month's
  // end.
  ProfitAndLoss month = profitAndLoss(state, monthRange(q.today, 0).from, q.today);
  std::string today = q.money(day.sales - day.returns), sofar = q.money(month.sales - month.returns);
  return {"بعت النهارده " + today + " والشهر ده " + sofar, "Sales today " + today + ", this month " + sofar};
}

Answer bestItems(const Asking& q) {
  DayRange month = monthRange(q.today, 0);
  std::map<std::string, int64_t> profit;  // by name, so open items of one name add up
  // The whole calendar month is read, including days after today.
  for (const auto& event : eventsBetween(q.engine, month.from, month.to)) {
    const Json* sale = event.text("type") == "sale" ? member(event.doc["meta"], "sale") : nullptr;
    if (!sale) continue;
    for (const auto& line : (*sale)["lines"].GetArray()) {
      auto name = textMember(line, "name");
      // Lines without a name take the product name of their sku, and lines sharing a name are
      // summed together.
      std::string key = name ? std::string(*name) : productName(q.engine.state(), jsonText(line["sku"]));
      profit[key] += line["net"].GetInt64() - line["cost"].GetInt64();
    }
  }
  // Empty only when no sale line falls in the month; sales whose profit sums to zero are still
  // listed.
  if (profit.empty()) return {"مفيش مبيعات الشهر ده لسه", "No sales this month yet"};
  std::string list =
      topThree(profit, [&q](const std::string& name, int64_t p) { return name + " (" + q.money(p) + ")"; });
  return {"أكتر أصناف كسّبتك الشهر ده: " + list, "Most profitable this month: " + list};
}

Answer debtors(const Asking& q) {
  std::vector<std::string> parts;
  for (const auto& row : receivables(q.engine.state()))
    if (row.amount > 0 && parts.size() < 5) parts.push_back(row.id + " " + q.money(row.amount));
  if (parts.empty()) return {"محدش عليه فلوس", "Nobody owes anything"};
  return {"اللي عليهم فلوس: " + joined(parts), "Who owes: " + joined(parts)};
}

Answer cashHeld(const Asking& q) {
  // The accounts are fixed here, whatever drawer account the reviewer is configured with.
  std::string cash = q.money(balance(q.engine.state(), "CASH:main")), bank = q.money(balance(q.engine.state(), "BANK"));
  return {"الدرج فيه " + cash + " والبنك " + bank, "Drawer " + cash + ", bank " + bank};
}

Answer expensesSoFar(const Asking& q) {
  ProfitAndLoss month = profitAndLoss(q.engine.state(), monthRange(q.today, 0).from, q.today);
  std::string total = q.money(month.totalExpenses);
  std::string ar = "مصروفات الشهر " + total;
  if (!month.expenses.empty()) {
    // Only the Arabic text lists the largest categories.
    ar += " — أكبرها: " + topThree(month.expenses, [&q](const std::string& category, int64_t amount) {
            return category + " " + q.money(amount);
          });
  }
  return {ar, "Expenses this month " + total};
}

}  // namespace

Answer askBooks(const LedgerEngine& engine, std::string_view question, std::string_view today,
                std::string_view currency) {
  // Without this, a question matching no keyword would return the help text even for a bad date.
  monthRange(today, 0);  // "BAD_DATE" before any answer is worked out
  Asking q{engine, today, currency};
  std::string text = normalised(question);
  // Profit with a word of falling comes first, since such a question can also hold other keywords.
  if (hasAny(text, {"ربح", "كسب", "profit"}) && hasAny(text, {"قل", "نقص", "ليه", "why", "down", "وقع"}))
    return profitDown(q);
  if (hasAny(text, {"مبيعات", "بعت", "sales"})) return salesSoFar(q);
  if (hasAny(text, {"اكتر صنف", "افضل صنف", "best", "top"})) return bestItems(q);
  // Checked before the cash words, so "مين عليه فلوس" goes to debtors even though it holds "فلوس".
  if (hasAny(text, {"عليه", "مديون", "owe", "متاخر"})) return debtors(q);
  if (hasAny(text, {"درج", "كاش", "فلوس", "cash"})) return cashHeld(q);
  if (hasAny(text, {"مصروف", "صرفت", "expense"})) return expensesSoFar(q);
  return {"جرّب تسأل: ليه الربح قل؟ · بعت كام؟ · أكتر صنف كسبني؟ · مين عليه فلوس؟ · الدرج فيه كام؟ · صرفت كام؟",
          "Try: why did profit drop? · sales? · best product? · who owes? · cash? · expenses?"};
}

}  // namespace qv
