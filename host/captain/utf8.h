// UTF-8 as the hub and the beacon meet it in untrusted bytes: requests,
// datagrams and member messages.
#pragma once

#include <string>
#include <string_view>

namespace qv::captain {

// The bytes with every maximal invalid sequence replaced by U+FFFD, as a
// browser decodes them; valid text comes back unchanged.
std::string utf8_lossy(std::string_view bytes);

bool is_valid_utf8(std::string_view bytes);

// The code point starting at `pos` of valid UTF-8; `pos` moves past it.
char32_t next_code_point(std::string_view text, std::size_t& pos);

// Unicode White_Space, the separator of the words of a request line.
bool is_unicode_space(char32_t cp);

}  // namespace qv::captain
