// The captain's commands over one Hub and one Beacon, and their results as
// JSON. Peer device ids come from the network, so they are written through
// RapidJSON's writer, which escapes them.
#include "host/captain/commands.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "host/captain/beacon.h"

namespace qv::captain {
namespace {

// Owns the Hub and the Beacon for as long as the returned pointer lives, and hands each command
// straight to one of them.
class ProcessCaptain final : public CaptainCommands {
 public:
  ProcessCaptain(embed::FileSet files, HubConfig config) : hub_(files, std::move(config)) {}

  CommandResult<std::vector<std::string>> start_captain(std::string_view pin) override {
    return hub_.start_captain(pin);
  }
  std::vector<BeaconEntry> net_beacon(const BeaconSelf& args) override { return beacon_.net_beacon(args); }

 private:
  Hub hub_;
  Beacon beacon_;
};

// The length is passed, so the whole string is written, even past a NUL byte, and the writer
// escapes it as JSON.
void write_text(rapidjson::Writer<rapidjson::StringBuffer>& writer, const std::string& text) {
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

}  // namespace

std::unique_ptr<CaptainCommands> make_captain_commands(embed::FileSet files, HubConfig hub) {
  return std::make_unique<ProcessCaptain>(files, std::move(hub));
}

// An empty list gives [] and two addresses give ["A","B"], with no spaces.
std::string addresses_json(const std::vector<std::string>& addresses) {
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> writer(out);
  writer.StartArray();
  for (const std::string& address : addresses) write_text(writer, address);
  writer.EndArray();
  // The size is passed, so the result is exactly the buffer's bytes.
  return {out.GetString(), out.GetSize()};
}

std::string peers_json(const std::vector<BeaconEntry>& peers) {
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> writer(out);
  writer.StartArray();
  for (const BeaconEntry& peer : peers) {
    writer.StartArray();
    write_text(writer, peer.device);
    writer.Uint64(peer.seq);
    write_text(writer, peer.base_address);
    writer.Bool(peer.lead);
    writer.EndArray();
  }
  writer.EndArray();
  return {out.GetString(), out.GetSize()};
}

}  // namespace qv::captain
