// Stored ZIP entries: per file a 30-byte local header, the name and the
// data; then one 46-byte central directory entry per file, each followed by
// its name; then the 22-byte end record. All numbers little-endian. Sizes
// and offsets are 32-bit: an archive of 4 GiB or more is refused rather
// than written with wrapped offsets.
#include "reports/stored_zip.h"

#include <array>
#include <cstdint>

#include "engine/base/primitives.h"

namespace qv {

namespace {

constexpr auto kCrcTable = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

void put16(std::string& out, uint32_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}

void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

constexpr uint32_t kUtf8Names = 0x0800;
constexpr uint32_t kVersion = 20;
// Made on a DOS host, Info-ZIP's unzip reads every name as an OEM code page
// whatever the UTF-8 flag says, and Arabic names come out garbled; made on
// Unix, the flag is honoured, and the mode rw-r--r-- keeps extracted files
// readable (a mode of 0 would leave them locked).
constexpr uint32_t kMadeOnUnix = 3 << 8;
constexpr uint32_t kReadableFile = 0100644u << 16;

struct Entry {
  uint32_t crc, size, offset;
};

uint32_t size32(size_t n) {
  if (n > UINT32_MAX) throw EngineError("ZIP_TOO_LARGE");
  return uint32_t(n);
}

int readNumber(std::string_view text, size_t at, size_t digits, bool& ok) {
  int n = 0;
  for (size_t i = at; i < at + digits; ++i) {
    ok &= text[i] >= '0' && text[i] <= '9';
    n = n * 10 + (text[i] - '0');
  }
  return n;
}

}  // namespace

uint32_t crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

ZipStamp zipStampOf(std::string_view t) {
  bool ok = t.size() == 19 && t[4] == '-' && t[7] == '-' && t[10] == 'T' && t[13] == ':' && t[16] == ':';
  if (!ok) throw EngineError("BAD_DATE", std::string(t));
  ZipStamp s{readNumber(t, 0, 4, ok), readNumber(t, 5, 2, ok),  readNumber(t, 8, 2, ok),
             readNumber(t, 11, 2, ok), readNumber(t, 14, 2, ok), readNumber(t, 17, 2, ok)};
  ok &= s.year >= 1980 && s.year <= 2107 && s.month >= 1 && s.month <= 12 && s.day >= 1 && s.day <= 31 &&
        s.hour <= 23 && s.minute <= 59 && s.second <= 59;
  if (!ok) throw EngineError("BAD_DATE", std::string(t));
  return s;
}

std::string writeStoredZip(const std::vector<ZipFile>& files, ZipStamp stamp) {
  uint32_t time = uint32_t(stamp.hour * 2048 + stamp.minute * 32 + stamp.second / 2);
  uint32_t date = uint32_t((stamp.year - 1980) * 512 + stamp.month * 32 + stamp.day);
  auto common = [&](std::string& out, const Entry& e, const ZipFile& f) {
    put16(out, kVersion);
    put16(out, kUtf8Names);
    put16(out, 0);  // stored
    put16(out, time);
    put16(out, date);
    put32(out, e.crc);
    put32(out, e.size);
    put32(out, e.size);
    put16(out, uint32_t(f.name.size()));
    put16(out, 0);  // extra
  };

  std::string out;
  std::vector<Entry> entries;
  for (const ZipFile& f : files) {
    if (f.name.size() > 0xFFFF) throw EngineError("ZIP_TOO_LARGE", "name");
    Entry e{crc32(f.text), size32(f.text.size()), size32(out.size())};
    put32(out, 0x04034b50);
    common(out, e, f);
    out += f.name;
    out += f.text;
    entries.push_back(e);
  }
  uint32_t directory = size32(out.size());
  for (size_t i = 0; i < files.size(); ++i) {
    put32(out, 0x02014b50);
    put16(out, kMadeOnUnix | kVersion);
    common(out, entries[i], files[i]);
    put16(out, 0);  // comment
    put16(out, 0);  // disk number
    put16(out, 0);  // internal attributes
    put32(out, kReadableFile);
    put32(out, entries[i].offset);
    out += files[i].name;
  }
  uint32_t directorySize = size32(out.size()) - directory;
  if (files.size() > 0xFFFF) throw EngineError("ZIP_TOO_LARGE", "files");
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, uint32_t(files.size()));
  put16(out, uint32_t(files.size()));
  put32(out, directorySize);
  put32(out, directory);
  put16(out, 0);
  return out;
}

}  // namespace qv
