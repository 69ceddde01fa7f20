// The calls of staff, payroll and fixed assets, each named as the engine
// names it. Records are canonical text already and are written as they are.
#include "api/args.h"
#include "api/calls.h"
#include "engine/base/json.h"
#include "engine/staff/staff.h"

namespace qv::api {

namespace {

std::string list(const std::vector<std::string>& records) {
  std::string out = "[";
  for (const auto& record : records) out.append(out.size() > 1 ? "," : "").append(record);
  return out + "]";
}

std::string staffListCall(LedgerEngine& engine, const Json&) { return list(staffList(engine.state())); }

std::string staffByCodeHashCall(LedgerEngine& engine, const Json& args) {
  auto found = staffByCodeHash(engine.state(), textArg(args, "hash"));
  return found ? *found : "null";
}

// The shop's salt is the hash of its first event, the one thing every copy
// of its log shares from the start; an empty log has none yet.
std::string staffHashCall(LedgerEngine& engine, const Json& args) {
  std::string salt;
  if (engine.size() > 0) {
    JsonAlloc alloc;
    Json first;
    if (!parseJson(engine.eventText(0), first, alloc)) salt = textMember(first, "hash").value_or("");
  }
  return jsonTextOf(staffSecretHash(textArg(args, "text"), salt));
}

std::string payrollDoneCall(LedgerEngine& engine, const Json& args) {
  return payrollDone(engine.state(), textArg(args, "month")) ? "true" : "false";
}

std::string assetsCall(LedgerEngine& engine, const Json&) { return list(assetList(engine.state())); }

constexpr Call kStaffCalls[] = {
    {"staffList", staffListCall, ""},
    {"staffByCodeHash", staffByCodeHashCall, "hash:text"},
    {"staffHash", staffHashCall, "text:text"},
    {"payrollDone", payrollDoneCall, "month:text"},
    {"assets", assetsCall, ""},
};

}  // namespace

std::span<const Call> staffCalls() { return kStaffCalls; }

}  // namespace qv::api
