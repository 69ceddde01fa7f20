// Matching a bank statement to the books: the account's entries no statement
// has matched yet, and each statement line paired with the first of them of
// the same amount a few days either side.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/ledger.h"
#include "parse/bank_statement.h"

namespace qv {

struct BankEntry {
  std::string opId, date, type;
  int64_t seq = 0;
  int64_t net = 0;  // debit minus credit of the event's lines on the account
};

// Events that moved `account`, not matched yet and not matchings themselves,
// by date then seq.
std::vector<BankEntry> unmatchedBankEntries(const LedgerEngine& engine, std::string_view account);

struct MatchedLine {
  StatementLine line;
  std::optional<size_t> entry;  // index into the entries matched against
};

// Lines in file order, each taking the first entry not taken yet with its
// amount and at most four days from its day.
std::vector<MatchedLine> matchStatement(std::span<const StatementLine> lines, std::span<const BankEntry> entries);

}  // namespace qv
