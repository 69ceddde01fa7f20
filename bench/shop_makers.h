// The table of what a shop does: one weighted maker per kind of command.
// Each area of the shop's life (goods, sales, buying, requests, people)
// lists its makers; shop_log.cpp draws from all of them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/command_text.h"
#include "bench/shop_life.h"

namespace qv::bench {

using Life = ShopLife::Life;

// One kind of command the shop sends. `ready` says whether the shop's rules
// allow it now (it is asked for every command, so it stays cheap); `make`
// writes the type's own members.
struct CommandMaker {
  std::string_view type;
  uint32_t weight;
  bool (*ready)(const Life& life);
  void (*make)(Life& life, CommandText& command);
  double ownerShare;  // how often the owner, rather than staff, sends it
};

std::span<const CommandMaker> salesMakers();
std::span<const CommandMaker> buyingMakers();
std::span<const CommandMaker> requestMakers();
std::span<const CommandMaker> peopleMakers();
std::span<const CommandMaker> moneyMakers();
std::span<const CommandMaker> customerMakers();

// The second half of an exchange under way, which goes before anything else.
const CommandMaker* exchangeFollowUp(const Life& life);
// The drawer's shift opened first thing in the day and closed last.
const CommandMaker* shiftFollowUp(const Life& life);

// A basket from the shop floor sold; a ticket or a quote it settles is
// added by the caller.
void makeSale(Life& life, CommandText& command);

// `payments` or `refunds` of a command: money accounts and amounts, left
// out when there are none.
struct MoneyPart {
  std::string account;
  int64_t amount = 0;
};
void writeMoneyParts(CommandText& command, std::string_view key, const std::vector<MoneyPart>& parts);

}  // namespace qv::bench
