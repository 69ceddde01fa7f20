// The queries of staff, payroll and assets, and their form in the snapshot.
// Every query hands out copies as canonical text, never views of the state.
#include "engine/base/canonical.h"
#include "engine/base/sha256.h"
#include "engine/staff/staff.h"

namespace qv {

// Writes exactly the five members soundStaff counts, so a record from here passes its member
// check.
Json memberRecord(const StaffMember& m, JsonAlloc& a) {
  Json r(rapidjson::kObjectType);
  r.AddMember("id", jsonString(m.id, a), a)
      .AddMember("name", jsonString(m.name, a), a)
      .AddMember("role", jsonString(m.role, a), a)
      .AddMember("codeHash", jsonString(m.codeHash, a), a)
      .AddMember("active", Json(m.active), a);
  return r;
}

namespace {

// Salvage is written only when positive; months are in the order booked.
Json assetRecord(const Asset& asset, JsonAlloc& a) {
  Json r(rapidjson::kObjectType);
  Json months(rapidjson::kArrayType);
  for (const auto& month : asset.months) months.PushBack(jsonString(month, a), a);
  r.AddMember("id", jsonString(asset.id, a), a)
      .AddMember("name", jsonString(asset.name, a), a)
      .AddMember("cost", Json(asset.cost), a)
      .AddMember("lifeMonths", Json(asset.lifeMonths), a);
  if (asset.salvage > 0) r.AddMember("salvage", Json(asset.salvage), a);
  r.AddMember("booked", Json(asset.booked), a).AddMember("months", months, a).AddMember("disposed", Json(asset.disposed), a);
  return r;
}

}  // namespace

// All records come from one local Document's allocator. Each is serialized to text before the
// Document goes out of scope.
std::vector<std::string> staffList(const State& state) {
  std::vector<std::string> list;
  rapidjson::Document doc;
  for (const auto& [id, m] : state.staff) list.push_back(canonicalJson(memberRecord(m, doc.GetAllocator())));
  return list;
}

// Returns the first active member holding the hash, in state.staff's iteration order.
std::optional<std::string> staffByCodeHash(const State& state, std::string_view hash) {
  rapidjson::Document doc;
  for (const auto& [id, m] : state.staff)
    if (m.active && m.codeHash == hash) return canonicalJson(memberRecord(m, doc.GetAllocator()));
  return std::nullopt;
}

// Changing kStaffHashIterations changes every hash, so codes stored before would no longer match.
std::string staffSecretHash(std::string_view secret, std::string_view shopSalt) {
  return toHex(pbkdf2Sha256(secret, shopSalt, kStaffHashIterations));
}

bool payrollDone(const State& state, std::string_view month) { return state.payrollMonths.count(month) > 0; }

// bookValue is cost − booked, with salvage not subtracted. For example, cost 1000 and booked 600
// show 400. It appears only here, not in the snapshot.
std::vector<std::string> assetList(const State& state) {
  std::vector<std::string> list;
  rapidjson::Document doc;
  JsonAlloc& a = doc.GetAllocator();
  for (const std::string& id : state.assetOrder) {
    const Asset& asset = state.assets.find(id)->second;
    Json r = assetRecord(asset, a);
    r.AddMember("bookValue", Json(asset.cost - asset.booked), a);
    list.push_back(canonicalJson(r));
  }
  return list;
}

// Keyed by member id, disabled members included.
Json staffRecords(const State& state, JsonAlloc& alloc) {
  Json records(rapidjson::kObjectType);
  for (const auto& [id, m] : state.staff) records.AddMember(jsonString(id, alloc), memberRecord(m, alloc), alloc);
  return records;
}

Json assetRecords(const State& state, JsonAlloc& alloc) {
  Json records(rapidjson::kObjectType);
  for (const auto& [id, asset] : state.assets) records.AddMember(jsonString(id, alloc), assetRecord(asset, alloc), alloc);
  return records;
}

// In the iteration order of state.payrollMonths.
Json payrollMonthList(const State& state, JsonAlloc& alloc) {
  Json months(rapidjson::kArrayType);
  for (const auto& month : state.payrollMonths) months.PushBack(jsonString(month, alloc), alloc);
  return months;
}

}  // namespace qv
