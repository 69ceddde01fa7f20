// Staff members, advances and payroll.
//
// A member's record is replaced whole by every upsert or disable; only the
// form of the code hash is checked here, and that no two active members
// share it (a disabled member no longer blocks its code).
//
// A payroll run books gross wages to "EXP:wages" and owes the net to
// "PAYROLL_PAYABLE"; an advance taken back is credited to "ADVANCES". The
// advances taken back are checked against a running remainder per member
// while the run is built, so several items of one member can never take
// back more than that member owes in all.
#include "engine/staff/staff.h"

#include <algorithm>
#include <map>

#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/books/accounts.h"
#include "engine/books/books.h"

namespace qv {

namespace {

// The only roles soundStaff and buildStaffUpsert accept.
constexpr std::string_view kRoles[] = {"manager", "cashier", "stock", "accountant"};

bool isRole(std::string_view role) { return std::find(std::begin(kRoles), std::end(kRoles), role) != std::end(kRoles); }

// Exactly 64 characters of 0–9 and lowercase a–f; uppercase hex is rejected.
bool isCodeHash(std::string_view hash) {
  return hash.size() == 64 &&
         std::all_of(hash.begin(), hash.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Whether an active member other than `id` holds `hash`.
bool codeTaken(const State& state, std::string_view hash, std::string_view id) {
  // A linear scan over all members. The member's own id is skipped so it can be upserted again
  // with its current code.
  return std::any_of(state.staff.begin(), state.staff.end(), [&](const auto& entry) {
    return entry.second.active && entry.first != id && entry.second.codeHash == hash;
  });
}


// An absent or null amount counts as 0; any other value goes through requireNonNegative.
int64_t optionalAmount(const Json& item, std::string_view key) {
  const Json* v = member(item, key);
  return v && !v->IsNull() ? requireNonNegative(v, key) : 0;
}

// Exactly five members, the ones memberRecord writes.
bool soundStaff(const State& state, const Json& v) {
  if (!v.IsObject() || v.MemberCount() != 5) return false;
  auto id = textMember(v, "id");
  auto role = textMember(v, "role");
  auto hash = textMember(v, "codeHash");
  const Json* active = member(v, "active");
  if (!id || id->empty() || !isTrimmedText(member(v, "name")) || !role || !isRole(*role)) return false;
  if (!hash || !isCodeHash(*hash) || !active || !active->IsBool()) return false;
  // An inactive record skips the code check, so a disabling fact is never refused over a shared
  // code.
  return !active->GetBool() || !codeTaken(state, *hash, *id);
}

// The record is keyed by id and replaced whole, not merged.
void recordStaff(State& state, const Json& v, const AppliedEvent&) {
  state.staff[std::string(jsonText(v["id"]))] = {std::string(jsonText(v["id"])), std::string(jsonText(v["name"])),
                                                 std::string(jsonText(v["role"])),
                                                 std::string(jsonText(v["codeHash"])), v["active"].GetBool()};
}

// Members are staffId, name and gross, plus deductions and advance only when present. When
// present, those two must be at least 1, matching buildPayrollRun, which writes them only when
// positive.
bool soundPayrollItem(const Json& item) {
  if (!item.IsObject()) return false;
  const Json* d = member(item, "deductions");
  const Json* a = member(item, "advance");
  if (item.MemberCount() != 3u + (d ? 1 : 0) + (a ? 1 : 0)) return false;
  if (!textMember(item, "staffId") || !textMember(item, "name") || !isWholeAtLeast(member(item, "gross"), 1)) return false;
  if ((d && !isWholeAtLeast(d, 1)) || (a && !isWholeAtLeast(a, 1))) return false;
  // The deductions and advance together may not exceed gross, so no item's net is below zero.
  return (d ? d->GetInt64() : 0) + (a ? a->GetInt64() : 0) <= item["gross"].GetInt64();
}

// A month already in payrollMonths is rejected, so each month's payroll is sealed once.
bool soundPayroll(const State& state, const Json& v) {
  if (!v.IsObject() || v.MemberCount() != 2) return false;
  auto month = textMember(v, "month");
  const Json* items = member(v, "items");
  if (!month || !isMonth(*month) || state.payrollMonths.count(*month)) return false;
  return items && items->IsArray() && !items->Empty() && std::all_of(items->Begin(), items->End(), soundPayrollItem);
}

// Only the month is kept; the wages themselves live in the event's book lines.
void recordPayroll(State& state, const Json& v, const AppliedEvent&) {
  state.payrollMonths.insert(std::string(jsonText(v["month"])));
}

constexpr MetaFact kStaffFacts[] = {
    {"staff", soundStaff, recordStaff},
    {"payroll", soundPayroll, recordPayroll},
};

}  // namespace

std::span<const MetaFact> staffFacts() { return kStaffFacts; }

// False for a null pointer, a non-int64 value or one that fails isSafeInteger.
bool isWholeAtLeast(const Json* v, int64_t min) {
  return v && v->IsInt64() && isSafeInteger(v->GetInt64()) && v->GetInt64() >= min;
}

// A non-empty string that trimBlanks leaves unchanged.
bool isTrimmedText(const Json* v) {
  return v && v->IsString() && v->GetStringLength() > 0 && trimBlanks(jsonText(*v)) == jsonText(*v);
}

// Creates or replaces the member with this id. Active defaults to true unless given as false. The
// code is checked against other active members even when this record is inactive, so it can throw
// CODE_IN_USE where soundStaff would accept the fact.
void buildStaffUpsert(Building& building, const Json& command, Built& out) {
  const Json* record = member(command, "staff");
  if (!record || !record->IsObject()) throw EngineError("BAD_STAFF");
  const Json& staff = *record;
  StaffMember m;
  m.id = std::string(textMember(staff, "id").value_or(""));
  m.name = std::string(trimBlanks(textMember(staff, "name").value_or("")));
  m.role = std::string(textMember(staff, "role").value_or(""));
  m.codeHash = std::string(textMember(staff, "codeHash").value_or(""));
  const Json* active = member(staff, "active");
  m.active = !(active && active->IsFalse());
  if (m.id.empty() || m.name.empty() || !isRole(m.role) || !isCodeHash(m.codeHash))
    throw EngineError("BAD_STAFF");
  if (codeTaken(building.state, m.codeHash, m.id)) throw EngineError("CODE_IN_USE");
  out.meta.AddMember("staff", memberRecord(m, out.meta.GetAllocator()), out.meta.GetAllocator());
}

// Copies the stored record and flips only active. An already disabled member is accepted and
// written again.
void buildStaffDisable(Building& building, const Json& command, Built& out) {
  std::string_view id = textMember(command, "id").value_or("");
  auto it = building.state.staff.find(id);
  if (it == building.state.staff.end()) throw EngineError("STAFF_NOT_FOUND", std::string(id));
  StaffMember m = it->second;
  m.active = false;
  out.meta.AddMember("staff", memberRecord(m, out.meta.GetAllocator()), out.meta.GetAllocator());
}

// Books the advance to ADVANCES under the trimmed staffId. The id is not looked up in state.staff.
void buildStaffAdvance(Building&, const Json& command, Built& out) {
  std::string_view from = requireMoneyAccount(member(command, "from"));
  int64_t amount = requirePositive(member(command, "amount"), "amount");
  std::string_view staffId = trimBlanks(textMember(command, "staffId").value_or(""));
  if (staffId.empty()) throw EngineError("BAD_STAFF");
  out.debit("ADVANCES", amount, std::string(staffId));
  out.credit(std::string(from), amount);
}

// Example item: gross 1000, deductions 100 and advance 200 give a net of 700. Wages are debited
// 1000 against 100 + 700 + 200 in credits, so the run balances.
void buildPayrollRun(Building& building, const Json& command, Built& out) {
  std::string_view month = textMember(command, "month").value_or("");
  if (!isMonth(month)) throw EngineError("BAD_MONTH");
  if (building.state.payrollMonths.count(month)) throw EngineError("PAYROLL_DONE", std::string(month));
  const Json* items = member(command, "items");
  if (!items || !items->IsArray() || items->Empty()) throw EngineError("NO_LINES");

  JsonAlloc& a = out.meta.GetAllocator();
  Json facts(rapidjson::kArrayType);
  // Seeded from the member's ADVANCES balance the first time the member has an advance.
  // try_emplace keeps the reduced remainder for later items. For example, a balance of 300 with
  // two advances of 200 throws on the second.
  std::map<std::string, int64_t, std::less<>> owed;  // advances each member still owes, within this run
  int64_t gross = 0, deductions = 0, net = 0;
  for (const auto& item : items->GetArray()) {
    int64_t g = requirePositive(member(item, "gross"), "gross");
    int64_t d = optionalAmount(item, "deductions"), adv = optionalAmount(item, "advance");
    std::string_view staffId = textMember(item, "staffId").value_or("");
    std::string_view name = textMember(item, "name").value_or("");
    // int128 so that d + adv cannot overflow before the comparison.
    if (int128(d) + adv > g) throw EngineError("PAY_BELOW_ZERO", std::string(name));
    if (adv > 0) {
      auto left = owed.try_emplace(std::string(staffId), partyBalance(building.state, "ADVANCES", staffId)).first;
      if (adv > left->second) throw EngineError("ADVANCE_TOO_BIG", std::string(name));
      left->second -= adv;
      out.credit("ADVANCES", adv, std::string(staffId));
    }
    gross = safeAdd(gross, g, "gross");
    deductions = safeAdd(deductions, d, "deductions");
    net = safeAdd(net, g - d - adv, "net");
    Json fact(rapidjson::kObjectType);
    fact.AddMember("staffId", jsonString(staffId, a), a).AddMember("name", jsonString(name, a), a);
    fact.AddMember("gross", Json(g), a);
    // Zero amounts are left out, since soundPayrollItem requires at least 1 when a member is
    // present.
    if (d > 0) fact.AddMember("deductions", Json(d), a);
    if (adv > 0) fact.AddMember("advance", Json(adv), a);
    facts.PushBack(fact, a);
  }
  out.debit("EXP:wages", gross);
  out.credit("DEDUCTIONS_PAYABLE", deductions);
  out.credit("PAYROLL_PAYABLE", net);
  Json payroll(rapidjson::kObjectType);
  payroll.AddMember("month", jsonString(month, a), a).AddMember("items", facts, a);
  out.meta.AddMember("payroll", payroll, a);
}

// PAYROLL_PAYABLE holds a credit balance, so it is negated. For example, a balance of −700 allows
// payments up to 700.
void buildPayrollPay(Building& building, const Json& command, Built& out) {
  std::string_view from = requireMoneyAccount(member(command, "from"));
  int64_t amount = requirePositive(member(command, "amount"), "amount");
  if (amount > -balance(building.state, "PAYROLL_PAYABLE")) throw EngineError("OVERPAID");
  out.debit("PAYROLL_PAYABLE", amount);
  out.credit(std::string(from), amount);
}

}  // namespace qv
