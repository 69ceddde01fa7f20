// Catalogue and stock commands for engine tests, written from their members.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/canonical.h"
#include "engine/tests/ledger_fixture.h"

namespace qv::testing {

// Builds command text by plain concatenation with no escaping, so each argument must already be
// valid inside its quotes. members is spliced in after the date, with the comma added before it.
inline std::string command(std::string_view type, std::string_view opId, std::string_view members,
                           std::string_view date = "2026-03-02") {
  return R"({"type":")" + std::string(type) + R"(","opId":")" + std::string(opId) + R"(","date":")" +
         std::string(date) + "\"," + std::string(members) + "}";
}

// Places a product object, given as raw JSON text, as the product member of a productUpsert.
inline std::string upsert(std::string_view opId, std::string_view product, std::string_view date = "2026-03-02") {
  return command("productUpsert", opId, "\"product\":" + std::string(product), date);
}

// more is appended straight after the counted number, so any extra members must start with their
// own comma.
inline std::string stockCount(std::string_view opId, std::string_view sku, std::string_view loc, int64_t counted,
                              std::string_view more = "") {
  return command("stockCount", opId,
                 R"("sku":")" + std::string(sku) + R"(","loc":")" + std::string(loc) + R"(","counted":)" +
                     std::to_string(counted) + std::string(more));
}

inline std::string waste(std::string_view opId, std::string_view sku, std::string_view loc, int64_t qty,
                         std::string_view reason = "broken") {
  return command("waste", opId,
                 R"("sku":")" + std::string(sku) + R"(","loc":")" + std::string(loc) + R"(","qty":)" +
                     std::to_string(qty) + R"(,"reason":")" + std::string(reason) + "\"");
}

inline std::string transfer(std::string_view opId, std::string_view sku, int64_t qty, std::string_view from,
                            std::string_view to) {
  return command("stockTransfer", opId,
                 R"("sku":")" + std::string(sku) + R"(","qty":)" + std::to_string(qty) + R"(,"from":")" +
                     std::string(from) + R"(","to":")" + std::string(to) + "\"");
}

// One member of a sealed event, as canonical text.
inline std::string eventMember(std::string_view event, std::string_view name) {
  JsonValue parsed{std::string(event)};
  // Returns the canonical text of one top-level member so tests can compare it as a string; an
  // absent member gives the empty string.
  const Json* m = member(*parsed, name);
  return m ? canonicalJson(*m) : "";
}

}  // namespace qv::testing
