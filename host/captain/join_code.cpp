// Join code rules: the form start_captain accepts and the comparison the
// hub's admission uses.
#include "host/captain/join_code.h"

#include <cstddef>

namespace qv::captain {

bool join_code_acceptable(std::string_view code) {
  if (code.size() < 6) return false;
  for (char c : code)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

bool join_codes_equal(std::string_view presented, std::string_view expected) {
  // Every byte of the presented code is compared, against the expected code
  // repeated; only the lengths' difference can show in the time taken.
  std::size_t diff = presented.size() ^ expected.size();
  if (expected.empty()) return presented.empty();
  for (std::size_t i = 0; i < presented.size(); ++i)
    diff |= static_cast<unsigned char>(presented[i]) ^ static_cast<unsigned char>(expected[i % expected.size()]);
  return diff == 0;
}

}  // namespace qv::captain
