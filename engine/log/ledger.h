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
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/text_arena.h"
#include "engine/state/event.h"
#include "engine/log/log_index.h"
#include "engine/log/op_id_index.h"
#include "engine/state/state.h"

namespace qv {

class Effects;
class SelfCheck;
struct AuditFigures;

struct PostResult {
  std::string_view event;  // canonical text of the sealed (or earlier) event
  bool duplicate = false;
};

class LedgerEngine {
 public:
  LedgerEngine();
  ~LedgerEngine();
  LedgerEngine(LedgerEngine&&) noexcept;
  LedgerEngine& operator=(LedgerEngine&&) noexcept;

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
  // given, is the event as stored, kept as it is when it is canonical: as a
  // copy, or where it lies when it outlives the engine (a mapped log file).
  enum class StoredText { Copied, Outlives };
  void replayNext(const Json& event, std::string_view text = {}, StoredText stored = StoredText::Copied);
  // Events sealed elsewhere; those before a failing one stay appended.
  size_t appendSealed(const Json& events);

  size_t size() const { return count_; }
  // The hash of the last event, or the genesis hash for an empty log.
  std::string_view lastHash() const;
  std::string_view eventText(size_t index) const { return log_.text(index); }
  // The text of the event sealed under `opId`, or nothing.
  std::optional<std::string_view> eventOf(std::string_view opId) const;
  const State& state() const { return state_; }
  // Where the statements find a period's events; see log_index.h.
  const LogIndex& logIndex() const { return logIndex_; }
  // A copy of the state to try commands on, posted and checked as here. The
  // log before them is not carried over, nor what reads it (resent opIds,
  // event texts, the self-check), so the copy costs the state, not the log.
  LedgerEngine trialCopy() const;
  std::string snapshot() const;
  std::vector<std::string> audit() const;
  // The same check of an engine that takes no more events (a log verified,
  // then dropped): with no later event to follow, one built only by replay
  // is checked against itself without a copy of its state.
  std::vector<std::string> auditOnce() const;

  // True only inside previewSale: lets the sale's building step skip the
  // one check that needs a payment plan.
  bool previewing() const { return previewing_; }

 private:
  enum class ChainDetail { Position, OwnSeq };
  void appendVerified(const Json& event, ChainDetail detail, std::string_view text = {},
                      StoredText stored = StoredText::Copied);
  void applySealed(std::string_view text, StoredText stored, std::string hash, std::string_view opId,
                   const Effects& effects,
                   const AppliedEvent& event);
  static LedgerEngine replayOf(const TextArena& log, size_t n);
  std::vector<std::string> problemsOf(const AuditFigures& f) const;

  State state_;
  TextArena log_;  // canonical text of every event, in seq order
  LogIndex logIndex_;
  OpIdIndex seen_;
  size_t count_ = 0;  // events applied; the log's length unless only the state is kept
  // False only for the self-check's replay: it compares states, and a second
  // copy of the log would double the memory it needs.
  bool keepsLog_ = true;
  std::string lastHash_;
  bool previewing_ = false;
  // Whether any event was sealed here rather than replayed: an engine built
  // only by replay is already what the self-check's replay would give.
  bool posted_ = false;
  // The self-check keeps its own replay of the log and follows the log as
  // it grows (self_check.h).
  friend class SelfCheck;
  mutable std::unique_ptr<SelfCheck> selfCheck_;
};

}  // namespace qv
