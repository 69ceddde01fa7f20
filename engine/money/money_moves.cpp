// The simple money movements: an expense, a transfer between money accounts,
// a collection from a customer and the owner's drawing. Each is two lines;
// the generic validation keeps every money account at 0 or above, so paying
// more than an account holds is "INSUFFICIENT_FUNDS".
#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/books/accounts.h"
#include "engine/books/books.h"
#include "engine/money/money.h"

namespace qv {

namespace {

int64_t amountOf(const Json& command) { return requirePositive(member(command, "amount"), "amount"); }

std::string_view trimmedText(const Json& command, std::string_view key) {
  return trimBlanks(textMember(command, key).value_or(""));
}

}  // namespace

void buildExpense(Building&, const Json& command, Built& out) {
  std::string_view from = requireMoneyAccount(member(command, "from"));
  int64_t amount = amountOf(command);
  std::string_view category = trimmedText(command, "category");
  if (category.empty()) throw EngineError("NO_CATEGORY");
  out.debit("EXP:" + std::string(category), amount);
  out.credit(std::string(from), amount);
}

void buildMoneyTransfer(Building&, const Json& command, Built& out) {
  std::string_view from = requireMoneyAccount(member(command, "from"));
  std::string_view to = requireMoneyAccount(member(command, "to"));
  int64_t amount = amountOf(command);
  if (from == to) throw EngineError("SAME_ACCOUNT", std::string(from));
  out.debit(std::string(to), amount);
  out.credit(std::string(from), amount);
}

// Only what this customer owes counts: a credit under another id is another
// customer's.
void buildCustomerReceipt(Building& building, const Json& command, Built& out) {
  std::string_view to = requireMoneyAccount(member(command, "to"));
  int64_t amount = amountOf(command);
  std::string_view customer = trimmedText(command, "customerId");
  if (amount > customerBalance(building.state, customer)) throw EngineError("EXCEEDS_BALANCE", std::string(customer));
  out.debit(std::string(to), amount);
  out.credit("AR", amount, std::string(customer));
}

// A note the screen adds is hashed with the command and kept in no fact.
void buildOwnerDraw(Building&, const Json& command, Built& out) {
  std::string_view from = requireMoneyAccount(member(command, "from"));
  int64_t amount = amountOf(command);
  out.debit("DRAWINGS", amount);
  out.credit(std::string(from), amount);
}

}  // namespace qv
