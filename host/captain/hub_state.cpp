// Admission, relay and removal of the hub's connections.
//
// Invariants: member ids are "m" + a counter that only grows, so an id is
// never reused in a process; the captain slot belongs to the connection with
// the current generation, so an older captain's end never clears a newer one.
// Texts are shared, not copied, when one goes to many members.
#include "host/captain/hub_state.h"

#include "host/captain/envelope.h"
#include "host/captain/join_code.h"
#include "host/captain/json_check.h"

namespace qv::captain {
namespace {

Admission refuse(Admission who, Refusal why) {
  who.refusal = why;
  return who;
}

}  // namespace

bool HubState::set_join_code(std::string_view code) {
  PoisonMutex::Guard guard(mutex_);
  if (!guard.usable()) return false;
  join_code_ = std::string(code);
  return true;
}

Admission HubState::admit(std::string_view role, std::string_view pin, bool peer_is_local,
                          std::weak_ptr<Outbox> outbox) {
  Admission who;
  who.role = role == "captain" ? Admission::Role::captain : Admission::Role::member;
  PoisonMutex::Guard guard(mutex_);
  if (!open(guard)) return who;
  // No code matches while none is set: the hub listens only after one is.
  const bool code_ok = !join_code_.empty() && join_codes_equal(pin, join_code_);
  if (who.role == Admission::Role::captain) {
    if (!peer_is_local) return refuse(who, Refusal::not_local);
    if (!code_ok) return refuse(who, Refusal::wrong_code);
    who.generation = ++captain_generation_;
    captain_ = std::move(outbox);
    has_captain_ = true;
  } else {
    if (!code_ok) return refuse(who, Refusal::wrong_code);
    if (!has_captain_) return refuse(who, Refusal::no_captain);
    who.member_id = "m" + std::to_string(++member_counter_);
    members_[who.member_id] = std::move(outbox);
  }
  who.refusal.reset();
  return who;
}

void HubState::from_member(const std::string& member_id, std::string_view text) {
  if (!is_one_json_value(text)) return;
  auto envelope = std::make_shared<const std::string>(member_envelope(member_id, text));
  PoisonMutex::Guard guard(mutex_);
  if (!open(guard) || !has_captain_) return;
  if (auto captain = captain_.lock()) captain->deliver(std::move(envelope));
}

void HubState::from_captain(std::string text) {
  auto route = route_captain_text(text);
  if (!route) return;
  // Cut the envelope away in place: a whole log can be in this text.
  text.erase(route->payload_begin + route->payload_size);
  text.erase(0, route->payload_begin);
  auto payload = std::make_shared<const std::string>(std::move(text));

  PoisonMutex::Guard guard(mutex_);
  if (!open(guard)) return;
  if (route->target == "*") {
    for (auto& [id, member] : members_)
      if (auto outbox = member.lock()) outbox->deliver(payload);
  } else if (auto it = members_.find(route->target); it != members_.end()) {
    if (auto outbox = it->second.lock()) outbox->deliver(payload);
  }
}

void HubState::leave(const Admission& who) {
  if (!who.admitted()) return;
  std::shared_ptr<const std::string> gone;
  if (who.role == Admission::Role::member) gone = std::make_shared<const std::string>(gone_envelope(who.member_id));
  PoisonMutex::Guard guard(mutex_);
  if (!open(guard)) return;
  if (who.role == Admission::Role::member) {
    members_.erase(who.member_id);
    if (has_captain_)
      if (auto captain = captain_.lock()) captain->deliver(std::move(gone));
  } else if (who.role == Admission::Role::captain && who.generation == captain_generation_) {
    captain_.reset();
    has_captain_ = false;
  }
}

void HubState::close() {
  PoisonMutex::Guard guard(mutex_);
  closed_ = true;
}

}  // namespace qv::captain
