// Staff, payroll and fixed assets: the building steps, their facts, the
// queries and the snapshot's form of staff and assets.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/building.h"
#include "engine/log/meta.h"

namespace qv {

void buildStaffUpsert(Building& building, const Json& command, Built& out);
void buildStaffDisable(Building& building, const Json& command, Built& out);
void buildStaffAdvance(Building& building, const Json& command, Built& out);
void buildPayrollRun(Building& building, const Json& command, Built& out);
void buildPayrollPay(Building& building, const Json& command, Built& out);
void buildAssetBuy(Building& building, const Json& command, Built& out);
void buildDepreciate(Building& building, const Json& command, Built& out);
void buildAssetDispose(Building& building, const Json& command, Built& out);

// Queries; members and assets as canonical JSON text.
std::vector<std::string> staffList(const State& state);  // by id, disabled ones included
std::optional<std::string> staffByCodeHash(const State& state, std::string_view hash);  // active only

// What a staff member's code or password is kept as: PBKDF2-HMAC-SHA-256
// over the shop's own salt (every copy of the log has it, so every device
// signs the member in), slow enough that a copy of the log does not give
// the codes away, quick enough for a sign-in on a phone. 64 hex digits.
constexpr uint32_t kStaffHashIterations = 60000;
std::string staffSecretHash(std::string_view secret, std::string_view shopSalt);
bool payrollDone(const State& state, std::string_view month);
std::vector<std::string> assetList(const State& state);  // in order bought, with bookValue

// The snapshot's `staff`, `assets` and `payrollMonths` (sorted).
Json staffRecords(const State& state, JsonAlloc& alloc);
Json assetRecords(const State& state, JsonAlloc& alloc);
Json payrollMonthList(const State& state, JsonAlloc& alloc);

// A member as its `meta.staff` fact and as queries and the snapshot show it.
Json memberRecord(const StaffMember& m, JsonAlloc& a);

// Shared by staff.cpp and assets.cpp.
bool isWholeAtLeast(const Json* v, int64_t min);
bool isTrimmedText(const Json* v);

// The facts this area records (engine/areas.cpp lists every area's).
std::span<const MetaFact> staffFacts();
std::span<const MetaFact> assetFacts();

}  // namespace qv
