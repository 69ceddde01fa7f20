// libFuzzer target: every rule the hub and the beacon apply to bytes from the
// network, on the same input. Besides "no crash, no hang, no undefined
// behaviour" it checks what each rule promises, and compares the JSON check
// with RapidJSON, which must never accept a text that ours refuses.
#include <rapidjson/document.h>
#include <rapidjson/error/error.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "host/captain/beacon_datagram.h"
#include "host/captain/envelope.h"
#include "host/captain/json_check.h"
#include "host/captain/request_head.h"
#include "host/captain/utf8.h"

namespace {

void require(bool ok) {
  if (!ok) __builtin_trap();
}

void check_request_head(std::string_view bytes) {
  using namespace qv::captain;
  const RequestHead head = read_request_head(bytes);
  require(!head.path.empty() && is_valid_utf8(head.path));
  require(query_value(head.path, "pin").size() < head.path.size());
  require(without_query(head.path).find('?') == std::string_view::npos);
  (void)request_head_complete(bytes);
}

void check_captain_route(std::string_view bytes) {
  auto route = qv::captain::route_captain_text(bytes);
  if (!route) return;
  require(route->payload_size > 0);
  require(route->payload_begin + route->payload_size < bytes.size());
  require(bytes[route->payload_begin + route->payload_size] == '}');
  require(route->target.find('"') == std::string::npos);
}

void check_json(std::string_view bytes) {
  const bool ours = qv::captain::is_one_json_value(bytes);
  // Read as a terminated string: RapidJSON's sized input skips a byte-order
  // mark, and JSON has none.
  const std::string terminated(bytes);
  rapidjson::Document document;
  document.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(terminated.c_str());
  // RapidJSON takes a NUL byte for the end of its input.
  if (!document.HasParseError() && bytes.find('\0') == std::string_view::npos) require(ours);
  // RapidJSON refuses two things JSON allows: escapes of unpaired
  // surrogates and numbers beyond a double's range.
  if (ours && document.HasParseError())
    require(document.GetParseError() == rapidjson::kParseErrorStringUnicodeSurrogateInvalid ||
            document.GetParseError() == rapidjson::kParseErrorNumberTooBig);
  if (ours) {
    // A forwarded message can never close the envelope around it early.
    const std::string envelope = qv::captain::member_envelope("m1", bytes);
    require(qv::captain::is_one_json_value(envelope));
  }
}

void check_datagram(std::string_view bytes) {
  using namespace qv::captain;
  const BeaconSelf self{"0123456789abcdef", "dev-me", 1, false};
  if (auto heard = accept_datagram(bytes, self)) {
    require(bytes.size() <= kDatagramMaxBytes);
    require(heard->device.size() <= kDeviceIdMaxBytes && heard->device != self.device);
  }
}

void check_utf8(std::string_view bytes) {
  using namespace qv::captain;
  const std::string lossy = utf8_lossy(bytes);
  require(is_valid_utf8(lossy));
  if (is_valid_utf8(bytes)) require(lossy == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check_request_head(bytes);
  check_captain_route(bytes);
  check_json(bytes);
  check_datagram(bytes);
  check_utf8(bytes);
  return 0;
}
