// A ZIP archive of stored (uncompressed) entries, as the accountant's bag is
// downloaded: UTF-8 names (flag 0x0800), CRC-32 of each file, and the DOS
// time and date of a local time stamp the caller gives, since the engine
// reads no clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct ZipFile {
  std::string name;
  std::string text;  // the file's bytes
};

// Local wall time, "YYYY-MM-DDTHH:MM:SS"; DOS dates reach from 1980 to 2107,
// so anything outside that, or not of this form, is "BAD_DATE".
struct ZipStamp {
  int year, month, day, hour, minute, second;
};
ZipStamp zipStampOf(std::string_view localTime);

// The archive's bytes.
std::string writeStoredZip(const std::vector<ZipFile>& files, ZipStamp stamp);

uint32_t crc32(std::string_view bytes);

}  // namespace qv
