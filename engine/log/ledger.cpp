// The command path: post, batch post, rewind, snapshot and the self-check.
// Replay and sealed input live in replay.cpp.
//
// Order of the checks in post decides which code a command with several
// faults gets, so it follows the product's order exactly: opId, duplicate,
// day, lock, building, validation, drawer shifts, then sealing.
#include "engine/log/ledger.h"

#include <algorithm>
#include <cassert>

#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/base/sha256.h"
#include "engine/base/text.h"
#include "engine/log/areas.h"
#include "engine/log/effects.h"
#include "engine/log/seal.h"
#include "engine/log/self_check.h"

namespace qv {

namespace {

// Decimal text of a 128-bit value for messages. Negation happens in unsigned arithmetic, so even
// the most negative value converts: -305 gives u = 305, digits "305", and the result "-305".
std::string int128Text(int128 v) {
  if (v == 0) return "0";
  bool negative = v < 0;
  uint128 u = negative ? -(uint128)v : (uint128)v;
  std::string digits;
  while (u) {
    digits.insert(digits.begin(), char('0' + int(u % 10)));
    u /= 10;
  }
  return negative ? "-" + digits : digits;
}

// Lines are checked in order, so the first faulty line decides the code. After that, debit and
// credit totals are compared in 128 bits. Debit 100 against credit 90 gives "UNBALANCED" with
// "debit 100 != credit 90".
void validateLines(const std::vector<JournalLine>& lines) {
  int128 debit = 0, credit = 0;
  for (const auto& line : lines) {
    requireNonNegative(line.debit, "debit");
    requireNonNegative(line.credit, "credit");
    if (LineFault fault = lineFault(line); !fault.code.empty())
      throw EngineError(std::string(fault.code), std::string(fault.message));
    debit += line.debit;
    credit += line.credit;
  }
  if (debit != credit)
    throw EngineError("UNBALANCED", "debit " + int128Text(debit) + " != credit " + int128Text(credit));
}

// Works on the sums after the event, not on single moves. A money account ending below zero is
// refused first, with the account as the message. A stock key must end with neither quantity nor
// value negative, and a zero quantity must carry zero value: quantity 0 with value 5 gives
// "INSUFFICIENT_STOCK".
void validateEffects(const Effects& effects, const std::vector<StockMove>& moves) {
  for (const auto& b : effects.balances())
    if (isMoneyAccount(b.key) && b.sum < 0) throw EngineError("INSUFFICIENT_FUNDS", b.key);
  for (const auto& move : moves) {
    requireInteger(move.qty, "move qty");
    requireInteger(move.value, "move value");
  }
  for (const auto& s : effects.stock())
    if (s.qty < 0 || s.value < 0 || (s.qty == 0 && s.value != 0)) throw EngineError("INSUFFICIENT_STOCK", s.key);
}

// Only a drawer recorded as Closed is refused. A drawer with no entry in state.drawers passes.
void refuseClosedDrawers(const State& state, const std::vector<JournalLine>& lines) {
  for (const auto& line : lines) {
    if (!isDrawer(line.account)) continue;
    auto it = state.drawers.find(line.account);
    if (it != state.drawers.end() && it->second == DrawerState::Closed) throw EngineError("SHIFT_CLOSED", line.account);
  }
}

// What validation promised, asserted where it must hold: once a command
// sealed here is applied, its lines balance and every stock key it touched
// has quantity and value of one sign (nothing left is worth nothing). A
// replayed event is applied as it stands; the self-check reports a log that
// breaks these.
void assertApplied(const State& state, const std::vector<JournalLine>& lines, const Effects& effects) {
  // When NDEBUG is set the asserts vanish, and the void casts keep the otherwise unused sums
  // quiet. The find below always succeeds, because commit wrote every key the effects hold.
  int128 debit = 0, credit = 0;
  for (const auto& line : lines) {
    debit += line.debit;
    credit += line.credit;
  }
  assert(debit == credit);
  for (const auto& s : effects.stock()) {
    const StockRecord& record = *state.stock.find(s.key);
    assert(record.qty >= 0 && record.value >= 0 && (record.qty > 0 || record.value == 0));
    (void)record;
  }
  (void)debit, (void)credit;
}

// A missing or non-text type gives an empty view, which no building step matches.
std::string_view typeOf(const Json& command) { return textMember(command, "type").value_or(""); }

}  // namespace

LedgerEngine::LedgerEngine() = default;
LedgerEngine::~LedgerEngine() = default;
LedgerEngine::LedgerEngine(LedgerEngine&&) noexcept = default;
LedgerEngine& LedgerEngine::operator=(LedgerEngine&&) noexcept = default;

// The view points into the log and lasts as long as it does. seen_ is only filled while keepsLog_
// is true.
std::optional<std::string_view> LedgerEngine::eventOf(std::string_view opId) const {
  auto index = seen_.find(opId);
  if (!index) return std::nullopt;
  return log_.text(*index);
}

std::string_view LedgerEngine::lastHash() const { return count_ ? std::string_view(lastHash_) : GENESIS_HASH; }

// The order matters. The text is appended first, so log_.size() - 1 is the new event's position
// for logIndex_. The state is committed next, and only then are facts and indexes recorded.
void LedgerEngine::applySealed(std::string_view text, StoredText stored, std::string hash, std::string_view opId,
                               const Effects& effects, const AppliedEvent& event) {
  if (keepsLog_) {
    if (stored == StoredText::Outlives)
      log_.keep(text);
    else
      log_.append(text);
    logIndex_.add(log_.size() - 1, event);
  }
  effects.commit(state_);
  // A state-only replay reads the texts of the log it replays, which
  // outlives it; otherwise the facts see the log's own copy.
  AppliedEvent applied = event;
  // Facts and indexes that keep the text's view see the log's stored copy, not the caller's
  // string, which post drops once it returns.
  applied.text = keepsLog_ ? log_.text(log_.size() - 1) : text;
  recordMeta(state_, applied);
  indexApplied(state_, applied);
  // A log from elsewhere could repeat an opId; the first event keeps it, as
  // a resent command would have been answered with the first one.
  if (keepsLog_) seen_.add(opId);
  // count_ grows last, so the next event is sealed with seq count_ + 1.
  ++count_;
  lastHash_ = std::move(hash);
}

PostResult LedgerEngine::post(const Json& command) {
  assert(keepsLog_ && "a state-only replay takes no commands");
  // A command that is not an object, or that has an empty opId, gets "NO_OP_ID".
  auto opId = command.IsObject() ? textMember(command, "opId") : std::nullopt;
  if (!opId || opId->empty()) throw EngineError("NO_OP_ID");
  std::string cmdHash = sha256Hex(canonicalJson(command));

  // Checked before the date, so a resent command is still answered after its period is locked.
  // Equal hashes return the earlier event with duplicate set and change nothing; different hashes
  // give "OP_ID_REUSED".
  if (auto index = seen_.find(*opId)) {
    std::string_view earlier = log_.text(*index);
    JsonAlloc alloc;
    Json event;
    parseJson(earlier, event, alloc);
    if (textMember(event, "cmdHash") != cmdHash) throw EngineError("OP_ID_REUSED", "same opId with different content");
    return {earlier, true};
  }

  auto date = textMember(command, "date");
  if (!date || !isDay(*date)) throw EngineError("BAD_DATE");
  // Dates are compared as text, so a date equal to lockedThrough is refused as well.
  if (*date <= state_.lockedThrough) throw EngineError("PERIOD_LOCKED");

  std::string_view type = typeOf(command);
  BuildStep step = findBuildStep(type);
  if (!step) throw EngineError("UNKNOWN_COMMAND", std::string(type));
  Built built;
  Building building{state_, previewing_, {}, this};
  step(building, command, built);

  // A blank cc is dropped. A non-blank one is trimmed and added to meta before sealing, so it
  // becomes part of the hashed text.
  if (auto cc = textMember(command, "cc")) {
    std::string_view trimmed = trimBlanks(*cc);
    if (!trimmed.empty())
      built.meta.AddMember("cc", jsonString(trimmed, built.meta.GetAllocator()),
                           built.meta.GetAllocator());
  }

  validateLines(built.lines);
  Effects effects(state_, built.lines, built.moves);
  validateEffects(effects, built.moves);
  // openShift is exempt so that the command opening a drawer can post lines to it while it is
  // still closed.
  if (type != "openShift") refuseClosedDrawers(state_, built.lines);

  auto by = textMember(command, "by");
  // An empty "by" is treated as absent, so no empty value is sealed.
  if (by && by->empty()) by.reset();
  std::string text = eventTextWithoutHash({int64_t(count_ + 1), *opId, cmdHash, type, *date, by, built.lines,
                                           built.moves, built.meta, lastHash()});
  // The hash covers the text without its hash member; withHash then embeds it. The seq and
  // prevHash sealed inside link this event to the previous one.
  std::string hash = sha256Hex(text);
  std::string sealed = withHash(text, hash);
  // Every check that can refuse the command comes before this call, so a refusal leaves the log,
  // the state and seen_ as they were.
  applySealed(sealed, StoredText::Copied, std::move(hash), *opId, effects,
              {int64_t(count_ + 1), *date, type, built.lines, built.moves, built.meta, *opId,
               by.value_or("")});
  assertApplied(state_, built.lines, effects);
  posted_ = true;
  return {log_.text(log_.size() - 1), false};
}

// Only the state, count and last hash are copied. The trial's seq and prevHash continue the chain,
// but its log, seen_ and logIndex_ start empty.
LedgerEngine LedgerEngine::trialCopy() const {
  LedgerEngine trial;
  trial.state_ = state_;
  trial.count_ = count_;
  trial.lastHash_ = lastHash_;
  return trial;
}

// Any failure rewinds to the count before the batch. Rewinding replays the log from the start, so
// its cost grows with the whole log, not with the batch. Event texts are returned as copies.
std::vector<std::string> LedgerEngine::postAll(const Json& commands) {
  size_t before = count_;
  std::vector<std::string> events;
  try {
    for (const auto& command : commands.GetArray()) events.emplace_back(post(command).event);
  } catch (...) {
    rewind(before);
    throw;
  }
  return events;
}

// alloc is cleared for each event so its memory is reused. An event that fails to parse gives
// "CHAIN_BROKEN" with its 1-based number.
LedgerEngine LedgerEngine::replayOf(const TextArena& log, size_t n) {
  LedgerEngine fresh;
  JsonAlloc alloc;
  for (size_t i = 0; i < n; ++i) {
    alloc.Clear();
    Json event;
    if (parseJson(log.text(i), event, alloc)) throw EngineError("CHAIN_BROKEN", "event " + std::to_string(i + 1));
    fresh.replayNext(event, log.text(i));
  }
  return fresh;
}

// n is clamped to count_. The fresh engine copies every text it replays, so it is complete before
// the move assignment drops the old log, self-check and flags.
void LedgerEngine::rewind(size_t n) { *this = replayOf(log_, std::min(n, count_)); }

std::string LedgerEngine::snapshot() const { return snapshotOf(state_); }

std::vector<std::string> LedgerEngine::audit() const {
  // The following self-check is created on first use and kept between calls, so later audits
  // follow the log as it grows.
  if (!selfCheck_) selfCheck_ = std::make_unique<SelfCheck>(SelfCheck::Span::Following);
  return problemsOf(selfCheck_->update(*this));
}

std::vector<std::string> LedgerEngine::auditOnce() const {
  // An existing following check is reused rather than starting a separate one-off check.
  if (selfCheck_) return audit();
  SelfCheck once(SelfCheck::Span::Once);
  return problemsOf(once.update(*this));
}

// The books agree when the balances sum to 0, customers equal AR, suppliers equal AP negated (an
// AP balance of -700 means 700 is owed) and stock value equals INVENTORY.
std::vector<std::string> LedgerEngine::problemsOf(const AuditFigures& f) const {
  auto balanceOf = [&](std::string_view account) -> int128 {
    auto it = state_.balances.find(account);
    return it == state_.balances.end() ? 0 : it->second;
  };
  std::vector<std::string> problems;
  if (f.balances != 0) problems.push_back("trial balance off by " + int128Text(f.balances));
  if (f.customers != balanceOf("AR"))
    problems.push_back("customers ledger " + int128Text(f.customers) + " != AR " + int128Text(balanceOf("AR")));
  if (f.suppliers != -balanceOf("AP"))
    problems.push_back("suppliers ledger " + int128Text(f.suppliers) + " != AP " + int128Text(-balanceOf("AP")));
  if (f.stockValue != balanceOf("INVENTORY"))
    problems.push_back("stock ledger " + int128Text(f.stockValue) + " != INVENTORY " +
                       int128Text(balanceOf("INVENTORY")));
  for (const auto& key : f.badStock) problems.push_back("bad stock " + key);
  for (const auto& account : f.negativeMoney) problems.push_back("negative money " + account);
  if (!f.replayProblem.empty()) problems.push_back(f.replayProblem);
  return problems;
}

}  // namespace qv
