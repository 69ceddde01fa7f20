// LedgerEngine: the command path and the hash-chained log.
//
// A command is hashed, checked against the state, built into journal lines,
// stock moves and facts by the building step of its type, validated, sealed
// with seq, prevHash and hash, appended and applied. A command that fails at
// any step leaves the log, the state and `seen` exactly as they were.
//
// The log keeps each event as its canonical text (the stored and transmitted
// form); replay and sealed input verify seq, prevHash and hash of every event
// and refuse malformed members with "CHAIN_BROKEN" before anything changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/op_id_index.h"
#include "engine/text_arena.h"
#include "engine/json.h"
#include "engine/state.h"

namespace qv {

class Effects;

struct PostResult {
  std::string_view event;  // canonical text of the sealed (or earlier) event
  bool duplicate = false;
};

class LedgerEngine {
 public:
  LedgerEngine() = default;
  LedgerEngine(LedgerEngine&&) = default;
  LedgerEngine& operator=(LedgerEngine&&) = default;

  PostResult post(const Json& command);
  // Either every command is sealed or none; earlier events for used opIds.
  std::vector<std::string> postAll(const Json& commands);
  void rewind(size_t n);
  // The priced lines and totals of a sale command, built as post would with
  // no payments and the preview flag set; nothing is sealed and the log,
  // the state and `seen` stay as they were. Canonical JSON text.
  std::string previewSale(const Json& command);

  // Replay of a stored log: a new engine, or "CHAIN_BROKEN" with "event i".
  static LedgerEngine fromEvents(const Json& events);
  // One more event of a stored log (streaming replay of a file); `text`, when
  // given, is the event as stored, kept as it is when it is canonical.
  void replayNext(const Json& event, std::string_view text = {});
  // Events sealed elsewhere; those before a failing one stay appended.
  size_t appendSealed(const Json& events);

  size_t size() const { return count_; }
  // The hash of the last event, or the genesis hash for an empty log.
  std::string_view lastHash() const;
  std::string_view eventText(size_t index) const { return log_.text(index); }
  const State& state() const { return state_; }
  std::string snapshot() const;
  std::vector<std::string> audit() const;

  // True only inside previewSale: lets the sale's building step skip the
  // one check that needs a payment plan.
  bool previewing() const { return previewing_; }

 private:
  enum class ChainDetail { Position, OwnSeq };
  void appendVerified(const Json& event, ChainDetail detail, std::string_view text = {});
  void applySealed(std::string_view text, std::string hash, std::string_view opId, const Effects& effects,
                   const AppliedEvent& event);
  // What to keep while replaying: a whole engine, or only the state (the
  // self-check compares states; keeping a second copy of the log would double
  // the memory it needs).
  enum class Keep { Everything, StateOnly };
  static LedgerEngine replayOf(const TextArena& log, size_t n, Keep keep);
  // The replay comparison of the self-check, kept per log length: the state
  // is a function of the log, so it only changes when the log does.
  std::string replayProblem() const;

  State state_;
  TextArena log_;  // canonical text of every event, in seq order
  OpIdIndex seen_;
  size_t count_ = 0;  // events applied; the log's length unless only the state is kept
  bool keepsLog_ = true;
  std::string lastHash_;
  bool previewing_ = false;
  mutable std::optional<size_t> replayCheckedAt_;
  mutable std::string replayProblem_;
};

}  // namespace qv
