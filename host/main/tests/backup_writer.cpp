// backup_writer FOLDER NAME SOURCE: writes SOURCE's bytes to FOLDER/NAME the
// way the host writes a backup, for tests that kill a writer half way.
// Exit code 0 written, 1 not (the reason on stderr), 2 usage.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "host/main/atomic_file.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: backup_writer FOLDER NAME SOURCE\n", stderr);
    return 2;
  }
  std::ifstream source(argv[3], std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
  if (auto failure = qv::host::write_atomically(argv[1], argv[2], bytes)) {
    std::fprintf(stderr, "%s\n", failure->detail.c_str());
    return 1;
  }
  return 0;
}
