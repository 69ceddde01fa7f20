// Purchases that go through the shop's approval rules: a staff member asks
// for goods, the owner (and for a big request the manager first) approves,
// one or two suppliers quote, the cheapest gets the order, and its goods
// arrive against the order in one or two deliveries. Where the request
// stands is read from the engine, so a refused step is simply made again.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bench/shop_buying.h"
#include "engine/purchasing/approvals.h"

namespace qv::bench {

namespace {

// About 60% of requests carry one of these reasons, picked uniformly.
const char* const kRequestReasons[] = {"الرصيد قرب يخلص", "طلب عميل", "موسم رمضان", "restock before Eid", "رف جديد"};

// The request under way, read from the engine once per command.
Stage stageOf(const Life& life) {
  const BuyingMemory& buying = life.buying;
  // Cached per command count, because several guards ask in the same round. Since life is const
  // here, stageFor and stage must be mutable.
  if (buying.stageFor == life.commandsMade) return buying.stage;
  buying.stageFor = life.commandsMade;
  // Checks run in order. No workflow means None. A missing or rejected request is Done, so a new
  // one may open. Then come Waiting, too few quotes, no order yet, and any line short of its
  // quantity. Only then is it Done.
  buying.stage = [&] {
    if (!buying.workflow) return Stage::None;
    const State& state = life.state();
    auto request = state.requests.find(buying.workflow->requestId);
    if (request == state.requests.end()) return Stage::Done;
    std::string_view where = requestStateOf(state, request->second).state;
    if (where == "rejected") return Stage::Done;
    if (where == "waiting") return Stage::Waiting;
    if (request->second.quotes.size() < buying.workflow->quotesWanted) return Stage::Quoting;
    auto po = state.purchaseOrders.find(buying.workflow->poId);
    if (po == state.purchaseOrders.end()) return Stage::Ordering;
    for (const auto& line : request->second.lines) {
      auto got = po->second.received.find(line.sku);
      // A line of 24000 with 12000 received keeps the request in Receiving.
      if ((got == po->second.received.end() ? 0 : got->second) < line.qty) return Stage::Receiving;
    }
    return Stage::Done;
  }();
  return buying.stage;
}

const PurchaseRequest& workflowRequest(const Life& life) {
  // at() throws if the request is gone. Callers run only when stageOf found it.
  return life.state().requests.at(life.buying.workflow->requestId);
}

// Rules first: every request waits for the owner; a big one for the
// manager, then the owner.
bool rulesMissing(const Life& life) {
  // The manager (staff.front()) must be recorded first, because the second rule's chain names that
  // member.
  return life.state().rules.size() < 2 && !life.staff.empty() && life.state().staff.count(life.staff.front());
}

void makeApprovalRule(Life& life, CommandText& command) {
  bool first = life.state().rules.empty();
  // The first rule, from 0, covers every request with the owner alone. The second starts at
  // life.money(20000) and puts the manager before the owner.
  int64_t min = first ? 0 : life.money(20000);
  command.object("rule");
  command.text("id", "r" + std::to_string(min));
  command.text("kind", "purchase");
  command.number("min", min);
  command.list("chain");
  if (!first) command.itemText(life.staff.front());
  command.itemText("owner");
  command.close();
  command.boolean("active", true);
  command.close();
  life.actingAs = "owner";
}

bool requestOpen(const Life& life) {
  Stage stage = stageOf(life);
  // Needs an idle workflow, at least one rule and more than 20 products.
  return (stage == Stage::None || stage == Stage::Done) && !life.state().rules.empty() &&
         life.goods->productCount() > 20;
}

void makePurchaseRequest(Life& life, CommandText& command) {
  SplitMix64& rng = life.rng;
  std::string id = "REQ-" + life.randomId(6);
  // Starts with an empty order id and wants 1 or 2 quotes. The cache refreshes on the next
  // command, so the new request is seen then.
  life.buying.workflow = Workflow{id, {}, size_t(1 + rng.below(2))};
  std::set<size_t> taken;
  command.object("request");
  command.text("id", id);
  command.text("loc", "shop");
  command.list("lines");
  // Draws 1 to 4 products, skipping repeats. The first draw is never a repeat, so a request always
  // has at least one line.
  for (int n = 1 + int(rng.below(4)); n; --n) {
    size_t index = life.goods->popularProduct();
    if (!taken.insert(index).second) continue;
    const ProductModel& p = life.goods->product(index);
    command.item();
    command.text("sku", p.sku);
    // 12 to 111 units, on the thousandths scale used for quantities here.
    command.number("qty", (12 + int64_t(rng.below(100))) * 1000);
    command.number("unitCost", p.unitCost);
    command.close();
  }
  command.close();
  if (rng.chance(0.6)) command.text("reason", kRequestReasons[rng.below(std::size(kRequestReasons))]);
  command.close();
  // Requests are made as a random roster member.
  life.actingAs = life.staff[rng.below(life.staff.size())];
}

bool awaitingApproval(const Life& life) { return stageOf(life) == Stage::Waiting; }

void makeApprove(Life& life, CommandText& command) {
  const PurchaseRequest& request = workflowRequest(life);
  // Acts as whoever the engine says approves next, or the owner when it names no one.
  life.actingAs = requestStateOf(life.state(), request).next.value_or("owner");
  command.text("target", request.id);
  // About one approval in twenty says no, with a reason.
  bool ok = !life.rng.chance(0.05);
  command.boolean("ok", ok);
  if (!ok) command.text("reason", "السعر عالي — استنى عرض تاني");
}

bool awaitingQuotes(const Life& life) { return stageOf(life) == Stage::Quoting; }

void makeSupplierQuote(Life& life, CommandText& command) {
  const PurchaseRequest& request = workflowRequest(life);
  const auto& suppliers = life.buying.suppliers;
  command.text("requestId", request.id);
  // Cycles through suppliers by quotes so far: the first quote comes from supplier 0, the second
  // from supplier 1, or from 0 again when there is only one.
  command.text("supplierId", suppliers[request.quotes.size() % suppliers.size()].id);
  command.list("lines");
  for (const auto& line : request.lines) {
    command.item();
    command.text("sku", line.sku);
    // Each unit cost is quoted at 90% to 105% of the requested cost.
    command.number("unitCost", std::llround(double(line.unitCost) * (0.9 + 0.15 * life.rng.unit())));
    command.close();
  }
  command.close();
  if (life.rng.chance(0.7)) command.number("days", 1 + int64_t(life.rng.below(10)));
}

bool awaitingOrder(const Life& life) { return stageOf(life) == Stage::Ordering; }

void makePurchaseOrder(Life& life, CommandText& command) {
  const PurchaseRequest& request = workflowRequest(life);
  // Ordering is reached only once quotes number at least one, so front() exists. On equal totals,
  // the strict < keeps the earlier quote.
  const SupplierQuote* cheapest = &request.quotes.front();
  for (const auto& quote : request.quotes)
    if (quote.total < cheapest->total) cheapest = &quote;
  std::string poId = "PO-" + life.randomCode(6);
  // Stored before the command is sent. If no such order appears, stageOf stays at Ordering and a
  // new id is drawn next time.
  life.buying.workflow->poId = poId;
  command.text("poId", poId);
  command.text("requestId", request.id);
  command.text("supplierId", cheapest->supplierId);
}

bool awaitingGoods(const Life& life) { return stageOf(life) == Stage::Receiving; }

// The ordered goods, all that is still due or half of it, at the agreed
// cost or a little off it.
void makeReceipt(Life& life, CommandText& command) {
  const PurchaseRequest& request = workflowRequest(life);
  const PurchaseOrder& po = life.state().purchaseOrders.at(life.buying.workflow->poId);
  const SupplierQuote* quote = nullptr;
  for (const auto& q : request.quotes)
    if (q.supplierId == po.supplierId) quote = &q;
  std::vector<Bought> lines;
  for (size_t i = 0; i < request.lines.size(); ++i) {
    const RequestLine& line = request.lines[i];
    auto got = po.received.find(line.sku);
    int64_t left = line.qty - (got == po.received.end() ? 0 : got->second);
    auto index = life.goods->indexOf(line.sku);
    if (left <= 0 || !index) continue;
    // About 30% of the time, with at least 2000 left, half is delivered, rounded down to whole
    // thousands: 5000 left gives 2000.
    int64_t qty = left >= 2000 && life.rng.chance(0.3) ? left / 2000 * 1000 : left;
    // Takes the quote's line at the same index as the request line.
    int64_t agreed = quote ? quote->lines[i].unitCost : line.unitCost;
    // One delivery in ten costs a twentieth more, at least 1 more: 300 becomes 315, and 10 becomes
    // 11.
    int64_t cost = life.rng.chance(0.1) ? agreed + std::max<int64_t>(1, agreed / 20) : agreed;
    lines.push_back({*index, qty, cost, qty, {}});
  }
  writePurchase(life, command, 0, lines, po.supplierId, po.poId);
}

// The steps of a request follow each other within a day or two.
const CommandMaker kRequestMakers[] = {
    {"approvalRule", 500, rulesMissing, makeApprovalRule, 1},
    {"purchaseRequest", 8, requestOpen, makePurchaseRequest, 0},
    {"approve", 300, awaitingApproval, makeApprove, 1},
    {"supplierQuote", 300, awaitingQuotes, makeSupplierQuote, 0.5},
    {"purchaseOrder", 300, awaitingOrder, makePurchaseOrder, 0.7},
    {"purchase", 150, awaitingGoods, makeReceipt, 0.5},
};

}  // namespace

// Returns a view of the static table, valid for the program's life.
std::span<const CommandMaker> requestMakers() { return kRequestMakers; }

}  // namespace qv::bench
