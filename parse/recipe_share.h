// What leaves the shop when a button is shared in the market: its name,
// icon, place and the shape of its steps. Never an amount, a product code,
// a phone number, or the sentence the button was built from (which may name
// a customer or a price).
#pragma once

#include <string>
#include <string_view>

#include "engine/base/json.h"

namespace qv::sentences {

// {"kind":…,"recipe":{"icon","name","place","steps"}} as canonical JSON.
std::string recipeToShare(const Json& button, std::string_view kind);

}  // namespace qv::sentences
