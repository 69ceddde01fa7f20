// The forms of the state's keys, which the log checks on every event from
// anywhere and the areas on every command: which account codes are money
// accounts and drawers, and the parts of a stock key (sku + "|" + location).
#pragma once

#include <string>
#include <string_view>

namespace qv {

// A drawer is "CASH:" + its id. Money accounts are the drawers and "BANK",
// "WALLET", "CARD": only they pay or receive money, never below 0.
inline bool isDrawer(std::string_view code) { return code.starts_with("CASH:"); }
inline bool isMoneyAccount(std::string_view code) {
  return isDrawer(code) || code == "BANK" || code == "WALLET" || code == "CARD";
}

// Neither part of a stock key may hold "|" (two pairs would share a key) nor
// be empty.
inline bool isStockKeyPart(std::string_view part) { return !part.empty() && part.find('|') == std::string_view::npos; }
inline bool isStockSku(std::string_view sku) { return isStockKeyPart(sku); }
inline bool isLocation(std::string_view loc) { return isStockKeyPart(loc); }

inline std::string stockKey(std::string_view sku, std::string_view loc) {
  std::string key;
  key.reserve(sku.size() + 1 + loc.size());
  key.append(sku).append("|").append(loc);
  return key;
}

}  // namespace qv
