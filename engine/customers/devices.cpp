// Devices of the shop ("deviceJoin"): every device registers itself once,
// under an id it made, with a name the owner recognises. The day of joining
// is the event's day.
#include <algorithm>

#include "engine/base/text.h"
#include "engine/customers/customers.h"

namespace qv {

namespace {

// Eight to 64 characters, each an ASCII letter, digit or hyphen: "abc-1234" passes, while
// "abc_1234" and "abc-123" do not.
bool isDeviceId(std::string_view id) {
  return id.size() >= 8 && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
         });
}

// The name is trimmed and must not be blank; an id already in the state gives "DEVICE_KNOWN", so
// each device joins only once.
rapidjson::Document checkedDevice(const State& state, std::optional<std::string_view> id,
                                  std::optional<std::string_view> name) {
  std::string_view trimmed = trimBlanks(name.value_or(""));
  if (!id || !isDeviceId(*id) || trimmed.empty()) throw EngineError("BAD_DEVICE");
  if (state.devices.count(*id)) throw EngineError("DEVICE_KNOWN", std::string(*id));
  rapidjson::Document device(rapidjson::kObjectType);
  JsonAlloc& a = device.GetAllocator();
  device.AddMember("id", jsonString(*id, a), a).AddMember("name", jsonString(trimmed, a), a);
  return device;
}

bool soundDevice(const State& state, const Json& value) {
  return passesAgain([&] { return checkedDevice(state, textMember(value, "id"), textMember(value, "name")); }, value);
}

// The id becomes the key; the record keeps the name and the event's date as the day of joining.
void recordDevice(State& state, const Json& value, const AppliedEvent& event) {
  state.devices[std::string(jsonText(value["id"]))] = {std::string(jsonText(value["name"])), std::string(event.date)};
}

constexpr MetaFact kDeviceFacts[] = {{"device", soundDevice, recordDevice}};

}  // namespace

std::span<const MetaFact> deviceFacts() { return kDeviceFacts; }

// Commands send the id as "deviceId", while the fact stores it as "id".
void buildDeviceJoin(Building& building, const Json& command, Built& out) {
  rapidjson::Document device =
      checkedDevice(building.state, textMember(command, "deviceId"), textMember(command, "name"));
  out.meta.AddMember("device", Json(device, out.meta.GetAllocator()), out.meta.GetAllocator());
}

}  // namespace qv
