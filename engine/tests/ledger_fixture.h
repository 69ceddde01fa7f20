// A small shop for engine tests: commands from JSON text, posted to one engine.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/canonical.h"
#include "engine/base/primitives.h"
#include "engine/base/sha256.h"
#include "engine/log/ledger.h"
#include "engine/tests/test_json.h"

namespace qv::testing {

inline std::string capital(std::string_view opId, std::string_view date, int64_t amount,
                           std::string_view account = "CASH:main") {
  return R"({"type":"capital","opId":")" + std::string(opId) + R"(","date":")" + std::string(date) +
         R"(","account":")" + std::string(account) + R"(","amount":)" + std::to_string(amount) + "}";
}

inline std::string lockThrough(std::string_view opId, std::string_view date, std::string_view through) {
  return R"({"type":"lockPeriod","opId":")" + std::string(opId) + R"(","date":")" + std::string(date) +
         R"(","through":")" + std::string(through) + R"("})";
}

// The message of the EngineError that `action` raises, or "ok".
template <typename Action>
std::string errorOf(Action&& action) {
  try {
    action();
  } catch (const EngineError& e) {
    return e.what();
  }
  return "ok";
}

// An event's text after `change`, sealed again so that its own hash
// verifies: what a device that forges events could send.
template <typename Change>
std::string resealed(std::string_view eventText, Change change) {
  rapidjson::Document event;
  parseJson(eventText, event, event.GetAllocator());
  change(event, event.GetAllocator());
  std::string hash = sha256Hex(canonicalJsonWithout(event, "hash"));
  event["hash"].SetString(hash.data(), rapidjson::SizeType(hash.size()), event.GetAllocator());
  return canonicalJson(event);
}

struct Shop {
  LedgerEngine engine;
  PostResult post(std::string_view command) { return engine.post(*JsonValue(command)); }
  std::string refusal(std::string_view command) {
    return errorOf([&] { post(command); });
  }
  std::string eventsJson() const {
    std::string all = "[";
    for (size_t i = 0; i < engine.size(); ++i) all.append(i ? "," : "").append(engine.eventText(i));
    return all + "]";
  }
};

// The shop's log as a JSON list, with the event at `index` (0-based) replaced.
inline std::string logWith(const Shop& shop, size_t index, std::string_view replacement) {
  std::string all = "[";
  for (size_t i = 0; i < shop.engine.size(); ++i)
    all.append(i ? "," : "").append(i == index ? replacement : shop.engine.eventText(i));
  return all + "]";
}

// A change to a sealed event, made by someone forging the log.
using Forgery = void (*)(Json& event, JsonAlloc& alloc);

// What replay says of the shop's log once event `index` is changed and
// sealed again with a valid hash.
inline std::string replayWithForged(const Shop& shop, size_t index, Forgery change) {
  JsonValue log(logWith(shop, index, resealed(shop.engine.eventText(index), change)));
  return errorOf([&] { LedgerEngine::fromEvents(*log); });
}

// Forged facts of event `index` (0-based) that replay must refuse as
// "CHAIN_BROKEN: event <index+1>: <fault>".
struct ForgedFact {
  size_t index;
  Forgery change;
  const char* fault;
};

inline void expectForgedFactsRefused(const Shop& shop, std::initializer_list<ForgedFact> cases) {
  size_t n = 0;
  for (const auto& [index, change, fault] : cases)
    EXPECT_EQ(replayWithForged(shop, index, change), "CHAIN_BROKEN: event " + std::to_string(index + 1) + ": " + fault)
        << "case " << n++;
}

}  // namespace qv::testing
