// The self-check, kept up to date event by event. A state-only replay of the
// log (the shadow) is fed only the events sealed since the check last ran,
// and the figures of the ledgers' checks move by what those events changed,
// so checking again after one more event costs that event, not the log.
//
// What the new events name (their opId, accounts, parties, stock keys and
// every text of their facts) is where the live state and the shadow are
// compared, together with the size of every collection; the first check,
// and one that catches up on many events, compares the whole states. An
// engine built only by replay (as at start-up) is its own replay: the first
// check copies its state instead of replaying the log again.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/log/ledger.h"

namespace qv {

struct AuditFigures {
  // Sums over the live state.
  int128 balances = 0, customers = 0, suppliers = 0, stockValue = 0;
  std::set<std::string, std::less<>> badStock, negativeMoney;
  // Once replay fails or differs from the live state it stays so: the
  // engine is rebuilt from its log (a rewind) before it is trusted again.
  std::string replayProblem;
};

class SelfCheck {
 public:
  // Whether the check follows the engine after its first update. One that
  // checks once keeps no copy of an engine built only by replay: that copy
  // serves only as the start of a replay of later events.
  enum class Span { Following, Once };
  explicit SelfCheck(Span span);
  const AuditFigures& update(const LedgerEngine& live);

  using Keys = std::set<std::string, std::less<>>;

 private:
  void adopt(const LedgerEngine& live);
  void recount(const State& live);
  void recount(const State& live, const Keys& keys);
  void compare(const State& live, const Keys* keys);

  Span span_;
  LedgerEngine shadow_;
  size_t checked_ = 0;  // events the figures cover
  // The live values the sums hold, so each sum moves by what changed.
  std::map<std::string, int64_t, std::less<>> balances_, customers_, suppliers_;
  StockBook stock_;
  AuditFigures figures_;
};

}  // namespace qv
