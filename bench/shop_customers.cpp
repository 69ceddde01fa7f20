// The generated shop's customers and orders outside the till's baskets: a
// record for each credit customer, leads followed from a first call to won
// or lost, price quotes (some later bought), notes on sales and expenses,
// its devices joining, home deliveries of recent sales, and the café corner's
// tickets: opened, sent through the kitchen, moved to another table, split
// and merged back or paid apart, and settled by a sale.
//
// One ticket is under way at a time, and where it stands is read from the
// engine, so a refused step is simply made again.
#include <algorithm>
#include <string>
#include <vector>

#include "bench/shop_makers.h"
#include "engine/customers/links.h"

namespace qv::bench {

namespace {

const char* const kDeviceNames[] = {"الكاشير", "تابلت المطبخ", "موبايل المدير", "Front till", "Stock tablet"};
const char* const kLeadStages[] = {"new", "talking", "quoted"};
const char* const kLeadNextSteps[] = {"يتصل بكرة", "نبعت عرض سعر", "call back Sunday", "visit the shop"};
const char* const kNotes[] = {"العميل طلب فاتورة", "الدفع اتأخر", "اتصل قبل التوصيل", "checked with the owner",
                              "receipt kept in the drawer"};
const char* const kAddresses[] = {"١٢ شارع التحرير، الدقي", "مدينة نصر، عمارة ٤", "شقة ٧، المعادي", "Villa 3, Street 9",
                                  "Block 4, Salmiya"};
const char* const kDrivers[] = {"عم سيد", "كريم", "Ali", "Ramy"};
constexpr std::string_view kTicketSteps[] = {"new", "cooking", "ready", "served"};

bool haveSales(const Life& life) { return !life.sales.recentSales.empty(); }
bool shopStocked(const Life& life) { return life.goods->stockedAt(0); }

bool customerToRecord(const Life& life) { return life.customers.recorded < life.sales.customers.size(); }

void makeCustomerUpsert(Life& life, CommandText& command) {
  const std::string& name = life.sales.customers[life.customers.recorded++];
  command.object("customer");
  command.text("id", name);
  command.text("name", name);
  if (life.rng.chance(0.2)) command.boolean("wholesale", true);
  command.close();
}

// A new lead, or one already known moved a stage on, its whole record sent
// again.
void makeLeadUpsert(Life& life, CommandText& command) {
  SplitMix64& rng = life.rng;
  auto& leads = life.customers.leads;
  auto open = std::find_if(leads.begin(), leads.end(), [](const Lead& l) { return l.stage < std::size(kLeadStages); });
  Lead* lead = nullptr;
  if (open != leads.end() && rng.chance(0.6)) {
    lead = &*open;
    ++lead->stage;
  } else {
    leads.push_back({"LD-" + life.randomId(6), life.sales.customers[rng.below(life.sales.customers.size())],
                     "01" + std::to_string(100000000 + rng.below(900000000)), 0});
    lead = &leads.back();
  }
  command.object("lead");
  command.text("id", lead->id);
  command.text("name", lead->name);
  command.text("phone", lead->phone);
  if (lead->stage < std::size(kLeadStages)) {
    command.text("stage", kLeadStages[lead->stage]);
    command.text("next", kLeadNextSteps[rng.below(std::size(kLeadNextSteps))]);
  } else {
    command.text("stage", rng.chance(0.6) ? "won" : "lost");
  }
  command.number("value", life.money(double(500 * (1 + rng.below(20)))));
  command.close();
}

// A quote for a few popular products, valid for a week to a month.
void makeQuote(Life& life, CommandText& command) {
  SplitMix64& rng = life.rng;
  command.number("taxRateBp", life.taxRateBp);
  command.list("lines");
  for (uint64_t n = 1 + rng.below(4); n; --n) {
    const ProductModel& p = life.goods->product(life.goods->popularProduct());
    command.item();
    command.text("sku", p.sku);
    command.number("qty", 1000 * (1 + int64_t(rng.below(10))));
    command.number("unitPrice", p.price);
    command.close();
  }
  command.close();
  if (rng.chance(0.6)) command.text("customerId", life.sales.customers[rng.below(life.sales.customers.size())]);
  command.text("validUntil", dayTextOf(life.day + 7 + int64_t(rng.below(24))));
  remember(life.customers.quotes, life.customers.nextQuote, life.opId, 20);
}

bool quotesGiven(const Life& life) { return !life.customers.quotes.empty() && shopStocked(life); }

// The customer comes back for what they were quoted; a quote used or run
// out is left off the sale, as the screen would.
void makeQuotedSale(Life& life, CommandText& command) {
  const std::string& quoteOpId = recent(life.rng, life.customers.quotes, life.customers.nextQuote);
  auto quote = quoteFor(life.state(), quoteOpId);
  makeSale(life, command);
  if (quote && !quote->used && quote->validUntil >= life.today) command.text("quoteOpId", quoteOpId);
}

// Notes on recent sales, and now and then on an expense.
void makeNote(Life& life, CommandText& command) {
  bool onExpense = !life.cash.expenses.empty() && life.rng.chance(0.3);
  command.text("target", onExpense ? recent(life.rng, life.cash.expenses, life.cash.nextExpense)
                                   : recent(life.rng, life.sales.recentSales, life.sales.nextSlot));
  command.text("text", kNotes[life.rng.below(std::size(kNotes))]);
}

bool deviceToJoin(const Life& life) { return life.customers.devicesJoined < life.devices.size(); }

void makeDeviceJoin(Life& life, CommandText& command) {
  size_t i = life.customers.devicesJoined++;
  command.text("deviceId", life.devices[i]);
  command.text("name", kDeviceNames[i % std::size(kDeviceNames)]);
  life.actingAs = "owner";
}

void makeDeliveryOrder(Life& life, CommandText& command) {
  SplitMix64& rng = life.rng;
  std::string saleOpId = recent(rng, life.sales.recentSales, life.sales.nextSlot);
  for (int tries = 0; tries < 4 && life.state().deliveries.bySale.count(saleOpId); ++tries)
    saleOpId = recent(rng, life.sales.recentSales, life.sales.nextSlot);
  std::string id = "DL-" + life.randomId(6);
  life.customers.deliveries.push_back(id);
  command.object("delivery");
  command.text("id", id);
  command.text("saleOpId", saleOpId);
  command.text("address", kAddresses[rng.below(std::size(kAddresses))]);
  if (rng.chance(0.7)) command.number("fee", life.money(double(10 + rng.below(30))));
  if (rng.chance(0.5)) command.text("driver", kDrivers[rng.below(std::size(kDrivers))]);
  command.close();
}

bool deliveriesOut(const Life& life) { return !life.customers.deliveries.empty(); }

// The oldest delivery under way goes out with a driver, then arrives or
// comes back; one the engine never took is forgotten first.
void makeDeliveryStatus(Life& life, CommandText& command) {
  auto& ids = life.customers.deliveries;
  const auto& byId = life.state().deliveries.byId;
  while (ids.size() > 1 && !byId.count(ids.front())) ids.erase(ids.begin());
  std::string id = ids.front();
  auto delivery = byId.find(id);
  command.text("deliveryId", id);
  if (delivery != byId.end() && delivery->second.status == "preparing") {
    command.text("status", "out");
    if (!delivery->second.driver) command.text("driver", kDrivers[life.rng.below(std::size(kDrivers))]);
    return;
  }
  command.text("status", life.rng.chance(0.9) ? "delivered" : "returned");
  ids.erase(ids.begin());
}

// The ticket under way, while it is open.
const Ticket* openTicket(const Life& life, const std::string& id) {
  auto it = life.state().tickets.find(id);
  if (it == life.state().tickets.end() || it->second.saleOpId || it->second.status == "cancelled") return nullptr;
  return &it->second;
}

const Ticket* ticketUnderWay(const Life& life) {
  return life.customers.ticket ? openTicket(life, life.customers.ticket->id) : nullptr;
}

const Ticket* splitUnderWay(const Life& life) {
  return life.customers.ticket && !life.customers.ticket->splitId.empty()
             ? openTicket(life, life.customers.ticket->splitId)
             : nullptr;
}

std::string tableName(Life& life) {
  return (life.rng.chance(0.5) ? "طاولة " : "T") + std::to_string(1 + life.rng.below(20));
}

bool noTicket(const Life& life) { return !ticketUnderWay(life) && shopStocked(life); }

// A few drinks and dishes of what the shop floor holds, for a table mostly.
void makeTicketOpen(Life& life, CommandText& command) {
  SplitMix64& rng = life.rng;
  std::string id = "TK-" + life.randomId(6);
  life.customers.ticket = TicketRun{id, {}, false, false};
  double kind = rng.unit();
  command.object("ticket");
  command.text("id", id);
  command.text("kind", kind < 0.7 ? "dine" : kind < 0.9 ? "take" : "delivery");
  if (kind < 0.7) command.text("table", tableName(life));
  command.list("lines");
  for (uint64_t n = 1 + rng.below(4); n; --n) {
    const ProductModel& p = life.goods->product(life.goods->stockedProduct(0));
    command.item();
    command.text("sku", p.sku);
    command.number("qty", 1000 * (1 + int64_t(rng.below(2))));
    if (!p.mods.empty() && rng.chance(0.4)) {
      command.list("mods");
      command.itemText(p.mods[rng.below(p.mods.size())].id);
      command.close();
    }
    command.close();
  }
  command.close();
  command.close();
}

size_t stepOf(const Ticket& ticket) {
  return size_t(std::find(std::begin(kTicketSteps), std::end(kTicketSteps), ticket.status) - std::begin(kTicketSteps));
}

bool inKitchen(const Life& life) {
  const Ticket* ticket = ticketUnderWay(life);
  return ticket && stepOf(*ticket) + 1 < std::size(kTicketSteps);
}

// The next step, now and then one skipped.
void makeTicketStatus(Life& life, CommandText& command) {
  const Ticket& ticket = *ticketUnderWay(life);
  size_t next = std::min(stepOf(ticket) + (life.rng.chance(0.15) ? 2 : 1), std::size(kTicketSteps) - 1);
  command.text("ticketId", ticket.id);
  command.text("status", kTicketSteps[next]);
}

bool mayMove(const Life& life) {
  const Ticket* ticket = ticketUnderWay(life);
  return ticket && ticket->table && !life.customers.ticket->moved;
}

void makeTicketMove(Life& life, CommandText& command) {
  life.customers.ticket->moved = true;
  command.text("ticketId", life.customers.ticket->id);
  command.text("table", tableName(life));
}

// Part of the order split off for a guest who pays apart: one piece of the
// first line, or the whole first line of several.
bool maySplit(const Life& life) {
  const Ticket* ticket = ticketUnderWay(life);
  return ticket && !life.customers.ticket->split && (ticket->lines.size() > 1 || ticket->lines[0].qty > 1000);
}

void makeTicketSplit(Life& life, CommandText& command) {
  const Ticket& ticket = *ticketUnderWay(life);
  TicketRun& run = *life.customers.ticket;
  run.split = true;
  run.splitId = "TK-" + life.randomId(6);
  command.text("ticketId", ticket.id);
  command.text("newId", run.splitId);
  command.list("take");
  command.item();
  command.number("index", 0);
  command.number("qty", ticket.lines[0].qty > 1000 ? 1000 : ticket.lines[0].qty);
  command.close();
  command.close();
}

bool splitOpen(const Life& life) { return ticketUnderWay(life) && splitUnderWay(life); }

// The guest changes their mind and the split goes back on the table's bill.
void makeTicketMerge(Life& life, CommandText& command) {
  command.text("ticketId", life.customers.ticket->splitId);
  command.text("into", life.customers.ticket->id);
}

// The split-off part is paid first; the ticket itself once served.
bool billDue(const Life& life) {
  const Ticket* ticket = ticketUnderWay(life);
  return ticket && (splitUnderWay(life) || ticket->status == "served") && shopStocked(life);
}

void makeTicketSale(Life& life, CommandText& command) {
  const Ticket* split = splitUnderWay(life);
  std::string id = split ? split->id : life.customers.ticket->id;
  makeSale(life, command);
  command.text("ticketId", id);
}

// The café corner's tickets take a small share of the day; once one is
// open its steps follow closely.
const CommandMaker kCustomerMakers[] = {
    {"customerUpsert", 15, customerToRecord, makeCustomerUpsert, 0.6},
    {"leadUpsert", 6, haveSales, makeLeadUpsert, 0.7},
    {"quote", 12, shopStocked, makeQuote, 0.6},
    {"sale", 10, quotesGiven, makeQuotedSale, 0.3},
    {"note", 20, haveSales, makeNote, 0.5},
    {"deviceJoin", 300, deviceToJoin, makeDeviceJoin, 1},
    {"deliveryOrder", 25, haveSales, makeDeliveryOrder, 0.3},
    {"deliveryStatus", 60, deliveriesOut, makeDeliveryStatus, 0.2},
    {"ticketOpen", 300, noTicket, makeTicketOpen, 0.1},
    {"ticketStatus", 3000, inKitchen, makeTicketStatus, 0.1},
    {"ticketMove", 300, mayMove, makeTicketMove, 0.1},
    {"ticketSplit", 300, maySplit, makeTicketSplit, 0.1},
    {"ticketMerge", 800, splitOpen, makeTicketMerge, 0.1},
    {"sale", 2500, billDue, makeTicketSale, 0.1},
};

}  // namespace

std::span<const CommandMaker> customerMakers() { return kCustomerMakers; }

}  // namespace qv::bench
