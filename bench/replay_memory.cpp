// qorvana-replay-memory: how much memory start-up takes. Streams a log file
// line by line into one engine, as start-up does from the store, and prints
// the peak resident size against the size of the log itself. With --audit
// it then runs the self-check too, whose replay holds a second engine.
//
//   qorvana-replay-memory [--audit] FILE
// prints one JSON line:
//   {"events":N,"fileBytes":B,"peakRssBytes":R,"ratio":R/B[,"audit":[...],
//    "peakRssWithAuditBytes":R2,"ratioWithAudit":R2/B]}
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/log/ledger.h"

namespace {

long long peakRssBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (long long)usage.ru_maxrss * 1024;  // Linux counts in KiB
}

std::string ratio(long long rss, long long bytes) {
  char out[32];
  std::snprintf(out, sizeof out, "%.3f", bytes ? double(rss) / double(bytes) : 0.0);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  bool audit = argc == 3 && std::string_view(argv[1]) == "--audit";
  if (argc != 2 && !audit) {
    std::cerr << "usage: qorvana-replay-memory [--audit] FILE\n";
    return 2;
  }
  const char* path = argv[argc - 1];
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "qorvana-replay-memory: cannot read " << path << "\n";
    return 1;
  }

  qv::LedgerEngine engine;
  qv::JsonAlloc alloc;
  std::string line;
  long long lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    alloc.Clear();
    qv::Json event;
    if (auto error = qv::parseJson(line, event, alloc)) {
      std::cerr << "line " << lineNumber << ": " << error->detail << "\n";
      return 1;
    }
    try {
      engine.replayNext(event, line);
    } catch (const qv::EngineError& e) {
      std::cerr << "line " << lineNumber << ": " << e.what() << "\n";
      return 1;
    }
  }
  if (in.bad()) {
    std::cerr << "qorvana-replay-memory: reading " << path << " failed\n";
    return 1;
  }

  long long rss = peakRssBytes();
  std::error_code sizeError;
  long long fileBytes = (long long)std::filesystem::file_size(path, sizeError);
  if (sizeError) fileBytes = 0;
  std::string out = "{\"events\":" + std::to_string(engine.size()) + ",\"fileBytes\":" + std::to_string(fileBytes) +
                    ",\"peakRssBytes\":" + std::to_string(rss) + ",\"ratio\":" + ratio(rss, fileBytes);
  if (audit) {
    out.append(",\"audit\":[");
    auto problems = engine.audit();
    for (size_t i = 0; i < problems.size(); ++i) {
      if (i) out.push_back(',');
      qv::appendJsonString(out, problems[i]);
    }
    long long rssWithAudit = peakRssBytes();
    out.append("],\"peakRssWithAuditBytes\":" + std::to_string(rssWithAudit) +
               ",\"ratioWithAudit\":" + ratio(rssWithAudit, fileBytes));
  }
  std::cout << out << "}\n";
  return 0;
}
