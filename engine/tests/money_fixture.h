// Money control for engine tests: writers of the area's commands, and a shop
// with money in the drawer and the bank and a customer who owes.
#pragma once

#include <string>
#include <string_view>

#include "engine/tests/sales_fixture.h"

namespace qv::testing {

// n prints an integer and q wraps text in double quotes without escaping, so arguments passed
// through q must not contain quotes or backslashes.
inline std::string n(int64_t v) { return std::to_string(v); }
inline std::string q(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Each writer hands its type, opId and body members to command from the sales fixture. expense
// defaults to rent paid from CASH:main on 2026-03-02.
inline std::string expense(std::string_view opId, int64_t amount, std::string_view from = "CASH:main",
                           std::string_view category = "rent", std::string_view date = "2026-03-02") {
  return command("expense", opId,
                 R"("category":)" + q(category) + R"(,"amount":)" + n(amount) + R"(,"from":)" + q(from), date);
}

inline std::string moneyTransfer(std::string_view opId, std::string_view from, std::string_view to, int64_t amount) {
  return command("moneyTransfer", opId, R"("from":)" + q(from) + R"(,"to":)" + q(to) + R"(,"amount":)" + n(amount));
}

// A receipt credits the customer's debt and defaults to paying the money into CASH:main.
inline std::string receipt(std::string_view opId, std::string_view customer, int64_t amount,
                           std::string_view to = "CASH:main") {
  return command("customerReceipt", opId,
                 R"("customerId":)" + q(customer) + R"(,"amount":)" + n(amount) + R"(,"to":)" + q(to));
}

inline std::string ownerDraw(std::string_view opId, int64_t amount, std::string_view from = "CASH:main") {
  return command("ownerDraw", opId, R"("from":)" + q(from) + R"(,"amount":)" + n(amount));
}

// counted is the drawer count typed when the shift opens, and it is compared with the drawer's
// balance.
inline std::string openShift(std::string_view opId, std::string_view shiftId, int64_t counted,
                             std::string_view drawer = "CASH:main") {
  return command("openShift", opId,
                 R"("shiftId":)" + q(shiftId) + R"(,"drawer":)" + q(drawer) + R"(,"counted":)" + n(counted));
}

inline std::string closeShift(std::string_view opId, std::string_view shiftId, int64_t counted) {
  return command("closeShift", opId, R"("shiftId":)" + q(shiftId) + R"(,"counted":)" + n(counted));
}

inline std::string reverse(std::string_view opId, std::string_view target, std::string_view reason = "manager undo",
                           std::string_view date = "2026-03-02") {
  return command("reverse", opId, R"("targetOpId":)" + q(target) + R"(,"reason":)" + q(reason), date);
}

// One bank-statement match: an opId and the signed amount the statement shows for it. Several are
// joined with commas to form reconcile's matches list.
inline std::string match(std::string_view opId, int64_t amount) {
  return R"({"opId":)" + q(opId) + R"(,"amount":)" + n(amount) + "}";
}

// reconcile defaults to the BANK account and a statement called March. matches is inserted between
// the brackets as it is.
inline std::string reconcile(std::string_view opId, std::string_view matches, std::string_view statement = "March",
                             std::string_view account = "BANK") {
  return command("reconcile", opId,
                 R"("account":)" + q(account) + R"(,"statement":)" + q(statement) + R"(,"matches":[)" +
                     std::string(matches) + "]");
}

// plan is inserted raw, so the caller supplies a complete JSON object.
inline std::string recurringSet(std::string_view opId, std::string_view plan) {
  return command("recurringSet", opId, R"("plan":)" + std::string(plan));
}

// 100000 in the drawer, 50000 in the bank, customer C owing 3000 from a sale
// of three pens on account; all on 2026-03-02.
inline Shop moneyShop() {
  Shop shop = cornerShop();
  shop.post(capital("cap-bank", "2026-03-01", 50000, "BANK"));
  // No payment member is passed, so the sale stays on account for customer C.
  shop.post(sale("credit-sale", line("pen", 3000, 1000), R"("customerId":"C")"));
  return shop;
}

}  // namespace qv::testing
