// The chart of accounts: which codes are money accounts. Money accounts are
// the drawers ("CASH:" + id) and "BANK", "WALLET", "CARD"; only they may pay
// or receive money in a command, and their balance never goes below 0.
#pragma once

#include <string_view>

#include "engine/json.h"

namespace qv {

bool isMoneyAccount(std::string_view code);
bool isDrawer(std::string_view code);

// The account code a command names, refused with "NOT_MONEY_ACCOUNT" unless
// it is a money account.
std::string_view requireMoneyAccount(const Json* code);

}  // namespace qv
