// qorvana-loggen: writes a big realistic shop log, one sealed event per line
// in the engine's canonical text, for benchmarks and for trying the
// start-up path on years of a shop's life.
//
//   qorvana-loggen --events N --seed S [--out FILE]
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "bench/shop_log.h"

namespace {

int usage() {
  std::fputs("usage: qorvana-loggen --events N --seed S [--out FILE]\n", stderr);
  return 2;
}

bool readCount(std::string_view text, uint64_t& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t events = 0, seed = 0;
  bool haveEvents = false, haveSeed = false;
  const char* outPath = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    if (i + 1 >= argc) return usage();
    std::string_view value = argv[++i];
    if (flag == "--events") haveEvents = readCount(value, events);
    else if (flag == "--seed") haveSeed = readCount(value, seed);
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

  try {
    qv::LedgerEngine engine;
    qv::bench::sealShopLog(seed, events, engine, [out](std::string_view event) {
      std::fwrite(event.data(), 1, event.size(), out);
      std::fputc('\n', out);
    });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qorvana-loggen: %s\n", e.what());
    return 1;
  }
  if (std::fflush(out) != 0 || std::ferror(out) || (outPath && std::fclose(out) != 0)) {
    std::fprintf(stderr, "qorvana-loggen: writing failed: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}
