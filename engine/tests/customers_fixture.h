// A café with tables for the tests of tickets, deliveries, customers,
// leads, quotes, notes and devices: the corner shop's catalogue and stock,
// plus writers of the area's commands.
#pragma once

#include <string>
#include <string_view>

#include "engine/customers/customers.h"
#include "engine/tests/sales_fixture.h"

namespace qv::testing {

// Wraps an already-built ticket object, given as raw JSON text, under "ticket"; the date defaults
// to the day every other test expects as the command day.
inline std::string ticketOpen(std::string_view opId, std::string_view ticket, std::string_view date = "2026-03-02") {
  return command("ticketOpen", opId, "\"ticket\":" + std::string(ticket), date);
}

// A dine-in ticket at `table` with the given lines.
inline std::string dineIn(std::string_view opId, std::string_view id, std::string_view table, std::string_view lines) {
  // The id, table and lines are spliced in unescaped, so they must not hold quotes or backslashes;
  // `lines` is a comma-joined run of item() objects without brackets.
  return ticketOpen(opId, R"({"id":")" + std::string(id) + R"(","kind":"dine","table":")" + std::string(table) +
                              R"(","lines":[)" + std::string(lines) + "]}");
}

// Builds one ticket line; `more` is raw member text without a leading comma, which is added here,
// e.g. item("latte", 1000, R"("mods":["shot"])").
inline std::string item(std::string_view sku, int64_t qty, std::string_view more = "") {
  return R"({"sku":")" + std::string(sku) + R"(","qty":)" + std::to_string(qty) +
         (more.empty() ? "" : "," + std::string(more)) + "}";
}

inline std::string ticketStatus(std::string_view opId, std::string_view id, std::string_view status) {
  return command("ticketStatus", opId, R"("ticketId":")" + std::string(id) + R"(","status":")" + std::string(status) + "\"");
}

// Splits `takes` off ticket `id` into a new ticket `newId`; `takes` is a comma-joined run of
// take() objects.
inline std::string split(std::string_view opId, std::string_view id, std::string_view newId, std::string_view takes) {
  return command("ticketSplit", opId,
                 R"("ticketId":")" + std::string(id) + R"(","newId":")" + std::string(newId) + R"(","take":[)" +
                     std::string(takes) + "]");
}

// One part of a split: `qty` taken from the line at 0-based position `index` in the ticket's
// lines.
inline std::string take(int64_t index, int64_t qty) {
  return R"({"index":)" + std::to_string(index) + R"(,"qty":)" + std::to_string(qty) + "}";
}

// Folds ticket `id` into ticket `into`; after this `id` counts as closed, as the replay test's
// sale on a merged ticket shows.
inline std::string merge(std::string_view opId, std::string_view id, std::string_view into) {
  return command("ticketMerge", opId, R"("ticketId":")" + std::string(id) + R"(","into":")" + std::string(into) + "\"");
}

inline std::string deliveryOrder(std::string_view opId, std::string_view delivery) {
  return command("deliveryOrder", opId, "\"delivery\":" + std::string(delivery));
}

inline std::string deliveryStatus(std::string_view opId, std::string_view id, std::string_view status,
                                  std::string_view more = "") {
  // Unlike item(), `more` is pasted verbatim after the status, so it must begin with its own
  // comma, e.g. R"(,"driver":"Sayed")".
  return command("deliveryStatus", opId,
                 R"("deliveryId":")" + std::string(id) + R"(","status":")" + std::string(status) + "\"" +
                     std::string(more));
}

inline std::string quote(std::string_view opId, std::string_view lines, std::string_view validUntil,
                         std::string_view more = "", std::string_view date = "2026-03-02") {
  // The tax rate is fixed at 1400 basis points (14%: 560 tax on a 4000 net in the quote test);
  // `more` must start with a comma, like deliveryStatus().
  return command("quote", opId,
                 R"("taxRateBp":1400,"lines":[)" + std::string(lines) + R"(],"validUntil":")" +
                     std::string(validUntil) + "\"" + std::string(more),
                 date);
}

inline std::string note(std::string_view opId, std::string_view target, std::string_view text) {
  std::string quoted;
  // Only the text is escaped, because tests send blanks, non-ASCII letters and long strings; the
  // target is spliced raw.
  appendJsonString(quoted, text);
  return command("note", opId, R"("target":")" + std::string(target) + R"(","text":)" + quoted);
}

inline std::string deviceJoin(std::string_view opId, std::string_view id, std::string_view name) {
  return command("deviceJoin", opId, R"("deviceId":")" + std::string(id) + R"(","name":")" + std::string(name) + "\"");
}

// The ticket `id` as the `tickets` query shows it, or "" when there is none.
inline std::string ticketShown(const Shop& shop, std::string_view id) {
  // eventMember returns the member as raw JSON, so the id is compared with its quotes; the first
  // match wins.
  for (const std::string& t : tickets(shop.engine.state()))
    if (eventMember(t, "id") == "\"" + std::string(id) + "\"") return t;
  return "";
}

}  // namespace qv::testing
