// A mutex that remembers a failure: when a thread leaves a locked section by
// an exception, the state it guards may be half-changed, so every later
// holder is told that the state is unusable instead of trusting it.
#pragma once

#include <exception>
#include <mutex>

namespace qv::captain {

class PoisonMutex {
 public:
  class Guard {
   public:
    explicit Guard(PoisonMutex& m) : owner_(m), lock_(m.mutex_), exceptions_(std::uncaught_exceptions()) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() {
      if (std::uncaught_exceptions() > exceptions_) owner_.poisoned_ = true;
    }
    bool usable() const { return !owner_.poisoned_; }

   private:
    PoisonMutex& owner_;
    std::lock_guard<std::mutex> lock_;
    int exceptions_;
  };

 private:
  std::mutex mutex_;
  bool poisoned_ = false;  // guarded by mutex_
};

}  // namespace qv::captain
