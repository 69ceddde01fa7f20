// Drawer shifts with blind counts. The cashier counts the drawer without
// being shown what the books expect; the difference is posted openly to
// "CASH_OVER_SHORT", so after every open and every close the drawer's
// balance is exactly the cash counted.
//
// A drawer with no shift ever is "unmanaged" and takes postings freely;
// once its shift is closed it takes none until the next shift opens (the
// command path refuses them with "SHIFT_CLOSED").
#include "engine/base/primitives.h"
#include "engine/books/accounts.h"
#include "engine/books/books.h"
#include "engine/log/meta.h"
#include "engine/money/money.h"

namespace qv {

namespace {

bool isDrawerOpen(const State& state, std::string_view drawer) {
  auto it = state.drawers.find(drawer);
  return it != state.drawers.end() && it->second == DrawerState::Open;
}

const Shift* openShiftOf(const State& state, std::string_view id) {
  auto it = state.shifts.find(id);
  return it != state.shifts.end() && it->second.open ? &it->second : nullptr;
}

// Lines that bring the drawer's balance to the count, and the shift's facts.
void countDrawer(const State& state, std::string_view id, std::string_view drawer, std::string_view action,
                 int64_t counted, Built& out) {
  int64_t expected = balance(state, drawer);
  if (counted > expected) {
    out.debit(std::string(drawer), counted - expected);
    out.credit("CASH_OVER_SHORT", counted - expected);
  } else {
    out.debit("CASH_OVER_SHORT", expected - counted);
    out.credit(std::string(drawer), expected - counted);
  }
  JsonAlloc& a = out.meta.GetAllocator();
  Json shift(rapidjson::kObjectType);
  shift.AddMember("id", jsonString(id, a), a)
      .AddMember("drawer", jsonString(drawer, a), a)
      .AddMember("action", jsonString(action, a), a)
      .AddMember("expected", Json(expected), a)
      .AddMember("counted", Json(counted), a);
  out.meta.AddMember("shift", shift, a);
}

bool isAmount(const Json* v) { return v && v->IsInt64() && isSafeInteger(v->GetInt64()) && v->GetInt64() >= 0; }

// An open names a new shift on a drawer not open already; a close names the
// open shift of that very drawer.
bool soundShift(const State& state, const Json& v) {
  if (!v.IsObject() || v.MemberCount() != 5 || !isAmount(member(v, "expected")) || !isAmount(member(v, "counted")))
    return false;
  auto id = textMember(v, "id");
  auto drawer = textMember(v, "drawer");
  auto action = textMember(v, "action");
  if (!id || id->empty() || !drawer || !isDrawer(*drawer) || !action) return false;
  if (*action == "open") return !state.shifts.count(*id) && !isDrawerOpen(state, *drawer);
  const Shift* shift = openShiftOf(state, *id);
  return *action == "close" && shift && shift->drawer == *drawer;
}

void recordShift(State& state, const Json& v, const AppliedEvent&) {
  std::string id(jsonText(v["id"])), drawer(jsonText(v["drawer"]));
  bool open = jsonText(v["action"]) == "open";
  state.shifts[id] = Shift{drawer, open};
  state.drawers[drawer] = open ? DrawerState::Open : DrawerState::Closed;
}

constexpr MetaFact kShiftFacts[] = {{"shift", soundShift, recordShift}};

}  // namespace

std::span<const MetaFact> shiftFacts() { return kShiftFacts; }

void buildOpenShift(Building& building, const Json& command, Built& out) {
  int64_t counted = requireNonNegative(member(command, "counted"), "counted");
  std::string_view drawer = textMember(command, "drawer").value_or("");
  if (!isDrawer(drawer)) throw EngineError("NOT_A_DRAWER", std::string(drawer));
  std::string_view id = textMember(command, "shiftId").value_or("");
  if (id.empty() || building.state.shifts.count(id)) throw EngineError("SHIFT_ID_USED", std::string(id));
  if (isDrawerOpen(building.state, drawer)) throw EngineError("SHIFT_ALREADY_OPEN", std::string(drawer));
  countDrawer(building.state, id, drawer, "open", counted, out);
}

void buildCloseShift(Building& building, const Json& command, Built& out) {
  int64_t counted = requireNonNegative(member(command, "counted"), "counted");
  std::string_view id = textMember(command, "shiftId").value_or("");
  const Shift* shift = openShiftOf(building.state, id);
  if (!shift) throw EngineError("SHIFT_NOT_OPEN", std::string(id));
  countDrawer(building.state, id, shift->drawer, "close", counted, out);
}

std::string drawerState(const State& state, std::string_view drawer) {
  auto it = state.drawers.find(drawer);
  return std::string(it == state.drawers.end() ? "unmanaged" : drawerStateText(it->second));
}

Json shiftRecords(const State& state, JsonAlloc& a) {
  Json all(rapidjson::kObjectType);
  for (const auto& [id, shift] : state.shifts) {
    Json record(rapidjson::kObjectType);
    record.AddMember("drawer", jsonString(shift.drawer, a), a).AddMember("open", Json(shift.open), a);
    all.AddMember(jsonString(id, a), record, a);
  }
  return all;
}

}  // namespace qv
