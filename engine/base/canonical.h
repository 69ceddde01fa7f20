// Canonical JSON: the one text of a value that every device hashes the same
// way. Keys sorted by UTF-16 code units at every level, no blanks, strings
// escaped in exactly one form, numbers written as the page writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/json.h"

namespace qv {

std::string canonicalJson(const Json& value);
void appendCanonical(std::string& out, const Json& value);

// The canonical text of an object without one of its members (an event
// without its `hash`, which is what the hash is taken over).
std::string canonicalJsonWithout(const Json& object, std::string_view key);

// One JSON string literal in the canonical escaping.
void appendJsonString(std::string& out, std::string_view utf8);

void appendInteger(std::string& out, int64_t value);

// A number as the page's JavaScript would print it.
void appendJsonNumber(std::string& out, double value);

// Negative, zero or positive as `a` sorts before, with or after `b` when both
// are compared by their UTF-16 code units.
int compareUtf16(std::string_view a, std::string_view b);

}  // namespace qv
