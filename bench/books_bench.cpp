// Speed of the books' queries on a log of 1,000,000 events: a busy shop's
// sales, purchases, expenses, collections and staff advances over about
// three years, with one event in a hundred entered late (dated days back),
// sealed with real hashes and handed over with appendSealed as a shop's main
// device would. Range queries read per-day totals, so a day, a month and a
// year show what a range costs; indexBooks_event shows what keeping those
// totals adds to every applied event.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/sha256.h"
#include "engine/books/books.h"
#include "engine/log/ledger.h"

namespace {

constexpr size_t kEvents = 1'000'000;
constexpr int kEventsPerDay = 1000;
constexpr int kCustomers = 5000;
constexpr int kSuppliers = 200;
constexpr int kStaff = 30;

// xorshift64*: a fixed stream, the same log on every run.
class Draw {
 public:
  uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  int64_t below(int64_t bound) { return int64_t(next() % uint64_t(bound)); }

 private:
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// The day `n` days after 2024-01-01 as a day text.
std::string dayText(int n) {
  int year = 2024, month = 1;
  auto length = [&] {
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return days[size_t(month - 1)] + (month == 2 && leap);
  };
  while (n >= length()) {
    n -= length();
    if (++month == 13) month = 1, ++year;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, n + 1);
  return text;
}

std::string line(std::string_view account, int64_t debit, int64_t credit, const std::string& party = {}) {
  std::string out = R"({"account":")";
  out.append(account).append(R"(","credit":)").append(std::to_string(credit));
  out.append(R"(,"debit":)").append(std::to_string(debit));
  if (!party.empty()) out.append(R"(,"party":")").append(party).append("\"");
  return out.append("}");
}

// Appending, not operator+, keeps GCC 12's false -Wrestrict alarm quiet.
std::string lines(std::initializer_list<std::string> items) {
  std::string out = "[";
  for (const auto& item : items)
    if (!item.empty()) out.append(out.size() > 1 ? "," : "").append(item);
  return out.append("]");
}

std::string party(std::string_view prefix, int64_t n) { return std::string(prefix).append(std::to_string(n)); }

using Action = std::pair<std::string_view, std::string>;  // type, lines

Action openingCapital() {
  return {"capital", lines({line("CASH:main", 1'000'000'000, 0), line("EQUITY", 0, 1'000'000'000)})};
}

// A sale (cash, card or on account, some discounted), a purchase on account,
// an expense, a collection or a staff advance, in a busy shop's proportions.
Action nextAction(Draw& draw) {
  static constexpr std::array<std::string_view, 6> kCategories{"rent", "power", "wages", "transport", "gifts", "other"};
  int64_t kind = draw.below(100);
  int64_t amount = 500 + draw.below(50000);
  if (kind < 85) {
    int64_t discount = draw.below(4) == 0 ? amount / 10 : 0, tax = (amount - discount) * 14 / 100;
    int64_t cost = amount * 6 / 10, paid = amount - discount + tax;
    std::string pay = draw.below(5) == 0   ? line("AR", paid, 0, party("cus-", draw.below(kCustomers)))
                      : draw.below(3) == 0 ? line("CARD", paid, 0)
                                           : line("CASH:main", paid, 0);
    return {"sale", lines({pay, line("SALES", 0, amount), discount ? line("SALES_DISCOUNTS", discount, 0) : "",
                           line("VAT_OUT", 0, tax), line("COGS", cost, 0), line("INVENTORY", 0, cost)})};
  }
  if (kind < 90) {
    int64_t value = amount * 10, tax = value * 14 / 100;
    return {"purchase", lines({line("INVENTORY", value, 0), line("VAT_IN", tax, 0),
                               line("AP", 0, value + tax, party("sup-", draw.below(kSuppliers)))})};
  }
  if (kind < 95) {
    std::string account = std::string("EXP:").append(kCategories[size_t(draw.below(kCategories.size()))]);
    return {"expense", lines({line(account, amount, 0), line("CASH:main", 0, amount)})};
  }
  if (kind < 98)
    return {"customerReceipt",
            lines({line("CASH:main", amount, 0), line("AR", 0, amount, party("cus-", draw.below(kCustomers)))})};
  return {"staffAdvance",
          lines({line("ADVANCES", amount, 0, party("st-", draw.below(kStaff))), line("CASH:main", 0, amount)})};
}

