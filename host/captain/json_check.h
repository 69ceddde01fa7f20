// Whether a text is exactly one well-formed JSON value. The hub forwards a
// member's message only then, so a member cannot splice extra members (a
// forged "from" or "gone") into the envelope the captain reads.
#pragma once

#include <string_view>

namespace qv::captain {

// RFC 8259 JSON text: one value with optional whitespace around it, valid
// UTF-8. Any nesting depth; escapes of unpaired surrogates are allowed, as
// the page's JSON.stringify writes them.
bool is_one_json_value(std::string_view text);

}  // namespace qv::captain
