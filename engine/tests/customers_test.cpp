// Customer and lead records, quotes and the sales that use them, notes,
// devices and deliveries.
#include <gtest/gtest.h>

#include "engine/tests/customers_fixture.h"

namespace qv {
namespace {

using namespace testing;

TEST(Customers, AnUpsertReplacesTheWholeRecord) {
  Shop shop = cornerShop();
  // The id and name are trimmed and wholesale:false is dropped, as the next expectation shows.
  shop.post(command("customerUpsert", "c1", R"("customer":{"id":" Mona ","name":" Mona Adel ","wholesale":false})"));
  EXPECT_EQ(customer(shop.engine.state(), "Mona"), R"({"id":"Mona","name":"Mona Adel"})");
  // This record has no name; the old name vanishes, so the upsert replaces rather than merges.
  shop.post(command("customerUpsert", "c2", R"("customer":{"id":"Mona","wholesale":true})"));
  EXPECT_EQ(customer(shop.engine.state(), "Mona"), R"({"id":"Mona","wholesale":true})");
  // Records are shown with members in key order, here and in every record check below.
  EXPECT_EQ(customers(shop.engine.state()), std::vector<std::string>{R"({"id":"Mona","wholesale":true})"});
  EXPECT_EQ(customer(shop.engine.state(), "Ali"), std::nullopt);
  // An id of blanks is refused once trimmed, as is a customer that is not an object.
  EXPECT_EQ(shop.refusal(command("customerUpsert", "x", R"("customer":{"id":"  ","name":"Ali"})")), "BAD_CUSTOMER");
  EXPECT_EQ(shop.refusal(command("customerUpsert", "x", R"("customer":"Ali")")), "BAD_CUSTOMER");
}

TEST(Leads, AreKeptAsSentWithTheNameTrimmed) {
  Shop shop = cornerShop();
  shop.post(command("leadUpsert", "l1", R"("lead":{"id":"L1","name":" Hany ","stage":"new","phone":"0100","value":5000})"));
  // Replaces L1 whole: phone and value from the first upsert are gone.
  shop.post(command("leadUpsert", "l2", R"("lead":{"id":"L1","name":"Hany","stage":"quoted","next":"call Sunday"})"));
  EXPECT_EQ(leads(shop.engine.state()),
            std::vector<std::string>{R"({"id":"L1","name":"Hany","next":"call Sunday","stage":"quoted"})"});
  // A missing id, a blank name and an unknown stage share BAD_LEAD; only a negative value has its
  // own message.
  const std::pair<std::string, const char*> cases[] = {
      {command("leadUpsert", "x", R"("lead":{"name":"Hany","stage":"new"})"), "BAD_LEAD"},
      {command("leadUpsert", "x", R"("lead":{"id":"L2","name":" ","stage":"new"})"), "BAD_LEAD"},
      {command("leadUpsert", "x", R"("lead":{"id":"L2","name":"Hany","stage":"maybe"})"), "BAD_LEAD"},
      {command("leadUpsert", "x", R"("lead":{"id":"L2","name":"Hany","stage":"won","value":-1})"),
       "NEGATIVE: value must not be negative"},
  };
  for (const auto& [cmd, code] : cases) EXPECT_EQ(shop.refusal(cmd), code) << cmd;
}

TEST(Quotes, PriceLinesWithTaxPerLineAndPostNothing) {
  Shop shop = cornerShop();
  size_t before = shop.engine.state().balances.size();
  // ghost is priced from its own unitPrice; the discount comes off tea's gross before tax.
  shop.post(quote("q1", line("tea", 3000, 1500, R"("discount":500)") + "," + line("ghost", 1000, 999), "2026-03-09",
                  R"(,"customerId":" Mona ")"));
  // tea 4500 - 500 = 4000, tax 560; ghost 999, tax 139.86 -> 140
  EXPECT_EQ(quoteInfo(shop.engine.state(), "q1"),
            R"({"customerId":"Mona","lines":[{"discount":500,"qty":3000,"sku":"tea","unitPrice":1500},)"
            R"({"qty":1000,"sku":"ghost","unitPrice":999}],"net":4999,"tax":700,"total":5699,"used":false,)"
            R"("validUntil":"2026-03-09"})");
  // A quote posts nothing: the balance count is unchanged.
  EXPECT_EQ(shop.engine.state().balances.size(), before);
  // cap names an existing event that is not a quote; it is refused as such by sales, notes accept
  // it.
  EXPECT_EQ(quoteInfo(shop.engine.state(), "cap"), std::nullopt) << "not a quote";
}

TEST(Quotes, Refusals) {
  Shop shop = cornerShop();
  const std::pair<std::string, const char*> cases[] = {
      {quote("x", "", "2026-03-09"), "NO_LINES"},
      {quote("x", line("tea", 1000, 1500), "2026-03-01"), "BAD_DATE"},
      {quote("x", line("tea", 1000, 1500), "9 March"), "BAD_DATE"},
      {quote("x", line("tea", 1000, 1500, R"("discount":1501)"), "2026-03-09"), "DISCOUNT_TOO_BIG"},
      {quote("x", line("tea", 0, 1500), "2026-03-09"), "NOT_POSITIVE: qty must be positive"},
      {quote("x", line("tea", 1000, -1), "2026-03-09"), "NEGATIVE: unitPrice must not be negative"},
  };
  for (const auto& [cmd, code] : cases) EXPECT_EQ(shop.refusal(cmd), code) << cmd;
  // Built by hand because quote() always sends 1400.
  EXPECT_EQ(shop.refusal(command("quote", "y", R"("taxRateBp":-1,"lines":[)" + line("tea", 1000, 1) +
                                                   R"(],"validUntil":"2026-03-09")")),
            "NEGATIVE: taxRateBp must not be negative");
}

TEST(Quotes, AQuoteValidUntilTodayServesOneSaleTodayAndNoneTomorrow) {
  Shop shop = cornerShop();
  // validUntil equals the command day, so the last valid day counts.
  shop.post(quote("q1", line("tea", 1000, 1500), "2026-03-02"));
  shop.post(quote("q2", line("tea", 1000, 1500), "2026-03-02"));
  shop.post(sale("s1", line("tea", 1000, 1500), R"("quoteOpId":"q1",)" + cash(1500)));
  // used flips to true once s1 cites q1.
  EXPECT_EQ(eventMember(quoteInfo(shop.engine.state(), "q1").value(), "used"), "true");
  EXPECT_EQ(shop.refusal(sale("s2", line("tea", 1000, 1500), R"("quoteOpId":"q1",)" + cash(1500))), "QUOTE_USED: q1");
  // Dated the next day, so the still-unused q2 has expired.
  EXPECT_EQ(shop.refusal(sale("s2", line("tea", 1000, 1500), R"("quoteOpId":"q2",)" + cash(1500), "2026-03-03")),
            "QUOTE_EXPIRED: q2");
  EXPECT_EQ(shop.refusal(sale("s2", line("tea", 1000, 1500), R"("quoteOpId":"cap",)" + cash(1500))),
            "QUOTE_NOT_FOUND: cap");
}

TEST(Notes, AreKeptOnTheirEventWithActorAndDay) {
  Shop shop = cornerShop();
  // The actor is kept, the text is trimmed and the day comes from the command.
  shop.post(command("note", "n1", R"("by":"owner","target":"cap","text":"  first money in  ")"));
  shop.post(note("n2", "cap", "second"));
  EXPECT_EQ(notesOn(shop.engine.state(), "cap"),
            R"([{"by":"owner","date":"2026-03-02","text":"first money in"},{"date":"2026-03-02","text":"second"}])");
  // n1 is a note but carries no notes itself: notes hang on their target.
  EXPECT_EQ(notesOn(shop.engine.state(), "n1"), "[]");
  EXPECT_EQ(shop.refusal(note("x", "nope", "text")), "BAD_NOTE");
  // A non-breaking space counts as blank, so this text trims to nothing.
  EXPECT_EQ(shop.refusal(note("x", "cap", " \u00a0 ")), "BAD_NOTE");
}

TEST(Notes, AreCutToAThousandCharactersNeverInsideOne) {
  Shop shop = cornerShop();
  const std::string letter = "\u0645";   // Arabic meem, two bytes
  const std::string emoji = "\U0001F600";  // two UTF-16 units
  std::string arabic;
  for (int i = 0; i < 1500; ++i) arabic += letter;
  std::string kept;
  for (int i = 0; i < 1000; ++i) kept += letter;
  // 999 letters then the emoji, which would take units 1000 and 1001 and so straddle the cut.
  std::string emojiAtCut = kept.substr(0, 999 * letter.size()) + emoji + "tail";

  shop.post(note("n1", "cap", arabic));
  shop.post(note("n2", "cap", emojiAtCut));
  // 1001 characters; the cut keeps 999 a's and a blank, and the blank is then trimmed.
  shop.post(note("n3", "cap", std::string(999, 'a') + " b"));
  JsonValue notes(notesOn(shop.engine.state(), "cap"));
  // 1500 letters cut to 1000 characters, i.e. 2000 bytes: the cut counts characters, not bytes.
  EXPECT_EQ(jsonText((*notes)[0]["text"]), kept);
  // Dropping the whole emoji leaves 999 characters rather than half a pair.
  EXPECT_EQ(jsonText((*notes)[1]["text"]), kept.substr(0, 999 * letter.size())) << "the emoji is left out whole";
  EXPECT_EQ(jsonText((*notes)[2]["text"]), std::string(999, 'a')) << "a cut ending on a blank is trimmed";
}

TEST(Devices, JoinOnceWithTheirFirstDay) {
  Shop shop = cornerShop();
  // The name is stored trimmed and the join day becomes since.
  shop.post(deviceJoin("d1", "till-0001", " Front till "));
  EXPECT_EQ(devices(shop.engine.state()),
            std::vector<std::string>{R"({"id":"till-0001","name":"Front till","since":"2026-03-02"})"});
  const std::pair<std::string, const char*> cases[] = {
      {deviceJoin("x", "till-0001", "Again"), "DEVICE_KNOWN: till-0001"},
      {deviceJoin("x", "till-01", "Short"), "BAD_DEVICE"},
      {deviceJoin("x", std::string(65, 'a'), "Long"), "BAD_DEVICE"},
      {deviceJoin("x", "till_0002", "Underscore"), "BAD_DEVICE"},
      {deviceJoin("x", "till-0002", "  "), "BAD_DEVICE"},
      {deviceJoin("x", std::string(64, 'a'), "Longest"), "ok"},
  };
  for (const auto& [cmd, code] : cases) EXPECT_EQ(shop.refusal(cmd), code) << cmd;
}

struct Delivering {
  Shop shop = cornerShop();
  Delivering() {
    // Two paid sales, so s2 stays free for the delivery refusal cases.
    shop.post(sale("s1", line("tea", 1000, 1500), cash(1500)));
    shop.post(sale("s2", line("pen", 1000, 1500), cash(1500)));
    // D1 is tied to s1 with an untrimmed address and no driver.
    shop.post(deliveryOrder("o1", R"({"id":"D1","saleOpId":"s1","address":" 5 Nile St ","fee":1000,"phone":"0100"})"));
  }
  // The first delivery shown, which is D1 in these tests.
  std::string shown() const { return deliveries(shop.engine.state()).at(0); }
};

TEST(Deliveries, GoOutWithADriverAndCloseWhenDeliveredOrReturned) {
  Delivering d;
  EXPECT_EQ(d.shown(),
            R"({"address":"5 Nile St","date":"2026-03-02","fee":1000,"id":"D1","phone":"0100","saleOpId":"s1",)"
            R"("status":"preparing"})");
  // No driver was named at ordering, so going out needs one in the status command.
  EXPECT_EQ(d.shop.refusal(deliveryStatus("x", "D1", "out")), "DELIVERY_NEEDS_DRIVER");
  d.shop.post(deliveryStatus("st1", "D1", "out", R"(,"driver":" Sayed ")"));
  EXPECT_EQ(eventMember(d.shown(), "driver"), "\"Sayed\"");
  // Returned closes the delivery, like delivered; later status changes are refused.
  d.shop.post(deliveryStatus("st2", "D1", "returned"));
  EXPECT_EQ(eventMember(d.shown(), "status"), "\"returned\"");
  EXPECT_EQ(d.shop.refusal(deliveryStatus("x", "D1", "out")), "DELIVERY_CLOSED: D1");
  EXPECT_EQ(d.shop.refusal(deliveryStatus("x", "D9", "out")), "DELIVERY_NOT_FOUND: D9");
}

TEST(Deliveries, ADriverNamedAtOrderingIsEnoughToGoOut) {
  Delivering d;
  d.shop.post(deliveryOrder("o2", R"({"id":"D2","saleOpId":"s2","address":"Zamalek","driver":"Sayed"})"));
  // No driver in the status command, yet the driver named in the order suffices.
  EXPECT_EQ(d.shop.refusal(deliveryStatus("st1", "D2", "out")), "ok");
}

TEST(Deliveries, OrderRefusals) {
  Delivering d;
  const std::pair<std::string, const char*> cases[] = {
      {deliveryOrder("x", R"({"id":"D1","saleOpId":"s2","address":"Giza"})"), "BAD_DELIVERY"},
      {deliveryOrder("x", R"({"saleOpId":"s2","address":"Giza"})"), "BAD_DELIVERY"},
      {deliveryOrder("x", R"({"id":"D2","saleOpId":"s2","address":"  "})"), "BAD_DELIVERY"},
      {deliveryOrder("x", R"({"id":"D2","saleOpId":"cap","address":"Giza"})"), "SALE_NOT_FOUND: cap"},
      {deliveryOrder("x", R"({"id":"D2","saleOpId":"s1","address":"Giza"})"), "SALE_ON_DELIVERY: s1"},
      {deliveryOrder("x", R"({"id":"D2","saleOpId":"s2","address":"Giza","fee":-1})"),
       "NEGATIVE: fee must not be negative"},
  };
  for (const auto& [cmd, code] : cases) EXPECT_EQ(d.shop.refusal(cmd), code) << cmd;
}

}  // namespace
}  // namespace qv
