// Bytes as text for the JSON door (RFC 4648, with padding): a download such
// as the accountant's ZIP travels as base64 and the page decodes it.
#pragma once

#include <string>
#include <string_view>

namespace qv {

std::string base64(std::string_view bytes);

}  // namespace qv
