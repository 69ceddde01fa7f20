// The chart of accounts. A code is a fixed key ("INVENTORY"), a drawer
// ("CASH:" + id) or an expense account ("EXP:" + category); anything else is
// unknown and still shown, under its own code. Money accounts are the drawers
// and "BANK", "WALLET", "CARD"; only they may pay or receive money in a
// command, and their balance never goes below 0.
//
// Also here: the naming of money accounts and expense categories from a
// typed phrase, and the short names that label such typed steps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "engine/state/keys.h"

namespace qv {


// The account code a command names, refused with "NOT_MONEY_ACCOUNT" unless
// it is a money account.
std::string_view requireMoneyAccount(const Json* code);

// Money accounts and amounts of `payments` or `refunds`: every account a
// money account, every amount above 0 (labelled `label`). Missing or null is
// an empty list; anything else that is not a list names no money account.
struct MoneyPart {
  std::string account;
  int64_t amount = 0;
};
std::vector<MoneyPart> moneyParts(const Json* list, std::string_view label);
int64_t sumOf(const std::vector<MoneyPart>& parts, std::string_view label);

// The supplier a command names (its AP party), trimmed; "" for none.
std::string_view supplierOf(const Json& command);

struct AccountInfo {
  std::string code;
  std::string number;  // compared as text when accounts are listed
  std::string ar;
  std::string en;
  std::string_view kind;  // asset, liability, equity, revenue, expense, other
  bool known = true;      // false only for a code of no known form
};

AccountInfo accountInfo(std::string_view code);

// Accounts are listed in ascending order of their number as text (no two
// codes share a number).
void sortByNumber(std::vector<std::string>& codes);

// What a typed phrase names, with the short label of such a typed step.
struct PhraseName {
  std::string_view id;  // an account code or an expense category
  std::string_view ar;
  std::string_view en;
};

// "BANK", "WALLET" or "CASH:main".
PhraseName moneyAccountOfPhrase(std::string_view phrase);
// "rent", "power", "wages", "transport", "gifts", or "other" when none of
// their words appears; labelled with the expense account's names, except the
// catch-all, which reads as plain "Other".
PhraseName expenseCategoryOfPhrase(std::string_view phrase);

}  // namespace qv
