// The reviewer's rules that read events: sales below cost, big discounts,
// late returns, repeated purchases, short drawers, odd expenses and undos.
#include <map>

#include "engine/base/primitives.h"
#include "reports/review/review_rules.h"

namespace qv {

namespace {

// The event's journal lines array.
const Json& lines(const ReadEvent& event) { return event.doc["lines"]; }

// The first line on `account` with an amount on `side` ("debit"/"credit").
int64_t firstAmount(const ReadEvent& event, std::string_view account, const char* side) {
  // Only the first positive amount is returned; later lines on the same account are ignored, and 0
  // means none.
  for (const auto& line : lines(event).GetArray())
    if (jsonText(line["account"]) == account && line[side].GetInt64() > 0) return line[side].GetInt64();
  return 0;
}

int64_t debitsOf(const ReadEvent& event) {
  int64_t total = 0;
  // The sum of all debits stands for a purchase's total when purchases are grouped.
  for (const auto& line : lines(event).GetArray()) total += line["debit"].GetInt64();
  return total;
}

// Prefix test; an account shorter than four characters compares whole and fails.
bool isExpenseAccount(std::string_view account) { return account.substr(0, 4) == "EXP:"; }

// The first expense line with a debit: its account and amount.
std::optional<std::pair<std::string_view, int64_t>> firstExpense(const ReadEvent& event) {
  for (const auto& line : lines(event).GetArray())
    if (isExpenseAccount(jsonText(line["account"])) && line["debit"].GetInt64() > 0)
      return std::pair{jsonText(line["account"]), line["debit"].GetInt64()};
  return std::nullopt;
}

const Json* metaOf(const ReadEvent& event, std::string_view key) { return member(event.doc["meta"], key); }

// Sets the finding's opId from the event and returns the same finding.
Finding& aboutEvent(Finding& f, const ReadEvent& event) {
  f.opId = std::string(event.text("opId"));
  return f;
}

// Per actor, how many of `events` pass `counts`.
template <typename Pred>
std::map<std::string, int64_t> countByActor(const std::vector<ReadEvent>& events, Pred counts) {
  // Keyed by actorOf, so events without `by` are counted together under "?".
  std::map<std::string, int64_t> perActor;
  for (const auto& event : events)
    if (counts(event)) perActor[actorOf(event)] += 1;
  return perActor;
}

}  // namespace

void ruleBelowCost(Review& r) {
  for (const auto& event : r.recent) {
    const Json* sale = event.text("type") == "sale" ? metaOf(event, "sale") : nullptr;
    if (!sale) continue;
    for (const auto& line : (*sale)["lines"].GetArray()) {
      std::string_view sku = jsonText(line["sku"]);
      int64_t net = line["net"].GetInt64(), cost = line["cost"].GetInt64();
      // Open items are skipped. Every other line below cost gets its own finding, so one invoice
      // can give several.
      if (sku == OPEN_ITEM_SKU || net >= cost) continue;
      std::string name = r.nameOf(sku);
      aboutEvent(r.add("below-cost", "gold",
                       "«" + name + "» اتباع بأقل من تكلفته في العملية " + seqText(event) + " (" + r.money(net) +
                           " مقابل " + r.money(cost) + ")",
                       "\"" + name + "\" sold below cost in " + seqText(event)),
                 event);
    }
  }
}

void ruleBigDiscount(Review& r) {
  for (const auto& event : r.recent) {
    int64_t sales = firstAmount(event, "SALES", "credit");
    int64_t discount = firstAmount(event, "SALES_DISCOUNTS", "debit");
    // Discount share over maxDiscPct, cross-multiplied. Example: a limit of 20 on sales of 1000
    // passes a discount of 200, while 201 is flagged.
    if (sales <= 0 || int128(discount) * 100 <= int128(r.options.maxDiscPct) * sales) continue;
    std::string pct = std::to_string(mulDivRound(discount, 100, sales)) + "%";
    // Only the Arabic text names who gave the discount.
    std::string by = event.text("by").empty() ? "" : " (بواسطة " + std::string(event.text("by")) + ")";
    aboutEvent(r.add("big-discount", "gold", "خصم " + pct + " على الفاتورة " + seqText(event) + by,
                     pct + " discount on " + seqText(event)),
               event);
  }
}

void ruleLateReturn(Review& r) {
  for (const auto& event : r.recent) {
    const Json* facts = event.text("type") == "saleReturn" ? metaOf(event, "returns") : nullptr;
    auto saleText = facts ? r.engine.eventOf(jsonText((*facts)["saleOpId"])) : std::nullopt;
    // Returns whose sale cannot be found are skipped.
    if (!saleText) continue;
    rapidjson::Document sale;
    parseJson(*saleText, sale, sale.GetAllocator());
    int64_t days = daysBetween(jsonText(sale["date"]), event.text("date"));
    // Up to 14 days after the sale is passed; 15 or more is flagged.
    if (days <= 14) continue;
    aboutEvent(
        r.add("late-return", "info", "مرتجع " + seqText(event) + " بعد " + std::to_string(days) + " يوم من البيع",
              "Return " + seqText(event) + " long after the sale"),
        event);
  }
}

void ruleDuplicatePurchase(Review& r) {
  // Only purchases of one supplier and one total can match, so each is
  // compared within its group, in log order.
  std::map<std::pair<std::string_view, int64_t>, std::vector<const ReadEvent*>> groups;
  for (const auto& event : r.recent) {
    const Json* p = event.text("type") == "purchase" ? metaOf(event, "purchase") : nullptr;
    auto supplier = p ? textMember(*p, "supplierId") : std::nullopt;
    // The keys view text inside r.recent's documents, so groups must not outlive r. Purchases
    // without a supplier are left out.
    if (supplier && !supplier->empty()) groups[{*supplier, debitsOf(event)}].push_back(&event);
  }
  for (const auto& [key, purchases] : groups)
    for (size_t b = 0; b < purchases.size(); ++b)
      for (size_t a = 0; a < b; ++a) {
        const ReadEvent &first = *purchases[a], &later = *purchases[b];
        int64_t days = daysBetween(first.text("date"), later.text("date"));
        // Each pair dated 0–3 days apart gives a finding on the later one, so three alike
        // purchases give three findings.
        if (days < 0 || days > 3) continue;
        aboutEvent(r.add("dup-purchase", "gold",
                         "فاتورة شراء " + seqText(later) + " شبه " + seqText(first) +
                             " بالظبط من نفس المورد — اتأكد إنها مش متكررة",
                         "Purchase " + seqText(later) + " looks like " + seqText(first)),
                   later);
      }
}

void ruleDrawerShort(Review& r) {
  // A short close is the only close with a debit on the over/short account.
  auto closes = eventsBetween(r.engine, "0000-01-01", "9999-12-31", {"CASH_OVER_SHORT", "closeShift"});
  auto shorts = countByActor(closes, [](const ReadEvent& e) {
    const Json* shift = e.text("type") == "closeShift" ? metaOf(e, "shift") : nullptr;
    return shift && (*shift)["counted"].GetInt64() < (*shift)["expected"].GetInt64();
  });
  for (const auto& [by, n] : shorts)
    if (n >= 2)
      r.add("drawer-short", "red", "الدرج نقص " + std::to_string(n) + " مرات في ورديات " + by,
            "The drawer came up short " + std::to_string(n) + " times on " + by + "'s shifts");
}

void ruleOddExpense(Review& r) {
  struct Usual {
    int128 sum = 0;
    int64_t count = 0;
  };
  std::map<std::string, Usual, std::less<>> usual;
  // Every expense of the log: of each, only its journal is parsed.
  JsonAlloc alloc;
  for (size_t position : positionsBetween(r.engine, "0000-01-01", "9999-12-31", {"EXP:", "expense"})) {
    // The allocator is cleared for each event, so memory does not pile up over the whole log.
    alloc.Clear();
    Json journal;
    // A truthy parseJson result or a journal that is not an array skips the event.
    if (parseJson(journalText(r.engine.eventText(position)), journal, alloc) || !journal.IsArray()) continue;
    for (const auto& line : journal.GetArray())
      if (isExpenseAccount(jsonText(line["account"])) && line["debit"].GetInt64() > 0) {
        Usual& u = usual[std::string(jsonText(line["account"]))];
        u.sum += line["debit"].GetInt64();
        u.count += 1;
      }
  }
  // The usual amounts cover the whole log, this expense included, so its own size raises the mean
  // it is compared with.
  for (const auto& event : r.recent) {
    auto expense = event.text("type") == "expense" ? firstExpense(event) : std::nullopt;
    if (!expense) continue;
    const Usual& u = usual[std::string(expense->first)];
    // debit > 3 × mean, without dividing: debit × count > 3 × sum.
    if (u.count < 4 || int128(expense->second) * u.count <= 3 * u.sum) continue;
    // Rounded ratio of the debit to the mean, halves up. Example: four debits summing 4000 (mean
    // 1000) and a debit of 3500 give (28000+4000)/8000 = 4.
    int64_t times = int64_t((int128(expense->second) * u.count * 2 + u.sum) / (2 * u.sum));
    aboutEvent(r.add("odd-expense", "gold",
                     "مصروف " + seqText(event) + " أكبر من المعتاد بـ " + std::to_string(times) + " مرات",
                     "Expense " + seqText(event) + " is " + std::to_string(times) + "x the usual"),
               event);
  }
}

void ruleManyUndo(Review& r) {
  // Reversals and sale returns of the last month count alike; five or more by one actor are
  // flagged.
  auto undos = countByActor(
      r.recent, [](const ReadEvent& e) { return e.text("type") == "reverse" || e.text("type") == "saleReturn"; });
  for (const auto& [by, n] : undos)
    if (n >= 5)
      r.add("many-undo", "gold", std::to_string(n) + " تراجع ومرتجع من " + by + " في آخر شهر",
            std::to_string(n) + " undos and returns by " + by + " this month");
}

}  // namespace qv