// The event's canonical text: members in key order, hash over the rest.
std::string sealedEvent(const qv::LedgerEngine& engine, std::string_view type, const std::string& date,
                        const std::string& eventLines) {
  std::string seq = std::to_string(engine.size() + 1);
  std::string opId = std::string("op-").append(seq);
  std::string head = R"({"cmdHash":")";
  head.append(qv::sha256Hex(opId)).append(R"(","date":")").append(date).append("\"");
  std::string tail = R"(,"lines":)";
  tail.append(eventLines).append(R"(,"meta":{},"moves":[],"opId":")").append(opId);
  tail.append(R"(","prevHash":")").append(engine.lastHash()).append(R"(","seq":)").append(seq);
  tail.append(R"(,"type":")").append(type).append("\"}");
  std::string text = head;
  return text.append(R"(,"hash":")").append(qv::sha256Hex(head + tail)).append("\"").append(tail);
}

const qv::LedgerEngine& bigShop() {
  static const std::unique_ptr<qv::LedgerEngine> engine = [] {
    auto e = std::make_unique<qv::LedgerEngine>();
    Draw draw;
    qv::JsonAlloc alloc;
    for (size_t i = 0; i < kEvents; ++i) {
      int day = int(i / kEventsPerDay);
      if (draw.below(100) == 0) day = std::max(0, day - int(draw.below(30)));  // entered late
      auto [type, eventLines] = i == 0 ? openingCapital() : nextAction(draw);
      alloc.Clear();
      qv::Json events;
      std::string batch = "[";
      batch.append(sealedEvent(*e, type, dayText(day), eventLines)).append("]");
      if (qv::parseJson(batch, events, alloc))
        throw std::runtime_error("generated event is not JSON");
      e->appendSealed(events);
    }
    return e;
  }();
  return *engine;
}

int days() { return int(kEvents / kEventsPerDay); }

// Query `span` days starting at a different day each iteration; the day
// texts are made before the clock runs.
template <typename Query>
void overDays(benchmark::State& state, Query query) {
  const qv::State& books = bigShop().state();
  std::vector<std::string> texts;
  for (int d = 0; d < days(); ++d) texts.push_back(dayText(d));
  int span = int(state.range(0)), start = 0;
  for (auto _ : state) {
    start = (start + 37) % (days() - span);
    benchmark::DoNotOptimize(query(books, texts[size_t(start)], texts[size_t(start + span - 1)]));
  }
  state.counters["events held"] = double(bigShop().size());
}

void profitAndLossBench(benchmark::State& state) { overDays(state, qv::profitAndLoss); }
BENCHMARK(profitAndLossBench)->Name("profitAndLoss")->Arg(1)->Arg(30)->Arg(365)->Unit(benchmark::kMicrosecond);

void movementBench(benchmark::State& state) { overDays(state, qv::movement); }
BENCHMARK(movementBench)->Name("movement")->Arg(1)->Arg(365)->Unit(benchmark::kMicrosecond);

void vatReportBench(benchmark::State& state) { overDays(state, qv::vatReport); }
BENCHMARK(vatReportBench)->Name("vatReport")->Arg(1)->Arg(365)->Unit(benchmark::kMicrosecond);

void partyBalanceBench(benchmark::State& state) {
  const qv::State& books = bigShop().state();
  std::vector<std::string> customers;
  for (int c = 0; c < kCustomers; ++c) customers.push_back(party("cus-", c));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(qv::partyBalance(books, "AR", customers[i++ % customers.size()]));
}
BENCHMARK(partyBalanceBench)->Name("partyBalance")->Unit(benchmark::kMicrosecond);

void receivablesBench(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qv::receivables(bigShop().state()));
}
BENCHMARK(receivablesBench)->Name("receivables")->Unit(benchmark::kMicrosecond);

void trialBalanceBench(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qv::trialBalance(bigShop().state()));
}
BENCHMARK(trialBalanceBench)->Name("trialBalance")->Unit(benchmark::kMicrosecond);

// What keeping the totals adds to applying one sale, into an index that
// already holds a thousand days.
void indexBooksEvent(benchmark::State& state) {
  qv::BooksIndex index;
  std::vector<qv::JournalLine> lines = {{"CASH:main", 11400, 0, {}}, {"SALES", 0, 10000, {}},
                                        {"VAT_OUT", 0, 1400, {}},    {"COGS", 6000, 0, {}},
                                        {"INVENTORY", 0, 6000, {}},  {"AR", 1, 0, std::string("cus-17")},
                                        {"SALES", 0, 1, {}}};
  rapidjson::Document meta(rapidjson::kObjectType);
  std::vector<qv::StockMove> moves;
  for (int d = 0; d < days(); ++d) qv::indexBooks(index, {1, dayText(d), "sale", lines, moves, meta});
  std::string today = dayText(days() / 2);
  for (auto _ : state) qv::indexBooks(index, {1, today, "sale", lines, moves, meta});
}
BENCHMARK(indexBooksEvent)->Name("indexBooks_event");

}  // namespace

BENCHMARK_MAIN();
