// A shop whose events were sealed on its main device: each event is sealed
// here, hash and all, and handed over with appendSealed, so the books see
// the lines of every kind of action a shop takes, on any day.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/canonical.h"
#include "engine/base/sha256.h"
#include "engine/log/ledger.h"
#include "engine/tests/test_json.h"

namespace qv::testing {

// Lines of 0 are never sealed, so they come out empty and `list` skips them.
inline std::string journalLine(std::string_view account, int64_t debit, int64_t credit, std::string_view party) {
  if (debit == 0 && credit == 0) return {};
  std::string out = R"({"account":")" + std::string(account) + R"(","credit":)" + std::to_string(credit) +
                    R"(,"debit":)" + std::to_string(debit);
  if (!party.empty()) out += R"(,"party":")" + std::string(party) + "\"";
  return out + "}";
}
inline std::string dr(std::string_view account, int64_t amount, std::string_view party = {}) {
  return journalLine(account, amount, 0, party);
}
inline std::string cr(std::string_view account, int64_t amount, std::string_view party = {}) {
  return journalLine(account, 0, amount, party);
}
inline std::string list(std::initializer_list<std::string> items) {
  std::string out = "[";
  for (const auto& item : items)
    if (!item.empty()) out.append(out.size() > 1 ? "," : "").append(item);
  return out + "]";
}
inline std::string teaMove(int64_t qty, int64_t value) {
  return R"({"loc":"main","qty":)" + std::to_string(qty) + R"(,"sku":"tea","value":)" + std::to_string(value) + "}";
}

struct SealedShop {
  LedgerEngine engine;

  void seal(std::string_view type, std::string_view date, const std::string& lines, const std::string& moves = "[]",
            const std::string& meta = "{}") {
    std::string opId = "ev-" + std::to_string(engine.size() + 1);
    JsonValue event(R"({"cmdHash":")" + sha256Hex(opId) + R"(","date":")" + std::string(date) + R"(","lines":)" +
                    lines + R"(,"meta":)" + meta + R"(,"moves":)" + moves + R"(,"opId":")" + opId + R"(","prevHash":")" +
                    std::string(engine.lastHash()) + R"(","seq":)" + std::to_string(engine.size() + 1) +
                    R"(,"type":")" + std::string(type) + R"("})");
    std::string hash = sha256Hex(canonicalJson(*event));
    auto& doc = event.doc;
    doc.AddMember("hash", Json(hash.c_str(), rapidjson::SizeType(hash.size()), doc.GetAllocator()), doc.GetAllocator());
    EXPECT_EQ(engine.appendSealed(*JsonValue("[" + canonicalJson(doc) + "]")), 1u);
  }

  // A cash sale: gross value, line discount, tax and the cost of the goods.
  void cashSale(std::string_view date, int64_t gross, int64_t discount, int64_t tax, int64_t cost) {
    seal("sale", date,
         list({dr("CASH:main", gross - discount + tax), cr("SALES", gross), dr("SALES_DISCOUNTS", discount),
               cr("VAT_OUT", tax), dr("COGS", cost), cr("INVENTORY", cost)}),
         list({teaMove(-1000, -cost)}));
  }
  void creditSale(std::string_view date, std::string_view customer, int64_t gross, int64_t cost) {
    seal("sale", date, list({dr("AR", gross, customer), cr("SALES", gross), dr("COGS", cost), cr("INVENTORY", cost)}),
         list({teaMove(-1000, -cost)}));
  }
  void purchase(std::string_view date, std::string_view supplier, int64_t value, int64_t tax) {
    seal("purchase", date, list({dr("INVENTORY", value), dr("VAT_IN", tax), cr("AP", value + tax, supplier)}),
         list({teaMove(10000, value)}));
  }
  void expense(std::string_view date, std::string_view category, int64_t amount) {
    seal("expense", date, list({dr("EXP:" + std::string(category), amount), cr("CASH:main", amount)}));
  }
};

}  // namespace qv::testing
