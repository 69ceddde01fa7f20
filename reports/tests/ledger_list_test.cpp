// The ledger page's slice: which events a slice holds at the log's ends, and
// what each row says of its operation.
#include "reports/ledger_list.h"

#include <gtest/gtest.h>

#include "engine/tests/customers_fixture.h"
#include "engine/tests/money_fixture.h"

namespace qv {
namespace {

using namespace testing;

// Renders a row as one line: notes joined by " · ", a missing author as "-", and only the hash's
// first six characters.
std::string row(const LedgerRow& r) {
  std::string notes;
  for (const auto& note : r.notes) notes.append(notes.empty() ? "" : " · ").append(note);
  return n(r.seq) + " " + r.type + " " + r.opId + " " + n(r.amount) + " by " + r.by.value_or("-") + " [" + notes + "]" +
         (r.reversed ? " reversed" : "") + " " + r.hash.substr(0, 6);
}

TEST(LedgerList, RowsSayWhatTheOperationDidAndWhatWasDoneToIt) {
  Shop shop = moneyShop();
  int64_t before = int64_t(shop.engine.size());
  std::string rent = expense("rent", 700, "CASH:main", "rent");
  // Inserting right after the opening brace adds the author to the expense's command.
  shop.post(rent.insert(1, R"("by":"S7",)"));
  shop.post(reverse("undo", "rent"));
  shop.post(note("n1", "rent", "late receipt"));
  shop.post(note("n2", "rent", "paid by Ali"));
  auto hashOf = [&](int64_t seq) {
    Json event;
    JsonAlloc alloc;
    // Sequence numbers start at 1, so event seq is stored at index seq - 1.
    parseJson(shop.engine.eventText(size_t(seq - 1)), event, alloc);
    return std::string(textMember(event, "hash").value_or("")).substr(0, 6);
  };
  // Rows run newest first from the given top: the reversal, then the expense carrying its notes
  // and the reversed mark.
  auto rows = ledgerRows(shop.engine, before + 2, 2);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(row(rows[0]), n(before + 2) + " reverse undo 700 by - []" + " " + hashOf(before + 2));
  EXPECT_EQ(row(rows[1]),
            n(before + 1) + " expense rent 700 by S7 [late receipt · paid by Ali] reversed " + hashOf(before + 1));
}

TEST(LedgerList, ASliceStaysWithinTheLog) {
  Shop shop = moneyShop();
  int64_t size = int64_t(shop.engine.size());
  struct Case {
    int64_t top, count;
    std::vector<int64_t> seqs;
  } cases[] = {
      {size, 2, {size, size - 1}}, {size + 100, 1, {size}}, {2, 5, {2, 1}}, {0, 5, {}}, {-3, 5, {}}, {size, 0, {}},
  };
  // A top past the log's end is clamped to its last event; a top of zero or below, or a count of
  // zero, gives no rows.
  for (const Case& c : cases) {
    std::vector<int64_t> seqs;
    for (const auto& r : ledgerRows(shop.engine, c.top, c.count)) seqs.push_back(r.seq);
    EXPECT_EQ(seqs, c.seqs) << c.top << " " << c.count;
  }
}

}  // namespace
}  // namespace qv
