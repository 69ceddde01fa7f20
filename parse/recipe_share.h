// What leaves the shop when a button is shared in the market: its name,
// icon, place and the shape of its steps. Never an amount, a product code,
// a phone number, or the sentence the button was built from (which may name
// a customer or a price).
#pragma once

#include <string>
#include <string_view>

#include "engine/base/json.h"
#include "parse/product_match.h"

namespace qv::sentences {

// {"kind":…,"recipe":{"icon","name","place","steps"}} as canonical JSON.
std::string recipeToShare(const Json& button, std::string_view kind);

// A recipe from the market made into this shop's draft button: kept to what
// a shared recipe may hold (it comes from outside), each sale line given
// the sku of the product its name matches here, and marked "from" the
// market. Canonical JSON.
std::string recipeToInstall(const Json& recipe, const ProductIndex& products);

}  // namespace qv::sentences
