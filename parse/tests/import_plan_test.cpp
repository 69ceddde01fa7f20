/*
 * Exercises the import path from a table to the ledger. planImport guesses or takes the sheet
 * kind, turns rows into engine commands and row issues, and counts the commands not yet posted as
 * fresh. importPostList puts the commands into posting order and inserts product commands for
 * items the engine does not know. The tests post through a real LedgerEngine. They check that a
 * second planning of the same rows is fresh-free and posts nothing.
 */
#include <gtest/gtest.h>

#include "engine/base/canonical.h"
#include "engine/log/ledger.h"
#include "engine/tests/test_json.h"
#include "parse/import_demo.h"
#include "parse/import_order.h"
#include "parse/import_plan.h"

namespace qv {
namespace {

using testing::JsonValue;

struct Planned {
  // json is planJson of plan, kept so failing checks can print it.
  ImportPlan plan;
  std::string json;
};

// The fixed date is passed to every plan. An empty kind lets planImport guess from the headers; a
// named kind forces it, as the unknown-sheet case shows.
std::unique_ptr<Planned> planOf(const LedgerEngine& engine, const ImportTable& table, std::string kind = "") {
  auto p = std::make_unique<Planned>();
  ImportOptions options;
  options.date = "2024-06-01";
  options.kind = std::move(kind);
  planImport(engine, table, options, p->plan);
  p->json = planJson(p->plan);
  return p;
}

// Canonical JSON gives a stable key order, so the tests below can search for exact substrings.
std::string command(const ImportPlan& plan, size_t i) { return canonicalJson(plan.commands[rapidjson::SizeType(i)]); }

std::vector<std::string> issues(const ImportPlan& plan) {
  std::vector<std::string> out;
  // Each issue is rendered as "row level message"; the header is row 1, so the first data row is
  // 2.
  for (const ImportIssue& i : plan.issues) out.push_back(std::to_string(i.row) + " " + i.level + " " + i.en);
  return out;
}

// Posts the plan as the page does: in posting order, each command on its own.
size_t post(LedgerEngine& engine, const ImportPlan& plan, std::vector<std::string>* failed = nullptr) {
  JsonAlloc alloc;
  // Names are round-tripped through planJson's "names" member, so posting sees them in the same
  // form the page does.
  JsonValue names(canonicalJson(JsonValue(planJson(plan))->operator[]("names")));
  ImportPosting posting = importPostList(engine, plan.commands, *names, alloc);
  size_t posted = 0;
  for (const Json& c : posting.commands.GetArray()) {
    try {
      // Only non-duplicate posts are counted. Engine errors are recorded as "opId message" when
      // failed is given; otherwise they are dropped and the loop goes on.
      if (!engine.post(c).duplicate) ++posted;
    } catch (const EngineError& e) {
      if (failed) failed->push_back(std::string(jsonText(c["opId"])) + " " + e.what());
    }
  }
  return posted;
}

// Amber issues still produce commands, while red rows are skipped. Row 8 repeats row 2's folded
// name, so it is merged, not added.
TEST(PlanImport, ProductsWithStockAndTheirWarnings) {
  LedgerEngine engine;
  auto p = planOf(engine, {{"Barcode", "Name", "Price", "Cost", "Qty", "Category"},
                           {"6221001000019", "شاي", "10", "12", "3", "مشروبات"},
                           {"", "سكر", "1,250.50 ج.م", "", "2.5", ""},
                           {"", "", "5", "", "", ""},
                           {"X1", "شاى", "١٬٢٥٠٫٥", "", "", ""},
                           {"X2", "زيت", "-3", "", "", ""},
                           {"X3", "bacon strips", "3", "", "", ""},
                           {"X4", "شاي", "11", "9", "", ""}});
  EXPECT_EQ(p->plan.kind, "products");
  // This counts data rows only, without the header.
  EXPECT_EQ(p->plan.rows, 7u);
  EXPECT_EQ(issues(p->plan), (std::vector<std::string>{
                                 "2 amber \"شاي\" costs more than its price",
                                 "3 amber \"سكر\" has no cost — priced at its sale price",
                                 "4 amber Row with no name — skipped",
                                 "5 red \"١٬٢٥٠٫٥\" is not a number",
                                 "6 red Negative number",
                                 "7 red \"bacon strips\" is a forbidden item and will not enter",
                                 "8 amber Duplicate of row 2 — merged",
                             }));
  // Command 0 is tea's product, 1 is tea's stock, and 3 is sugar's stock.
  ASSERT_EQ(p->plan.commands.Size(), 5u);
  std::string tea = command(p->plan, 0);
  // Price 10 becomes 1000 minor units, and the barcode doubles as the sku.
  EXPECT_NE(tea.find(R"("product":{"barcodes":["6221001000019"],"category":"مشروبات","name":"شاي","price":1000,"sku":"6221001000019"})"), std::string::npos) << tea;
  // Quantities carry three decimals, so 3 becomes 3000; cost 12 becomes 1200.
  EXPECT_NE(command(p->plan, 1).find(R"("stock":[{"loc":"shop","qty":3000,"sku":"6221001000019","unitCost":1200}])"), std::string::npos);
  std::string sugar = command(p->plan, 3);
  // With no barcode, the sku is importItemCode of the name. Qty 2.5 becomes 2500, and the missing
  // cost falls back to the price, 1,250.50, which becomes 125050.
  EXPECT_NE(sugar.find(R"("qty":2500,"sku":")" + importItemCode("سكر") + R"(","unitCost":125050)"), std::string::npos) << sugar;
  EXPECT_EQ(p->plan.fresh, 5u);

  EXPECT_EQ(post(engine, p->plan), 5u);
  auto again = planOf(engine, {{"Barcode", "Name", "Price", "Cost", "Qty", "Category"},
                               {"6221001000019", "شاي", "10", "12", "3", "مشروبات"}});
  // Once posted, the same product row is no longer fresh.
  EXPECT_EQ(again->plan.fresh, 0u);
}

TEST(PlanImport, CustomersAndSuppliersWithBalances) {
  LedgerEngine engine;
  auto customers = planOf(engine, {{"اسم العميل", "الموبايل", "الرصيد"}, {"منى", "010", "150.5"}, {"حسن", "", "-20"}, {"سامي", "", ""}});
  EXPECT_EQ(customers->plan.kind, "customers");
  // A negative balance is only flagged; only the positive balance reaches command 1.
  EXPECT_EQ(issues(customers->plan), (std::vector<std::string>{"3 amber \"حسن\" has a negative balance — check and enter it by hand"}));
  ASSERT_EQ(customers->plan.commands.Size(), 4u);
  // 150.5 becomes 15050 minor units, and the customer with a blank balance is not listed.
  EXPECT_NE(command(customers->plan, 1).find(R"("customers":[{"amount":15050,"id":"منى"}])"), std::string::npos);
  auto suppliers = planOf(engine, {{"المورد", "الرصيد"}, {"الأهرام", "900"}});
  EXPECT_EQ(suppliers->plan.kind, "suppliers");
  EXPECT_NE(command(suppliers->plan, 1).find(R"("suppliers":[{"amount":90000,"id":"الأهرام"}])"), std::string::npos);
  // Four customer commands plus two supplier commands all post.
  EXPECT_EQ(post(engine, customers->plan) + post(engine, suppliers->plan), 6u);

  auto unknown = planOf(engine, {{"الاسم", "الكود"}, {"x", "1"}});
  EXPECT_EQ(issues(unknown->plan), (std::vector<std::string>{"1 red Could not tell the sheet kind — pick it by hand"}));
  // Forcing the kind lets the unrecognised sheet produce one command.
  EXPECT_EQ(planOf(engine, {{"الاسم", "الكود"}, {"x", "1"}}, "customers")->plan.commands.Size(), 1u);
}

// Covers the moves sheet: openings, purchases, sales, expenses and rejected rows in one table.
TEST(PlanImport, MovementsBecomeSalesPurchasesOpeningsAndExpenses) {
  LedgerEngine engine;
  ImportTable moves = {{"التاريخ", "النوع", "الصنف", "الكمية", "السعر", "المبلغ", "العميل/المورد"},
                       {"01/05/2024", "رصيد افتتاحي", "الخزنة", "", "", "1000", ""},
                       {"02/05/2024", "شراء", "فول", "10", "8", "", "الأهرام"},
                       {"03/05/2024", "بيع", "فول", "2", "", "30", ""},
                       {"03/05/2024", "بيع", "فول", "2", "", "30", ""},
                       {"03/05/2024", "Sale", "فول", "1", "15", "", "منى"},
                       {"04/05/2024", "مصروف", "إيجار", "", "", "500", ""},
                       {"2024-13-01", "بيع", "فول", "1", "15", "", ""},
                       {"05/05/2024", "بيع", "", "1", "15", "", ""},
                       {"05/05/2024", "هدية", "فول", "1", "", "", ""},
                       {"05/05/2024", "مصروف", "نور", "", "", "", ""}};
  auto p = planOf(engine, moves);
  EXPECT_EQ(p->plan.kind, "moves");
  EXPECT_EQ(issues(p->plan), (std::vector<std::string>{"8 red Unreadable date \"2024-13-01\"",
                                                       "9 red Sale with no item or price",
                                                       "10 amber Unknown kind \"هدية\" — skipped",
                                                       "11 red Expense with no amount"}));
  // The six commands are the opening, the purchase, two sales, the customer sale and the rent
  // expense.
  ASSERT_EQ(p->plan.commands.Size(), 6u);
  // Two identical sales stay two, each at 15 a piece, paid in cash.
  std::string first = command(p->plan, 2), second = command(p->plan, 3);
  // Identical rows must stay distinct, so the occurrence index enters the opId, as RowIdentity
  // checks.
  EXPECT_NE(first, second);
  // With no price, the unit price is derived as total 30 divided by qty 2, which is 15, stored as
  // 1500; the cash payment is 3000.
  EXPECT_NE(first.find(R"("lines":[{"qty":2000,"sku":")" + importItemCode("فول") + R"(","unitPrice":1500}])"), std::string::npos) << first;
  EXPECT_NE(first.find(R"("payments":[{"account":"CASH:main","amount":3000}])"), std::string::npos) << first;
  EXPECT_NE(command(p->plan, 4).find(R"("customerId":"منى")"), std::string::npos);
  // The sale with a customer carries an empty payments list.
  EXPECT_NE(command(p->plan, 4).find(R"("payments":[])"), std::string::npos);
  EXPECT_NE(command(p->plan, 5).find(R"("category":"إيجار")"), std::string::npos);

  // The purchase's item is unknown: it gets its own product first, named from the sheet.
  engine.post(*JsonValue(R"({"type":"customerUpsert","opId":"c1","date":"2024-04-01","customer":{"id":"منى","name":"منى"}})"));
  std::vector<std::string> failed;
  // Six commands post as seven, because importPostList adds a product for the purchase's unknown
  // item.
  EXPECT_EQ(post(engine, p->plan, &failed), 7u);
  EXPECT_EQ(failed, std::vector<std::string>{});
  // The added product's opId is the purchase's opId plus "-p".
  auto item = engine.eventOf(std::string(jsonText(p->plan.commands[1]["opId"])) + "-p");
  ASSERT_TRUE(item);
  EXPECT_NE(item->find(R"("name":"فول")"), std::string::npos);

  // Reading the same file again adds nothing.
  auto again = planOf(engine, moves);
  EXPECT_EQ(again->plan.fresh, 0u);
  // Every command is now a duplicate, so nothing is fresh and nothing posts.
  EXPECT_EQ(post(engine, again->plan), 0u);
}

TEST(PlanImport, RowIdentity) {
  ImportRow cells = {" a ", "b"};
  EXPECT_EQ(importOpId("p", cells), importOpId("p", {"a", "b"}));
  EXPECT_NE(importOpId("p", cells), importOpId("ps", cells));
  EXPECT_NE(importOpId("ms", cells), importOpId("ms", cells, 1));
  // Cells are trimmed before hashing. The prefix and occurrence index both change the id, and the
  // id length is fixed at 28.
  EXPECT_EQ(importOpId("p", cells).size(), 28u);
  EXPECT_EQ(importItemCode("شاى  "), importItemCode("شاى"));
}

// The order is products first, then customers, then openings, then movements by date. The opening
// dated 06-01 still comes before the expense dated 05-01. Sale s2 uses unknown sku k, so s2-p is
// inserted just before it, and s3 reuses that product.
TEST(ImportPostList, CatalogueFirstThenPartiesOpeningsAndDatedMovements) {
  LedgerEngine engine;
  JsonValue commands(R"([
    {"type":"sale","opId":"s2","date":"2024-05-03","lines":[{"sku":"k","qty":1000,"unitPrice":500}]},
    {"type":"expense","opId":"e1","date":"2024-05-01"},
    {"type":"opening","opId":"o1","date":"2024-06-01"},
    {"type":"customerUpsert","opId":"c1","date":"2024-06-01"},
    {"type":"productUpsert","opId":"p1","date":"2024-06-01","product":{"sku":"z"}},
    {"type":"sale","opId":"s3","date":"2024-05-04","lines":[{"sku":"k","qty":1000,"unitPrice":500}]}])");
  JsonValue names(R"({"k":"كشري"})");
  JsonAlloc alloc;
  ImportPosting posting = importPostList(engine, *commands, *names, alloc);
  std::vector<std::string> order;
  for (const Json& c : posting.commands.GetArray()) order.emplace_back(jsonText(c["opId"]));
  EXPECT_EQ(order, (std::vector<std::string>{"p1", "c1", "o1", "e1", "s2-p", "s2", "s3"}));
  // The inserted product takes its name from names and its price from the sale's unitPrice of 500.
  EXPECT_EQ(canonicalJson(posting.commands[4]["product"]), R"({"barcodes":[],"name":"كشري","price":500,"sku":"k"})");
}

// demoShop must give the same moves for the same date. A second argument of 8 gives different
// moves.
TEST(DemoShop, LoadsWholeAndTheSameEveryTime) {
  DemoShop shop = demoShop("2024-06-15");
  EXPECT_EQ(shop.products.size(), 19u);
  EXPECT_EQ(shop.customers.size(), 7u);
  EXPECT_EQ(shop.suppliers.size(), 5u);
  EXPECT_EQ(shop.customers[2][1], "01011234567");
  EXPECT_EQ(shop.customers[1][2], "0");
  EXPECT_EQ(shop.moves[1], (ImportRow{"17/03/2024", "رصيد افتتاحي", "الخزنة", "", "", "20000", ""}));
  EXPECT_EQ(demoShop("2024-06-15").moves, shop.moves);
  EXPECT_NE(demoShop("2024-06-15", 8).moves, shop.moves);

  LedgerEngine engine;
  size_t posted = 0, planned = 0;
  // The four tables are loaded into one engine in this order, so customers and products exist
  // before the moves that name them.
  for (const ImportTable* table : {&shop.products, &shop.customers, &shop.suppliers, &shop.moves}) {
    auto p = planOf(engine, *table);
    EXPECT_EQ(p->plan.issues.size(), 0u) << p->json.substr(0, 400);
    std::vector<std::string> failed;
    planned += p->plan.fresh;
    posted += post(engine, p->plan, &failed);
    EXPECT_EQ(failed, std::vector<std::string>{});
  }
  // Every fresh command posted, with no failures or duplicates.
  EXPECT_EQ(posted, planned);
  EXPECT_GT(posted, 900u);
}

}  // namespace
}  // namespace qv
