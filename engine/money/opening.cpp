// Opening balances: what the shop holds and owes on the day it starts its
// books here. Money, customers' debts and stock are debits, suppliers' dues
// credits, and "EQUITY" takes the difference on whichever side balances it,
// so an opening is always balanced whatever it lists.
#include "engine/base/primitives.h"
#include "engine/base/text.h"
#include "engine/books/accounts.h"
#include "engine/catalogue/stock.h"
#include "engine/money/money.h"

namespace qv {

namespace {

// A list member of the command: missing or null is an empty list.
rapidjson::Value::ConstArray entries(const Json& command, std::string_view key) {
  static const Json kNone(rapidjson::kArrayType);
  const Json* list = member(command, key);
  if (!list || list->IsNull()) return kNone.GetArray();
  if (!list->IsArray()) throw EngineError("NO_LINES", std::string(key) + " must be a list");
  return list->GetArray();
}

std::string partyOf(const Json& entry) { return std::string(trimBlanks(textMember(entry, "id").value_or(""))); }

// Stock comes in at its unit cost (the sku need not be in the catalogue
// yet); the value of all of it is one debit of "INVENTORY".
int64_t openingStock(Building& building, const Json& command, Built& out) {
  int64_t total = 0;
  for (const auto& entry : entries(command, "stock")) {
    std::string_view sku = textMember(entry, "sku").value_or(""), loc = textMember(entry, "loc").value_or("");
    requireStockSku(sku);
    requireLocation(loc);
    int64_t qty = requirePositive(member(entry, "qty"), "qty");
    int64_t value = mulDivRound(requireNonNegative(member(entry, "unitCost"), "unitCost"), qty, QTY_SCALE);
    putIn(building, out, sku, loc, qty, value);
    total = safeAdd(total, value, "stock value");
  }
  return total;
}

}  // namespace

void buildOpening(Building& building, const Json& command, Built& out) {
  int64_t debits = 0, credits = 0;
  for (const auto& entry : entries(command, "money")) {
    std::string_view account = requireMoneyAccount(member(entry, "account"));
    int64_t amount = requirePositive(member(entry, "amount"), "amount");
    out.debit(std::string(account), amount);
    debits = safeAdd(debits, amount, "debits");
  }
  for (const auto& entry : entries(command, "customers")) {
    int64_t amount = requirePositive(member(entry, "amount"), "amount");
    out.debit("AR", amount, partyOf(entry));
    debits = safeAdd(debits, amount, "debits");
  }
  int64_t stock = openingStock(building, command, out);
  out.debit("INVENTORY", stock);
  debits = safeAdd(debits, stock, "debits");
  for (const auto& entry : entries(command, "suppliers")) {
    int64_t amount = requirePositive(member(entry, "amount"), "amount");
    out.credit("AP", amount, partyOf(entry));
    credits = safeAdd(credits, amount, "credits");
  }
  if (debits >= credits)
    out.credit("EQUITY", debits - credits);
  else
    out.debit("EQUITY", credits - debits);
  if (out.lines.empty() && out.moves.empty()) throw EngineError("NO_LINES");
}

}  // namespace qv
