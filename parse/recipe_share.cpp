/*
 * Builds the JSON that goes to and comes back from the market. sharedRecipe keeps a button's
 * length-limited name, icon and place, and for each step only what its kind allows. recipeToShare
 * wraps that result with the kind. recipeToInstall sends an incoming recipe through the same
 * filter, adds a local sku to each sale line whose name matches a product, and marks the result
 * from the market.
 */
#include "parse/recipe_share.h"

#include "engine/base/canonical.h"
#include "engine/base/text.h"
#include "parse/sentence_text.h"

namespace qv::sentences {

namespace {

constexpr size_t kNameMax = 30;
constexpr size_t kIconMax = 4;
constexpr size_t kTextMax = 1000;

// A member is added only when the source holds text under the key. StringRef does not copy the
// key, so the key must be a literal or outlive the document.
void copyText(Json& to, const Json& from, const char* key, JsonAlloc& a, size_t max = kTextMax) {
  if (auto text = textMember(from, key)) to.AddMember(rapidjson::StringRef(key), jsonString(keptText(*text, max), a), a);
}

Json saleLines(const Json& step, JsonAlloc& a) {
  Json lines(rapidjson::kArrayType);
  const Json* given = member(step, "lines");
  if (!given || !given->IsArray()) return lines;
  for (const Json& line : given->GetArray()) {
    if (!line.IsObject()) continue;
    Json kept(rapidjson::kObjectType);
    copyText(kept, line, "name", a);
    const Json* qty = member(line, "qty");
    // A quantity is kept only when it is a number; Json(*qty, a) copies it into this document's
    // allocator.
    if (qty && qty->IsNumber()) kept.AddMember("qty", Json(*qty, a), a);
    lines.PushBack(kept, a);
  }
  return lines;
}

Json sharedStep(const Json& step, JsonAlloc& a) {
  Json kept(rapidjson::kObjectType);
  std::string_view kind = textMember(step, "k").value_or("");
  kept.AddMember("k", jsonString(kind, a), a);
  if (kind == "sale") {
    kept.AddMember("lines", saleLines(step, a), a);
  } else if (kind == "expense" || kind == "transfer") {
    // The amount is written as 0 whatever the step held, so a shared money step keeps its shape
    // but no figure.
    kept.AddMember("amount", Json(0), a);
    if (kind == "expense") copyText(kept, step, "category", a);
    copyText(kept, step, "from", a);
    if (kind == "transfer") copyText(kept, step, "to", a);
  } else if (kind == "goto") {
    copyText(kept, step, "view", a);
  } else {
    // Any other kind, including a missing one read as empty, keeps only its text.
    copyText(kept, step, "text", a);
  }
  return kept;
}

// The button's name, icon, place and steps as a shared recipe holds them.
Json sharedRecipe(const Json& button, JsonAlloc& a) {
  Json recipe(rapidjson::kObjectType);
  if (!button.IsObject()) return recipe;
  copyText(recipe, button, "name", a, kNameMax);
  copyText(recipe, button, "icon", a, kIconMax);
  copyText(recipe, button, "place", a);
  Json steps(rapidjson::kArrayType);
  const Json* given = member(button, "steps");
  if (given && given->IsArray())
    for (const Json& step : given->GetArray())
      if (step.IsObject()) steps.PushBack(sharedStep(step, a), a);
  recipe.AddMember("steps", steps, a);
  return recipe;
}

// Folds word by word and joins with one blank, so extra blanks in a typed name do not change the
// lookup.
std::string foldedName(std::string_view name) {
  std::string folded;
  for (const Word& word : wordsOf(name)) {
    if (!folded.empty()) folded += ' ';
    folded += word.folded;
  }
  return folded;
}

}  // namespace

std::string recipeToShare(const Json& button, std::string_view kind) {
  rapidjson::Document shared(rapidjson::kObjectType);
  JsonAlloc& a = shared.GetAllocator();
  Json recipe = sharedRecipe(button, a);
  shared.AddMember("kind", jsonString(kind, a), a);
  shared.AddMember("recipe", recipe, a);
  return canonicalJson(shared);
}

std::string recipeToInstall(const Json& recipe, const ProductIndex& products) {
  rapidjson::Document draft(rapidjson::kObjectType);
  JsonAlloc& a = draft.GetAllocator();
  Json button = sharedRecipe(recipe, a);
  auto steps = button.FindMember("steps");
  if (steps != button.MemberEnd())
    for (Json& step : steps->value.GetArray())
      if (textMember(step, "k") == "sale")
        for (Json& line : step["lines"].GetArray())
          if (auto name = textMember(line, "name"))
            if (const NamedProduct* product = products.match(foldedName(*name)))
              line.AddMember("sku", jsonString(product->sku, a), a);
  button.AddMember("from", "market", a);
  return canonicalJson(button);
}

}  // namespace qv::sentences
