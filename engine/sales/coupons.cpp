// Coupons: "couponUpsert", the coupon check a sale and couponQuote share,
// and the count of sales that used each coupon.
//
// A code is kept trimmed and upper-cased, 3 to 20 of A-Z, 0-9 and "-", so
// the till may type it in any case. Re-saving a coupon replaces its terms
// and keeps its use count. The checks run in a fixed order (found and
// active, dates, uses, customer, minimum) that decides which code a sale
// with several faults gets.
#include <algorithm>

#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/sales/sales.h"
#include "engine/sales/sales_parts.h"

namespace qv {

namespace {

// Builds the stored record from a typed coupon: the code normalised by codeOf, the customer
// trimmed, and minTotal left out when 0. active is true unless the member is JSON false, so
// "false" as text or 0 leaves the coupon on. Form faults throw BAD_COUPON, while a value failing
// requirePositive throws whatever that check throws.
rapidjson::Document checkedCoupon(const Json* given) {
  if (!given || !given->IsObject()) throw EngineError("BAD_COUPON");
  std::string code = codeOf(member(*given, "code"));
  std::string_view kind = textMember(*given, "kind").value_or("");
  auto from = textMember(*given, "from"), to = textMember(*given, "to");
  // from and to are compared as text, and a coupon valid for a single day has to equal from.
  if (!isCode(code, 3, 20) || (kind != "pct" && kind != "amount") || !from || !isDay(*from) || !to || !isDay(*to) ||
      *to < *from)
    throw EngineError("BAD_COUPON");
  int64_t value = requirePositive(member(*given, "value"), "value");
  // A pct value is at most BP_SCALE, so the percentage amount can never exceed the total.
  if (kind == "pct" && value > BP_SCALE) throw EngineError("BAD_COUPON");
  int64_t minTotal = 0;
  if (const Json* v = member(*given, "minTotal"); isGiven(v)) minTotal = requireNonNegative(v, "minTotal");
  std::optional<int64_t> maxUses;
  if (const Json* v = member(*given, "maxUses"); isGiven(v)) {
    maxUses = wholeAtLeastOne(v);
    if (!maxUses) throw EngineError("BAD_COUPON");
  }
  std::string_view customer = trimBlanks(textMember(*given, "customerId").value_or(""));

  rapidjson::Document record(rapidjson::kObjectType);
  JsonAlloc& a = record.GetAllocator();
  record.AddMember("code", jsonString(code, a), a)
      .AddMember("kind", jsonString(kind, a), a)
      .AddMember("value", Json(value), a);
  if (minTotal > 0) record.AddMember("minTotal", Json(minTotal), a);
  if (maxUses) record.AddMember("maxUses", Json(*maxUses), a);
  if (!customer.empty()) record.AddMember("customerId", jsonString(customer, a), a);
  const Json* active = member(*given, "active");
  record.AddMember("from", jsonString(*from, a), a)
      .AddMember("to", jsonString(*to, a), a)
      .AddMember("active", Json(!(active && active->IsFalse())), a);
  return record;
}

// A coupon fact is judged by putting the fact's own value through checkedCoupon, the same check
// that builds the record.
bool soundCoupon(const State&, const Json& value) {
  return passesAgain([&] { return checkedCoupon(&value); }, value);
}

// operator[] creates the coupon on its first save. On a re-save every term is overwritten but used
// is left as it was, which keeps the use count.
void recordCoupon(State& state, const Json& record, const AppliedEvent&) {
  Coupon& coupon = state.coupons[std::string(jsonText(record["code"]))];
  coupon.record = canonicalJson(record);
  coupon.kind = jsonText(record["kind"]);
  coupon.value = record["value"].GetInt64();
  coupon.minTotal = record.HasMember("minTotal") ? record["minTotal"].GetInt64() : 0;
  coupon.maxUses = record.HasMember("maxUses") ? std::optional<int64_t>(record["maxUses"].GetInt64()) : std::nullopt;
  auto customer = textMember(record, "customerId");
  coupon.customerId = customer ? std::optional<std::string>(*customer) : std::nullopt;
  coupon.from = jsonText(record["from"]);
  coupon.to = jsonText(record["to"]);
  coupon.active = record["active"].GetBool();
}

// `couponUsed`: the code of a coupon in the state and the amount taken.
bool soundCouponUse(const State& state, const Json& value) {
  // amount may be 0. The coupon must already be in the state, so a use arriving before its coupon
  // is refused.
  if (!value.IsObject() || value.MemberCount() != 2) return false;
  auto code = textMember(value, "code");
  const Json* amount = member(value, "amount");
  return code && findCoupon(state, *code) && amount && amount->IsInt64() && amount->GetInt64() >= 0 &&
         isSafeInteger(amount->GetInt64());
}

// find is not compared with end because soundCouponUse has required the coupon.
void recordCouponUse(State& state, const Json& value, const AppliedEvent&) {
  state.coupons.find(jsonText(value["code"]))->second.used += 1;
}

constexpr MetaFact kCouponFacts[] = {
    {"coupon", soundCoupon, recordCoupon},
    {"couponUsed", soundCouponUse, recordCouponUse},
};

}  // namespace

// Trims blanks and upper-cases ASCII letters only, so "  save-10 " becomes "SAVE-10".
std::string codeOf(std::string_view typed) {
  std::string code(trimBlanks(typed));
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return code;
}

// A missing or non-string value gives "", which isCode with a minimum of 3 refuses.
std::string codeOf(const Json* typed) { return typed && typed->IsString() ? codeOf(jsonText(*typed)) : std::string(); }

bool isCode(std::string_view code, size_t minLength, size_t maxLength) {
  if (code.size() < minLength || code.size() > maxLength) return false;
  return std::all_of(code.begin(), code.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'; });
}

std::optional<int64_t> wholeAtLeastOne(const Json* v) {
  if (!v || !v->IsInt64() || !isSafeInteger(v->GetInt64()) || v->GetInt64() < 1) return std::nullopt;
  return v->GetInt64();
}

const Coupon* findCoupon(const State& state, std::string_view code) {
  auto it = state.coupons.find(code);
  return it == state.coupons.end() ? nullptr : &it->second;
}

// The checks run in the order the file comment gives, and the first failing one throws; an
// inactive coupon is reported as not found. The amount is capped at the total, so an amount coupon
// of 500 on a total of 300 gives 300. A coupon tied to a customer fails when the sale has none,
// since "" never equals its id.
int64_t couponAmount(const State& state, std::string_view code, int64_t total, std::string_view day,
                     std::string_view customer) {
  const Coupon* coupon = findCoupon(state, code);
  if (!coupon || !coupon->active) throw EngineError("COUPON_NOT_FOUND");
  if (day < coupon->from || day > coupon->to) throw EngineError("COUPON_EXPIRED");
  if (coupon->maxUses && coupon->used >= *coupon->maxUses) throw EngineError("COUPON_USED_UP");
  if (coupon->customerId && *coupon->customerId != customer) throw EngineError("COUPON_OTHER_CUSTOMER");
  if (total < coupon->minTotal) throw EngineError("COUPON_MIN_TOTAL");
  int64_t amount = coupon->kind == "pct" ? mulDivRound(total, coupon->value, BP_SCALE) : coupon->value;
  return std::min(total, amount);
}

void buildCouponUpsert(Building&, const Json& command, Built& out) {
  rapidjson::Document record = checkedCoupon(member(command, "coupon"));
  // The record is deep-copied into meta's allocator, because the Document holding it is destroyed
  // on return.
  out.meta.AddMember("coupon", Json(record, out.meta.GetAllocator()), out.meta.GetAllocator());
}

CouponQuote couponQuote(const State& state, std::string_view code, int64_t total, std::string_view day,
                        std::string_view customer) {
  // A negative total fails here, before the try, and so still throws.
  requireNonNegative(total, "total");
  try {
    // The code is normalised and the customer trimmed here, so the till's typing matches the
    // stored forms.
    return {couponAmount(state, codeOf(code), total, day, trimBlanks(customer)), {}};
  } catch (const EngineError& e) {
    // Only COUPON_ errors become a quote carrying that code and no amount; any other error is
    // thrown on.
    if (!e.code().starts_with("COUPON_")) throw;
    return {std::nullopt, e.code()};
  }
}

// One allocator is reused and cleared per coupon. Each record becomes text before the next parse,
// so clearing frees nothing still in use. Each record gains its used count.
std::vector<std::string> coupons(const State& state) {
  std::vector<std::string> records;
  records.reserve(state.coupons.size());
  JsonAlloc alloc;
  for (const auto& [code, coupon] : state.coupons) {
    alloc.Clear();
    Json record;
    parseJson(coupon.record, record, alloc);
    record.AddMember("used", Json(coupon.used), alloc);
    records.push_back(canonicalJson(record));
  }
  return records;
}

// Unlike coupons(), every record stays in the caller's allocator, because the records live on in
// the returned object, keyed by code.
Json couponRecords(const State& state, JsonAlloc& alloc) {
  Json all(rapidjson::kObjectType);
  for (const auto& [code, coupon] : state.coupons) {
    Json record;
    parseJson(coupon.record, record, alloc);
    record.AddMember("used", Json(coupon.used), alloc);
    all.AddMember(jsonString(code, alloc), record, alloc);
  }
  return all;
}

std::span<const MetaFact> couponFacts() { return kCouponFacts; }

}  // namespace qv
