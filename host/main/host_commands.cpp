/*
 * Builds the host's command list. Each entry names its arguments and their kinds for
 * check_arguments, says whether it runs at once or on the worker pool, and holds the body that
 * answers. The launcher and the captain are captured by reference, so they must outlive the table.
 * Commands not yet built answer with the shared not-available text.
 */
#include "host/main/host_commands.h"

#include "host/main/backup_commands.h"
#include "host/main/open_url.h"

namespace qv::host {
namespace {

using enum ArgumentKind;
using enum Runs;

// No check is needed: a body runs only after check_arguments has found every named argument with
// its kind, so the member exists and is a string.
std::string text_of(const Json& args, std::string_view name) { return std::string(jsonText(*member(args, name))); }

Command not_yet(std::string_view name, std::vector<Argument> arguments, Runs runs) {
  // The rejection names the command, so each unbuilt command answers with its own name.
  return {name, std::move(arguments), runs, [name](const Json&) -> Answer { return Rejection{not_available_text(name)}; }};
}

}  // namespace

std::string not_available_text(std::string_view command) {
  return "الميزة دي لسه مش موجودة في النسخة دي — " + std::string(command) + " is not available yet";
}

std::vector<Command> host_commands(UrlLauncher& launcher, captain::CaptainCommands& captain,
                                   FullScreenSwitch full_screen, const BackupFolder& backups, FolderChooser& chooser) {
  std::vector<Command> table;
  table.push_back({"open_url", {{"url", text}}, at_once,
                   [&launcher](const Json& args) { return open_url(text_of(args, "url"), launcher); }});
  table.push_back({"set_fullscreen", {{"label", text}, {"fullscreen", boolean}}, at_once,
                   [full_screen = std::move(full_screen)](const Json& args) -> Answer {
                     std::string label = text_of(args, "label");
                     // A false from the switch means no window has that label.
                     if (!full_screen(label, member(args, "fullscreen")->GetBool()))
                       return Rejection{"no window is labelled " + label};
                     return std::string("null");
                   }});
  table.push_back({"start_captain", {{"pin", text}}, at_once, [&captain](const Json& args) -> Answer {
                     auto started = captain.start_captain(text_of(args, "pin"));
                     if (!started.ok()) return Rejection{started.rejection()};
                     return captain::addresses_json(started.value());
                   }});
  table.push_back({"net_beacon", {{"tag", text}, {"device", text}, {"seq", unsigned_integer}, {"lead", boolean}},
                   at_once, [&captain](const Json& args) -> Answer {
                     captain::BeaconSelf self{text_of(args, "tag"), text_of(args, "device"),
                                              member(args, "seq")->GetUint64(), member(args, "lead")->GetBool()};
                     return captain::peers_json(captain.net_beacon(self));
                   }});
  // The backup commands sit in the middle of the list; find returns the first command with a name,
  // so the order decides which one runs if two share a name.
  for (Command& command : backup_commands(backups, chooser)) table.push_back(std::move(command));
  // Unbuilt commands still have their arguments checked first, so a call with a missing argument
  // is refused for that, not as unavailable.
  table.push_back(not_yet("dvr_start", {{"config", text}}, at_once));
  table.push_back(not_yet("firebird_read", {{"path", text}, {"user", text}, {"pass", text}}, background_worker));
  table.push_back(not_yet("sqlserver_read", {{"server", text}, {"db", text}, {"user", text}, {"pass", text}},
                          background_worker));
  table.push_back(not_yet("mirror_status", {}, background_worker));
  table.push_back(not_yet("mirror_install", {}, background_worker));
  table.push_back(not_yet("mirror_take", {}, at_once));
  table.push_back(not_yet("install_update", {{"url", text}}, at_once));
  table.push_back(not_yet("install_local", {}, at_once));
  return table;
}

}  // namespace qv::host
