// Speed of the ledger engine on a generated shop's log: posting one command,
// start-up replay of 100,000 and 1,000,000 events, the pieces every event
// goes through (parsing, canonical text, SHA-256), and the queries a till
// and the owner ask most on the shop after a million events (about 20,000
// products): a barcode scanned, one day's profit and loss.
//
// Replay is set beside the floor it cannot go below: hashing each event's
// canonical bytes with OpenSSL. The yardstick is two digests per event, and
// the "replay/hash2" counter says how many of those yardsticks replay takes.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/shop_log.h"
#include "engine/base/canonical.h"
#include "engine/base/sha256.h"
#include "engine/books/books.h"
#include "engine/catalogue/catalogue.h"
#include "engine/log/ledger.h"

namespace {

// The benchmark shop's log as text lines, generated once per process. A
// shorter log of a seed is a prefix of a longer one, so the cache only grows.
std::span<const std::string> shopLines(size_t n) {
  static std::vector<std::string> lines;
  if (lines.size() < n) {
    qv::bench::Refusals refusals;
    lines = qv::bench::shopLogLines(qv::bench::benchSeed(), n, &refusals);
    std::fprintf(stderr, "shop log of %zu events: %s\n", n, qv::bench::refusalsText(refusals).c_str());
  }
  return {lines.data(), n};
}

// Each event's canonical text without its hash member: the bytes its hash is
// taken over. Checked against the hash once, so the floor hashes the real
// bytes.
std::span<const std::string> hashedBodies(size_t n) {
  static std::vector<std::string> bodies;
  auto lines = shopLines(n);
  while (bodies.size() < n) {
    const std::string& line = lines[bodies.size()];
    size_t at = line.find("\"hash\":\"");
    if (at == std::string::npos) throw std::runtime_error("event without hash");
    std::string hash = line.substr(at + 8, 64);
    std::string body = line.substr(0, at) + line.substr(at + 8 + 64 + 2);
    if (qv::sha256Hex(body) != hash) throw std::runtime_error("event body does not hash to its hash");
    bodies.push_back(std::move(body));
  }
  return {bodies.data(), n};
}

// OpenSSL's EVP with one reused context, one digest per event, exactly as
// the engine hashes natively.
class EvpSha256 {
 public:
  EvpSha256() : md_(EVP_MD_fetch(nullptr, "SHA256", nullptr)), ctx_(EVP_MD_CTX_new()) {}
  ~EvpSha256() {
    EVP_MD_CTX_free(ctx_);
    EVP_MD_free(md_);
  }
  qv::Digest digest(std::string_view bytes) {
    qv::Digest out;
    unsigned int size = 0;
    EVP_DigestInit_ex2(ctx_, md_, nullptr);
    EVP_DigestUpdate(ctx_, bytes.data(), bytes.size());
    EVP_DigestFinal_ex(ctx_, out.data(), &size);
    return out;
  }

