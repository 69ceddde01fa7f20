// Gift cards: "giftCardIssue", and the cards' balances and last days.
//
// A card's balance is the net credit of "GIFT_CARDS" lines with its code as
// party (kept by the applying step in `gifts`), so issuing credits it and a
// sale that spends it debits it; no separate counter can drift from the
// books. A card is paid in full or given free (a promotion expense), never
// partly paid. Codes are trimmed and upper-cased, 4 to 20 of A-Z, 0-9, "-".
#include "engine/base/primitives.h"
#include "engine/sales/sales.h"
#include "engine/sales/sales_parts.h"

namespace qv {

namespace {

constexpr std::string_view kGiftAccount = "GIFT_CARDS";

// `gift`: exactly code, amount, free and, when set, until.
bool soundGift(const State&, const Json& value) {
  if (!value.IsObject()) return false;
  auto code = textMember(value, "code");
  const Json* amount = member(value, "amount");
  const Json* free = member(value, "free");
  const Json* until = member(value, "until");
  size_t members = 3 + (until ? 1 : 0);
  return value.MemberCount() == members && code && isCode(*code, 4, 20) && amount && amount->IsInt64() &&
         amount->GetInt64() > 0 && isSafeInteger(amount->GetInt64()) && free && free->IsBool() &&
         (!until || (until->IsString() && isDay(jsonText(*until))));
}

void recordGift(State& state, const Json& value, const AppliedEvent&) {
  if (auto until = textMember(value, "until")) state.giftUntil[std::string(jsonText(value["code"]))] = *until;
}

constexpr MetaFact kGiftFacts[] = {{"gift", soundGift, recordGift}};

}  // namespace

void buildGiftCardIssue(Building& building, const Json& command, Built& out) {
  std::string code = codeOf(member(command, "code"));
  if (!isCode(code, 4, 20)) throw EngineError("BAD_GIFT");
  if (building.state.gifts.count(code)) throw EngineError("GIFT_EXISTS", code);
  int64_t amount = requirePositive(member(command, "amount"), "amount");
  std::vector<MoneyPart> payments = moneyParts(member(command, "payments"), "payment");
  int64_t paid = sumOf(payments, "payment");
  if (paid != 0 && paid != amount) throw EngineError("GIFT_PAY_MISMATCH");
  const Json* until = member(command, "until");
  std::string_view day = textMember(command, "date").value_or("");
  if (isGiven(until) && !(until->IsString() && isDay(jsonText(*until)) && jsonText(*until) >= day))
    throw EngineError("BAD_DATE", "until");

  for (const auto& p : payments) out.debit(p.account, p.amount);
  if (paid == 0) out.debit("EXP:gifts", amount);
  out.credit(std::string(kGiftAccount), amount, code);

  JsonAlloc& a = out.meta.GetAllocator();
  Json gift(rapidjson::kObjectType);
  gift.AddMember("code", jsonString(code, a), a).AddMember("amount", Json(amount), a).AddMember("free", Json(paid == 0), a);
  if (isGiven(until)) gift.AddMember("until", Json(*until, a), a);
  out.meta.AddMember("gift", gift, a);
}

std::optional<int64_t> giftBalance(const State& state, std::string_view code) {
  auto it = state.gifts.find(codeOf(code));
  return it == state.gifts.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

std::vector<GiftCard> giftCards(const State& state) {
  std::vector<GiftCard> cards;
  cards.reserve(state.gifts.size());
  for (const auto& [code, balance] : state.gifts) {
    auto until = state.giftUntil.find(code);
    cards.push_back({code, balance, until == state.giftUntil.end() ? std::nullopt : std::optional(until->second)});
  }
  return cards;
}

std::span<const MetaFact> giftFacts() { return kGiftFacts; }

}  // namespace qv
