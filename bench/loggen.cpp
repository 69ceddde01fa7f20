// qorvana-loggen: writes a big realistic shop log, one sealed event per line
// in the engine's canonical text, for benchmarks and for trying the
// start-up path on years of a shop's life. What the engine refused on the
// way (the shop goes on without it) is counted on stderr.
//
//   qorvana-loggen --events N --seed S [--products P] [--out FILE] [--audit]
//
// --products types a catalogue of P products in before the shop trades (a
// big shop's till), on top of the one it grows as it goes.
// --audit runs the engine's self-check on the engine that made the log: its
// live state went through every refused command too, and must still equal
// the replay of what was sealed. Problems go to stderr, exit code 1.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "bench/shop_log.h"

namespace {

int usage() {
  std::fputs("usage: qorvana-loggen --events N --seed S [--products P] [--out FILE] [--audit]\n", stderr);
  return 2;
}

bool readCount(std::string_view text, uint64_t& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t events = 0, seed = 0, products = 0;
  bool haveEvents = false, haveSeed = false;
  const char* outPath = nullptr;
  bool audit = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    if (flag == "--audit") {
      audit = true;
      continue;
    }
    if (i + 1 >= argc) return usage();
    std::string_view value = argv[++i];
    if (flag == "--events") haveEvents = readCount(value, events);
    else if (flag == "--seed") haveSeed = readCount(value, seed);
    else if (flag == "--products") {
      if (!readCount(value, products)) return usage();
    }
    else if (flag == "--out") outPath = argv[i];
    else return usage();
    if ((flag == "--events" && !haveEvents) || (flag == "--seed" && !haveSeed)) return usage();
  }
  if (!haveEvents || !haveSeed) return usage();

  FILE* out = outPath ? std::fopen(outPath, "wb") : stdout;
  if (!out) {
    std::fprintf(stderr, "qorvana-loggen: cannot write %s: %s\n", outPath, std::strerror(errno));
    return 1;
  }
  static char buffer[1 << 20];
  std::setvbuf(out, buffer, _IOFBF, sizeof buffer);

  std::vector<std::string> problems;
  try {
    qv::LedgerEngine engine;
    auto refusals = qv::bench::sealShopLog(seed, events, engine, [out](std::string_view event) {
      std::fwrite(event.data(), 1, event.size(), out);
      std::fputc('\n', out);
    }, products);
    std::fprintf(stderr, "qorvana-loggen: %s\n", qv::bench::refusalsText(refusals).c_str());
    if (audit) problems = engine.audit();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qorvana-loggen: %s\n", e.what());
    return 1;
  }
  if (std::fflush(out) != 0 || std::ferror(out) || (outPath && std::fclose(out) != 0)) {
    std::fprintf(stderr, "qorvana-loggen: writing failed: %s\n", std::strerror(errno));
    return 1;
  }
  for (const auto& problem : problems) std::fprintf(stderr, "qorvana-loggen: audit: %s\n", problem.c_str());
  return problems.empty() ? 0 : 1;
}
