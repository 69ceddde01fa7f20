// The statements an accountant asks for, computed on demand from the
// engine's own log for a period of days (both ends included): the trial
// balance, the ledger of one account or of every account with a prefix, the
// journal, a customer's or supplier's statement and the balance sheet. Debt
// aging is in debt_aging.h, the files made of these in accountant_bag.h and
// table_exports.h.
//
// Events are taken in time order: by date, then by seq. Nothing reads the
// whole log: day totals and day lists of log_index.h bound the work by the
// period asked for. A day that is not a day text is "BAD_DATE"; a total
// outside the safe-integer range is "NOT_INTEGER", never a wrapped number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/books/accounts.h"
#include "engine/log/ledger.h"

namespace qv {

struct Period {
  std::string_view from;
  std::string_view to;
};

struct TrialRow {
  AccountInfo account;
  int64_t opening = 0, debit = 0, credit = 0, closing = 0;
};

struct TrialTotals {
  int64_t opening = 0, debit = 0, credit = 0, closing = 0;
};

struct TrialBalance {
  std::vector<TrialRow> rows;  // by account number
  TrialTotals totals;
  bool balanced = false;
  std::vector<std::string> unknown;  // codes of rows whose account is not known
};

TrialBalance computeTrialBalance(const LedgerEngine& engine, Period period);

struct LedgerLine {
  std::string date;
  int64_t seq = 0;
  std::string opId;
  std::string type;
  std::optional<std::string> party;
  int64_t debit = 0, credit = 0, balance = 0;
};

struct AccountLedger {
  std::string account;  // the code asked for
  AccountInfo info;     // of the code without a trailing ":"
  int64_t opening = 0;
  std::vector<LedgerLine> lines;
  int64_t closing = 0;
};

// A code ending in ":" covers every account it begins ("CASH:" is every
// drawer).
AccountLedger accountLedger(const LedgerEngine& engine, std::string_view code, Period period);

struct JournalEntryLine {
  AccountInfo account;
  int64_t debit = 0, credit = 0;
  std::optional<std::string> party;
};

struct JournalEntry {
  int64_t seq = 0;
  std::string date, opId, type, hash;
  std::optional<std::string> reverses;  // the opId of the event this one undoes
  std::vector<JournalEntryLine> lines;
  int64_t total = 0;  // sum of the debits
};

// Events with lines dated within the period; of `type` only, when given.
std::vector<JournalEntry> journalEntries(const LedgerEngine& engine, Period period, std::string_view type = {});

struct PartyLine {
  std::string date;
  int64_t seq = 0;
  std::string opId, type;
  int64_t charge = 0, settle = 0, balance = 0;
};

struct PartyStatement {
  PartySide side = PartySide::Customer;
  std::string id;
  int64_t opening = 0;
  std::vector<PartyLine> lines;
  int64_t closing = 0;
};

PartyStatement partyStatement(const LedgerEngine& engine, PartySide side, std::string_view party, Period period);

struct SheetRow {
  TrialRow row;
  int64_t amount = 0;  // the closing, with liabilities and equity turned positive
};

struct BalanceSheet {
  std::string asOf;
  std::vector<SheetRow> assets, liabilities, equity;
  int64_t profit = 0;  // revenue minus expense up to asOf, gains on assets included
  int64_t totalAssets = 0, totalLiabilities = 0, totalEquity = 0;
  int64_t unknown = 0;  // closings of accounts of no known kind
  bool balanced = false;
};

// Everything from the first day up to `asOf`.
BalanceSheet balanceSheet(const LedgerEngine& engine, std::string_view asOf);

}  // namespace qv
