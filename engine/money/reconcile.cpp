// Bank-statement matching: each statement line is matched to one event of
// the books whose net amount on the account is exactly the statement's. An
// event is matched once, in one statement, for good.
#include <unordered_set>

#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/log/logged_event.h"
#include "engine/log/meta.h"
#include "engine/money/money.h"

namespace qv {

namespace {

// Debit minus credit of the event's lines on `account`; 0 when it has none.
int128 netOn(const LoggedEvent& event, std::string_view account) {
  // Summed as int128 so many large lines cannot overflow before the result is used.
  int128 net = 0;
  for (const auto& line : event.lines)
    if (line.account == account) net += int128(line.debit) - line.credit;
  return net;
}

const Json* matchesOf(const Json& v) {
  const Json* matches = member(v, "matches");
  // An empty list counts as absent: soundReconcile rejects it and buildReconcile throws
  // "BAD_RECONCILE".
  return matches && matches->IsArray() && !matches->Empty() ? matches : nullptr;
}

bool isMatch(const Json& m) {
  // Exactly opId and amount; any extra member makes the match unsound.
  if (!m.IsObject() || m.MemberCount() != 2) return false;
  auto opId = textMember(m, "opId");
  const Json* amount = member(m, "amount");
  return opId && !opId->empty() && amount && amount->IsInt64() && isSafeInteger(amount->GetInt64()) &&
         amount->GetInt64() != 0;
}

// Every matched event is new to the books' matches, once in the statement.
bool soundReconcile(const State& state, const Json& v) {
  // The three members must be account, statement and matches, nothing more.
  if (!v.IsObject() || v.MemberCount() != 3) return false;
  auto account = textMember(v, "account");
  auto statement = textMember(v, "statement");
  const Json* matches = matchesOf(v);
  // The statement must already be trimmed, the form buildReconcile writes.
  if (!account || account->empty() || !statement || statement->empty() || trimBlanks(*statement) != *statement ||
      !matches)
    return false;
  std::unordered_set<std::string_view> named;
  for (const auto& m : matches->GetArray())
    if (!isMatch(m) || state.reconciled.count(jsonText(m["opId"])) || !named.insert(jsonText(m["opId"])).second)
      return false;
  return true;
}

void recordReconcile(State& state, const Json& v, const AppliedEvent&) {
  std::string statement(jsonText(v["statement"]));
  // emplace leaves an existing entry untouched; only opId and statement are kept, not the amount.
  for (const auto& m : v["matches"].GetArray()) state.reconciled.emplace(jsonText(m["opId"]), statement);
}

constexpr MetaFact kReconcileFacts[] = {{"reconcile", soundReconcile, recordReconcile}};

}  // namespace

std::span<const MetaFact> reconcileFacts() { return kReconcileFacts; }

void buildReconcile(Building& building, const Json& command, Built& out) {
  std::string_view account = textMember(command, "account").value_or("");
  std::string_view statement = trimBlanks(textMember(command, "statement").value_or(""));
  const Json* matches = matchesOf(command);
  if (statement.empty() || !matches) throw EngineError("BAD_RECONCILE");

  JsonAlloc& a = out.meta.GetAllocator();
  Json matched(rapidjson::kArrayType);
  std::unordered_set<std::string> named;
  for (const auto& m : matches->GetArray()) {
    std::string opId(textMember(m, "opId").value_or(""));
    // An opId with no logged event nets 0 and is reported as "NOT_ON_ACCOUNT".
    auto event = loggedEvent(building, opId);
    int128 net = event ? netOn(*event, account) : 0;
    // An event that debits and credits the account 500 each also nets 0 and cannot be matched.
    if (net == 0) throw EngineError("NOT_ON_ACCOUNT", opId);
    // The sign counts: a payment of 300 out of the account credits it, nets -300, and must be
    // given as -300.
    if (net != requireInteger(member(m, "amount"), "amount")) throw EngineError("AMOUNT_MISMATCH", opId);
    // Checked after the amount, so a duplicate with a wrong amount reports "AMOUNT_MISMATCH".
    if (building.state.reconciled.count(opId) || !named.insert(opId).second) throw EngineError("ALREADY_MATCHED", opId);
    Json match(rapidjson::kObjectType);
    // The amount stored is the net worked out from the books.
    match.AddMember("opId", jsonString(opId, a), a).AddMember("amount", Json(int64_t(net)), a);
    matched.PushBack(match, a);
  }
  Json reconcile(rapidjson::kObjectType);
  reconcile.AddMember("account", jsonString(account, a), a)
      .AddMember("statement", jsonString(statement, a), a)
      .AddMember("matches", matched, a);
  // Read back on apply by recordReconcile through the "reconcile" fact.
  out.meta.AddMember("reconcile", reconcile, a);
}

std::optional<std::string> reconciledIn(const State& state, std::string_view opId) {
  auto it = state.reconciled.find(opId);
  // A copy of the statement name, not a view into the state.
  return it == state.reconciled.end() ? std::nullopt : std::optional<std::string>(it->second);
}

}  // namespace qv