 private:
  EVP_MD* md_;
  EVP_MD_CTX* ctx_;
};

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void hashTwice(EvpSha256& sha, std::span<const std::string> bodies) {
  for (const auto& body : bodies) {
    auto first = sha.digest(body);
    benchmark::DoNotOptimize(first);
    auto second = sha.digest(body);
    benchmark::DoNotOptimize(second);
  }
}

// The best of three passes: the floor should not carry a stray page fault.
double hashTwiceSeconds(std::span<const std::string> bodies) {
  EvpSha256 sha;
  double best = std::numeric_limits<double>::infinity();
  for (int pass = 0; pass < 3; ++pass) {
    auto start = Clock::now();
    hashTwice(sha, bodies);
    best = std::min(best, secondsSince(start));
  }
  return best;
}

// Start-up from the store: every line parsed, then replayed (chain checked,
// event applied).
std::unique_ptr<qv::LedgerEngine> replayLines(std::span<const std::string> lines) {
  auto engine = std::make_unique<qv::LedgerEngine>();
  qv::JsonAlloc alloc;
  for (const auto& line : lines) {
    alloc.Clear();
    qv::Json event;
    if (auto error = qv::parseJson(line, event, alloc)) throw std::runtime_error("a log line is not JSON: " + error->detail);
    engine->replayNext(event, line);
  }
  return engine;
}

// The engine's teardown is not part of start-up, so it is left out.
void replay(benchmark::State& state) {
  size_t n = size_t(state.range(0));
  auto lines = shopLines(n);
  double best = std::numeric_limits<double>::infinity();
  bool failed = false;
  for (auto _ : state) {
    auto start = Clock::now();
    std::unique_ptr<qv::LedgerEngine> engine;
    try {
      engine = replayLines(lines);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      failed = true;
      break;
    }
    best = std::min(best, secondsSince(start));
    state.PauseTiming();
    if (engine->size() != n) {
      state.SkipWithError("replay lost events");
      failed = true;
    }
    engine.reset();
    state.ResumeTiming();
    if (failed) break;
  }
  if (failed) return;
  double hash = hashTwiceSeconds(hashedBodies(n));
  state.counters["events/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["hash2 events/s"] = double(n) / hash;
  state.counters["replay/hash2"] = best / hash;
}
BENCHMARK(replay)->Name("replay")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void sha256TwiceOpenSsl(benchmark::State& state) {
  size_t n = size_t(state.range(0));
  auto bodies = hashedBodies(n);
  EvpSha256 sha;
  for (auto _ : state) hashTwice(sha, bodies);
  state.counters["events/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(sha256TwiceOpenSsl)
    ->Name("sha256_twice_openssl")
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One command posted to an engine that already holds `range(0)` events of
// the shop's life. Commands come parsed, a batch at a time, in the shop's
// order (dates only move forward and locks must follow the calendar). The
// shop reads its own engine while it makes them (a basket's total, what a
// sale has left), so a shadow engine runs a batch ahead: the timed one
// posts exactly what the shadow was sent.
void post(benchmark::State& state) {
  constexpr size_t kBatch = 4096;
  qv::bench::ShopLife life(qv::bench::benchSeed());
  qv::LedgerEngine engine, shadow;
  for (int64_t i = 0; i < state.range(0); ++i) qv::bench::postNext(life, engine);
  for (size_t i = 0; i < engine.size(); ++i) {
    rapidjson::Document event;
    qv::parseJson(engine.eventText(i), event, event.GetAllocator());
    shadow.replayNext(event, engine.eventText(i));
  }

  qv::JsonAlloc alloc;
  qv::Json batch(rapidjson::kArrayType);
  size_t next = 0;
  auto refill = [&] {
    batch.SetArray();
    alloc.Clear();
    for (size_t i = 0; i < kBatch; ++i) {
      qv::Json command;
      if (qv::parseJson(life.nextCommand(shadow), command, alloc)) throw std::runtime_error("generated command is not JSON");
      try {
        shadow.post(command);
      } catch (const qv::EngineError& e) {
        life.refused(qv::jsonText(command["type"]), e.code());
      }
      batch.PushBack(command, alloc);
    }
    next = 0;
  };
  refill();
  // The shop's own mistakes are refused by both engines alike.
  int64_t refused = 0;
  for (auto _ : state) {
    if (next == kBatch) {
      state.PauseTiming();
      refill();
      state.ResumeTiming();
    }
    try {
      auto result = engine.post(batch[rapidjson::SizeType(next++)]);
      benchmark::DoNotOptimize(result);
    } catch (const qv::EngineError&) {
      ++refused;
    }
  }
  state.counters["events held"] = double(engine.size());
  state.counters["refused"] = double(refused);
}
BENCHMARK(post)->Name("post")->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The shop after 1,000,000 events, as start-up leaves it.
const qv::LedgerEngine& millionShop() {
  static const std::unique_ptr<qv::LedgerEngine> engine = replayLines(shopLines(1'000'000));
  return *engine;
}

// Every day the shop traded, from its events' dates (never out of order in
// the generated log).
std::vector<std::string> tradingDays(const qv::LedgerEngine& engine) {
  constexpr std::string_view kDate = "\"date\":\"";
  std::vector<std::string> days;
  for (size_t i = 0; i < engine.size(); ++i) {
    std::string_view text = engine.eventText(i);
    size_t at = text.find(kDate);
    if (at == std::string_view::npos) throw std::runtime_error("event without date");
    std::string_view day = text.substr(at + kDate.size(), 10);
    if (days.empty() || days.back() != day) days.emplace_back(day);
  }
  return days;
}

// One day's profit and loss, a different day of the shop's years each time.
void profitAndLossDay(benchmark::State& state) {
  const auto& engine = millionShop();
  std::vector<std::string> days = tradingDays(engine);
  size_t next = 0;
  for (auto _ : state) {
    const std::string& day = days[next];
    next = (next + 37) % days.size();
    benchmark::DoNotOptimize(qv::profitAndLoss(engine.state(), day, day));
  }
  state.counters["events held"] = double(engine.size());
  state.counters["days"] = double(days.size());
}
BENCHMARK(profitAndLossDay)->Name("profitAndLoss_day/shop_1M")->Unit(benchmark::kMicrosecond);

// Scanned codes spread over the whole catalogue: products' own codes, pack
// codes and in-shop codes as the index holds them.
void lookupShopBarcode(benchmark::State& state) {
  const auto& engine = millionShop();
  const qv::State& shop = engine.state();
  std::vector<std::string> codes;
  size_t i = 0;
  for (const auto& [code, owner] : shop.barcodes)
    if (i++ % 61 == 0) codes.push_back(code);
  size_t next = 0;
  for (auto _ : state) {
    auto found = qv::lookup(shop, codes[next++ % codes.size()]);
    if (!found) state.SkipWithError("a scanned code was not found");
    benchmark::DoNotOptimize(found);
  }
  state.counters["products"] = double(shop.products.size());
  state.counters["barcodes"] = double(shop.barcodes.size());
  state.counters["events held"] = double(engine.size());
}
BENCHMARK(lookupShopBarcode)->Name("lookup/shop_1M")->Unit(benchmark::kMicrosecond);

// A typical event: the one of median length among the shop's first 1,000.
const std::string& typicalEvent() {
  static const std::string event = [] {
    auto lines = qv::bench::shopLogLines(qv::bench::benchSeed(), 1000);
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    return lines[lines.size() / 2];
  }();
  return event;
}

struct ParsedEvent {
  rapidjson::Document doc;
  std::string body;  // canonical text without the hash
  ParsedEvent() {
    if (qv::parseJson(typicalEvent(), doc, doc.GetAllocator())) throw std::runtime_error("typical event is not JSON");
    body = qv::canonicalJsonWithout(doc, "hash");
  }
};

const ParsedEvent& parsedEvent() {
  static const ParsedEvent parsed;
  return parsed;
}

void parseJsonEvent(benchmark::State& state) {
  const std::string& text = typicalEvent();
  qv::JsonAlloc alloc;
  for (auto _ : state) {
    alloc.Clear();
    qv::Json event;
    auto error = qv::parseJson(text, event, alloc);
    benchmark::DoNotOptimize(error);
    benchmark::DoNotOptimize(event);
  }
  state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}
BENCHMARK(parseJsonEvent)->Name("parseJson_event");

void canonicalJsonEvent(benchmark::State& state) {
  const auto& event = parsedEvent();
  for (auto _ : state) benchmark::DoNotOptimize(qv::canonicalJson(event.doc));
}
BENCHMARK(canonicalJsonEvent)->Name("canonicalJson_event");

// What replay actually writes per event: the text its hash is taken over.
void canonicalJsonWithoutHash(benchmark::State& state) {
  const auto& event = parsedEvent();
  for (auto _ : state) benchmark::DoNotOptimize(qv::canonicalJsonWithout(event.doc, "hash"));
}
BENCHMARK(canonicalJsonWithoutHash)->Name("canonicalJsonWithout_hash_event");

void sha256PortableEvent(benchmark::State& state) {
  const auto& body = parsedEvent().body;
  for (auto _ : state) benchmark::DoNotOptimize(qv::sha256Portable(body));
  state.SetBytesProcessed(int64_t(state.iterations() * body.size()));
}
BENCHMARK(sha256PortableEvent)->Name("sha256Portable_event");

void sha256OpenSslEvent(benchmark::State& state) {
  const auto& body = parsedEvent().body;
  for (auto _ : state) benchmark::DoNotOptimize(qv::sha256(body));
  state.SetBytesProcessed(int64_t(state.iterations() * body.size()));
}
BENCHMARK(sha256OpenSslEvent)->Name("sha256_openssl_event");

}  // namespace

BENCHMARK_MAIN();
