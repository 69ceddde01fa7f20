// Where answers to the page are given: the window's own thread. Work done on
// other threads (background commands, the store) hands its answer back here.
#pragma once

#include <functional>

namespace qv::host {

class MainThread {
 public:
  virtual ~MainThread() = default;
  virtual void post(std::function<void()> task) = 0;
};

}  // namespace qv::host
