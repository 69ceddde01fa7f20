// qorvana-hub: the hub alone, without the window, so browser tests can run a
// captain page and member pages against a real hub.
//
//   qorvana-hub --pin CODE [--listen ADDRESS] [--port N]
//
// Defaults are the product's: every interface, port 4790. It prints the
// start_captain result (the JSON array of addresses, or "rejected: TEXT"),
// then "listening ADDRESS:PORT", and serves until SIGINT or SIGTERM.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "host/captain/commands.h"
#include "host/captain/hub.h"
#include "web_files.h"

namespace {

int usage() {
  std::cerr << "usage: qorvana-hub --pin CODE [--listen ADDRESS] [--port N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string pin;
  qv::captain::HubConfig config;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) return usage();
    const std::string value = argv[++i];
    if (flag == "--pin") {
      pin = value;
    } else if (flag == "--listen") {
      config.listen_address = value;
    } else if (flag == "--port") {
      char* end = nullptr;
      const unsigned long port = std::strtoul(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || port > 65535) return usage();
      config.port = static_cast<std::uint16_t>(port);
    } else {
      return usage();
    }
  }
  if (pin.empty()) return usage();

  // Blocked before any thread starts, so every thread leaves them to sigwait.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  qv::captain::Hub hub(qv::embed::web_files(), config);
  const auto started = hub.start_captain(pin);
  if (!started.ok()) {
    std::cout << "rejected: " << started.rejection() << std::endl;
    return 1;
  }
  std::cout << qv::captain::addresses_json(started.value()) << "\n"
            << "listening " << config.listen_address << ":" << hub.port() << std::endl;

  int signal = 0;
  sigwait(&stop_signals, &signal);
  return 0;
}
