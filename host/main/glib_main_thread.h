// The window's thread on Linux: GLib's default main loop. Posting is safe
// from any thread.
#pragma once

#include "host/main/main_thread.h"

namespace qv::host {

class GlibMainThread final : public MainThread {
 public:
  void post(std::function<void()> task) override;
};

}  // namespace qv::host
