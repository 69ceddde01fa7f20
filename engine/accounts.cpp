/*
 * Classifies account codes as drawers or money accounts and checks a command's account field
 * against that rule.
 */
#include "engine/accounts.h"

#include "engine/canonical.h"
#include "engine/primitives.h"

namespace qv {

bool isDrawer(std::string_view code) { return code.starts_with("CASH:"); }

bool isMoneyAccount(std::string_view code) {
  return isDrawer(code) || code == "BANK" || code == "WALLET" || code == "CARD";
}

std::string_view requireMoneyAccount(const Json* code) {
  if (code && code->IsString() && isMoneyAccount(jsonText(*code))) return jsonText(*code);
  // The refusal detail is the bare string, the canonical JSON of any non-string value, or empty
  // when the member is absent.
  std::string shown = code == nullptr ? "" : code->IsString() ? std::string(jsonText(*code)) : canonicalJson(*code);
  throw EngineError("NOT_MONEY_ACCOUNT", shown);
}

}  // namespace qv
