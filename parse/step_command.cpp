/*
 * Turns an expense or transfer step into the engine's command JSON; any other kind, or a
 * non-object, gives nothing. A transfer is typed moneyTransfer and its text fields are copied as
 * given. The amount is parsed into minor units for the currency.
 */
#include "parse/step_command.h"

#include "engine/base/canonical.h"
#include "engine/base/money_text.h"

namespace qv::sentences {

namespace {

// A step's amount as typed: a text, or a number in whole currency units.
int64_t minorUnits(const Json* amount, std::string_view currency) {
  if (!amount) return 0;
  std::string text;
  // A string is parsed as typed, an integer is written in decimal, and any other number goes
  // through appendJsonNumber. Other JSON types leave text empty, and a missing or unparsable
  // amount gives 0.
  if (amount->IsString())
    text = std::string(jsonText(*amount));
  else if (amount->IsInt64())
    appendInteger(text, amount->GetInt64());
  else if (amount->IsNumber())
    appendJsonNumber(text, amount->GetDouble());
  return parseMoney(text, currency).value_or(0);
}

void copyText(Json& to, const Json& from, const char* key, JsonAlloc& a) {
  // The key is always added, as an empty string when the step lacks it.
  to.AddMember(rapidjson::StringRef(key), jsonString(textMember(from, key).value_or(""), a), a);
}

}  // namespace

std::optional<std::string> stepToCommand(const Json& step, std::string_view currency) {
  if (!step.IsObject()) return std::nullopt;
  std::string_view kind = textMember(step, "k").value_or("");
  if (kind != "expense" && kind != "transfer") return std::nullopt;
  rapidjson::Document command(rapidjson::kObjectType);
  JsonAlloc& a = command.GetAllocator();
  command.AddMember("type", jsonString(kind == "expense" ? "expense" : "moneyTransfer", a), a);
  if (kind == "expense") copyText(command, step, "category", a);
  copyText(command, step, "from", a);
  if (kind == "transfer") copyText(command, step, "to", a);
  command.AddMember("amount", Json(minorUnits(member(step, "amount"), currency)), a);
  return canonicalJson(command);
}

}  // namespace qv::sentences
