// The hub's log lines (see hub_log.h). Reasons are written as upper-case
// codes, so a line's meaning does not hang on its wording.
#include "host/captain/hub_log.h"

#include <cstdio>

namespace qv::captain {
namespace {

class StderrLog : public HubLog {
 public:
  // The line end is added to a copy, so the line and its end go out in a single fwrite call.
  void write(std::string_view line) override {
    std::string whole(line);
    whole += '\n';
    std::fwrite(whole.data(), 1, whole.size(), stderr);
  }
};

std::string_view refusal_code(Refusal why) {
  switch (why) {
    case Refusal::unavailable: return "UNAVAILABLE";
    case Refusal::not_local: return "NOT_LOCAL";
    case Refusal::wrong_code: return "WRONG_CODE";
    case Refusal::no_captain: return "NO_CAPTAIN";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "UNKNOWN";
}

std::string_view end_code(EndReason why) {
  switch (why) {
    case EndReason::closed: return "CLOSED";
    case EndReason::read_failed: return "READ_FAILED";
    case EndReason::write_failed: return "WRITE_FAILED";
    case EndReason::handshake_failed: return "HANDSHAKE_FAILED";
    case EndReason::stopped: return "STOPPED";
    case EndReason::queue_full: return "QUEUE_FULL";
  }
  return "UNKNOWN";
}

// "hub EVENT role=R[ id=ID] peer=P"
std::string head(std::string_view event, const Admission& who, std::string_view peer) {
  // A captain's id is its generation and a member's is its member id; a refused connection gets no
  // id word, as in "hub refuse role=member peer=P".
  const bool captain = who.role == Admission::Role::captain;
  std::string line = "hub ";
  line.append(event).append(" role=").append(captain ? "captain" : "member");
  // An admitted captain of generation 2 gives "hub connect role=captain id=2 peer=P".
  if (who.admitted()) line.append(" id=").append(captain ? std::to_string(who.generation) : who.member_id);
  line.append(" peer=").append(peer);
  return line;
}

}  // namespace

std::shared_ptr<HubLog> stderr_log() { return std::make_shared<StderrLog>(); }

std::string connect_line(const Admission& who, std::string_view peer) { return head("connect", who, peer); }

std::string refuse_line(const Admission& who, std::string_view peer) {
  // value_or keeps an Admission without a refusal from throwing; such an Admission is written as
  // UNAVAILABLE.
  return head("refuse", who, peer).append(" reason=").append(refusal_code(who.refusal.value_or(Refusal::unavailable)));
}

std::string disconnect_line(const Admission& who, std::string_view peer, EndReason why, std::string_view detail) {
  std::string line = head("disconnect", who, peer).append(" reason=").append(end_code(why));
  // The quotes keep a detail of several words, such as "End of file", as one key=value word.
  if (!detail.empty()) line.append(" detail=\"").append(detail).append("\"");
  return line;
}

}  // namespace qv::captain
