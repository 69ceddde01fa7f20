// One device of the beacon tests, run inside a network namespace: calls
// net_beacon every 250 ms with the given values and prints each answer as
// one JSON line, until it is killed.
//
//   beacon_device TAG DEVICE SEQ LEAD
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "host/captain/beacon.h"
#include "host/captain/commands.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: beacon_device TAG DEVICE SEQ LEAD\n";
    return 2;
  }
  const qv::captain::BeaconSelf self{argv[1], argv[2], std::strtoull(argv[3], nullptr, 10), std::string(argv[4]) == "1"};
  qv::captain::Beacon beacon;
  for (;;) {
    std::cout << qv::captain::peers_json(beacon.net_beacon(self)) << std::endl;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
}
