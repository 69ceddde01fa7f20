// The calls of tickets, deliveries, customers, leads, quotes, notes and
// devices, each named as the engine names it. Records are canonical text
// already and are written as they are.
#include "api/args.h"
#include "api/calls.h"
#include "api/result.h"
#include "engine/customers/customers.h"
#include "reports/delivery_sales.h"

namespace qv::api {

namespace {

// Answers questions about tickets, deliveries, customers, leads, quotes, notes and devices from
// the engine's state. Most calls pass the engine's lists to listOf, or a single record to orNull,
// unchanged because they are JSON text already. busyTables returns plain names, so those are
// quoted first. salesWithoutDelivery builds its rows with a ResultWriter. kCustomerCalls maps each
// call name to its function and argument spec, and customerCalls returns that table.
std::string ticketsCall(LedgerEngine& engine, const Json&) { return listOf(tickets(engine.state())); }

std::string busyTablesCall(LedgerEngine& engine, const Json&) {
  std::vector<std::string> tables = busyTables(engine.state());
  // The tables come back as bare text. Each one is turned into a JSON string in place, so listOf
  // can join them like the record lists.
  for (auto& table : tables) table = jsonTextOf(table);
  return listOf(tables);
}

std::string deliveriesCall(LedgerEngine& engine, const Json&) { return listOf(deliveries(engine.state())); }

std::string salesWithoutDeliveryCall(LedgerEngine& engine, const Json& args) {
  ResultWriter w;
  // nonNegativeArg rejects a negative count before the engine is asked. The lambda captures w by
  // reference so every row is made and filled by the same writer that writes the list.
  Json sales = w.list(salesWithoutDelivery(engine, nonNegativeArg(args, "count")), [&](const SaleWithoutDelivery& s) {
    Json sale = w.object();
    // seq and amount are set together as numbers. opId and date are then added as text.
    w.numbers(sale, {{"seq", s.seq}, {"amount", s.amount}});
    w.put(sale, "opId", s.opId);
    w.put(sale, "date", s.date);
    return sale;
  });
  return w.write(sales);
}

std::string customerCall(LedgerEngine& engine, const Json& args) {
  // orNull writes null when no customer has this id.
  return orNull(customer(engine.state(), textArg(args, "id")));
}

std::string customersCall(LedgerEngine& engine, const Json&) { return listOf(customers(engine.state())); }

std::string leadsCall(LedgerEngine& engine, const Json&) { return listOf(leads(engine.state())); }

std::string quoteInfoCall(LedgerEngine& engine, const Json& args) {
  return orNull(quoteInfo(engine.state(), textArg(args, "opId")));
}

// notesOn already returns complete text, which goes back untouched.
std::string notesOnCall(LedgerEngine& engine, const Json& args) { return notesOn(engine.state(), textArg(args, "opId")); }

std::string devicesCall(LedgerEngine& engine, const Json&) { return listOf(devices(engine.state())); }

constexpr Call kCustomerCalls[] = {
    {"tickets", ticketsCall, ""},
    {"busyTables", busyTablesCall, ""},
    {"deliveries", deliveriesCall, ""},
    {"salesWithoutDelivery", salesWithoutDeliveryCall, "count:integer"},
    {"customer", customerCall, "id:text"},
    {"customers", customersCall, ""},
    {"leads", leadsCall, ""},
    {"quoteInfo", quoteInfoCall, "opId:text"},
    {"notesOn", notesOnCall, "opId:text"},
    {"devices", devicesCall, ""},
};

}  // namespace

std::span<const Call> customerCalls() { return kCustomerCalls; }

}  // namespace qv::api
