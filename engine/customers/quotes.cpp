// Price quotes ("quote"): a basket priced for a customer, valid until a day,
// that a later sale can fulfil once. Nothing is posted and no product or
// stock is checked: a quote may name goods the shop has yet to buy.
//
// Tax is taken per line on the line's value after its discount, as a sale
// does, so a quote and the sale that fulfils it agree line by line. The
// state keeps each quote under its event's opId with its facts, its last
// valid day and whether a sale used it; a repeated opId keeps its first.
#include "engine/base/canonical.h"
#include "engine/base/text.h"
#include "engine/customers/customers.h"
#include "engine/staff/staff.h"

namespace qv {

namespace {

struct QuoteTotals {
  int64_t net = 0, tax = 0;
};

QuoteTotals valueLines(const Json* lines, int64_t taxRateBp) {
  if (!lines || !lines->IsArray() || lines->Empty()) throw EngineError("NO_LINES");
  QuoteTotals t;
  for (const auto& line : lines->GetArray()) {
    int64_t qty = requirePositive(member(line, "qty"), "qty");
    int64_t unitPrice = requireNonNegative(member(line, "unitPrice"), "unitPrice");
    const Json* given = member(line, "discount");
    int64_t discount = isGiven(given) ? requireNonNegative(given, "discount") : 0;
    int64_t value = mulDivRound(unitPrice, qty, QTY_SCALE);
    if (discount > value) throw EngineError("DISCOUNT_TOO_BIG");
    t.net = safeAdd(t.net, value - discount, "net");
    t.tax = safeAdd(t.tax, mulDivRound(value - discount, taxRateBp, BP_SCALE), "tax");
  }
  return t;
}

// The rate is not among the facts, so the tax can only be held to its form;
// the net is valued again from the lines.
bool soundQuote(const State&, const Json& value) {
  if (!value.IsObject()) return false;
  const Json* customer = member(value, "customerId");
  auto validUntil = textMember(value, "validUntil");
  const Json *net = member(value, "net"), *tax = member(value, "tax"), *total = member(value, "total");
  if (value.MemberCount() != 5u + (customer ? 1 : 0) || !validUntil || !isDay(*validUntil)) return false;
  if (customer && !isTrimmedText(customer)) return false;
  if (!isWholeAtLeast(net, 0) || !isWholeAtLeast(tax, 0) || !isWholeAtLeast(total, 0) ||
      total->GetInt64() != net->GetInt64() + tax->GetInt64())
    return false;
  bool same = false;
  return passes([&] { same = valueLines(member(value, "lines"), 0).net == net->GetInt64(); }) && same;
}

void recordQuote(State& state, const Json& value, const AppliedEvent& event) {
  state.quotes.try_emplace(std::string(event.opId),
                           Quote{canonicalJson(value), std::string(jsonText(value["validUntil"])), false});
}

constexpr MetaFact kQuoteFacts[] = {{"quote", soundQuote, recordQuote}};

}  // namespace

std::span<const MetaFact> quoteFacts() { return kQuoteFacts; }

void buildQuote(Building&, const Json& command, Built& out) {
  int64_t taxRateBp = requireNonNegative(member(command, "taxRateBp"), "taxRateBp");
  const Json* lines = member(command, "lines");
  if (!lines || !lines->IsArray() || lines->Empty()) throw EngineError("NO_LINES");
  std::string_view day = textMember(command, "date").value_or("");
  auto validUntil = textMember(command, "validUntil");
  if (!validUntil || !isDay(*validUntil) || *validUntil < day) throw EngineError("BAD_DATE");
  QuoteTotals t = valueLines(lines, taxRateBp);

  JsonAlloc& a = out.meta.GetAllocator();
  Json quote(rapidjson::kObjectType);
  std::string_view customer = trimBlanks(textMember(command, "customerId").value_or(""));
  if (!customer.empty()) quote.AddMember("customerId", jsonString(customer, a), a);
  quote.AddMember("validUntil", jsonString(*validUntil, a), a)
      .AddMember("net", Json(t.net), a)
      .AddMember("tax", Json(t.tax), a)
      .AddMember("total", Json(safeAdd(t.net, t.tax, "total")), a)
      .AddMember("lines", Json(*lines, a), a);
  out.meta.AddMember("quote", quote, a);
}

}  // namespace qv
