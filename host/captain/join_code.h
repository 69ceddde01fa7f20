// The shop's join code as the hub checks it.
#pragma once

#include <string_view>

namespace qv::captain {

// At least 6 bytes, ASCII letters and digits only: a code travels raw in a
// query string, where anything else would need escaping.
bool join_code_acceptable(std::string_view code);

// Equality whose time does not depend on where the texts first differ, so
// a member on the network cannot find the code a character at a time.
bool join_codes_equal(std::string_view presented, std::string_view expected);

}  // namespace qv::captain
