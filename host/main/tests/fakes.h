// Stand-ins for the platform: a window thread that runs what was posted only
// when the test says so, a launcher that records instead of starting, and a
// folder chooser that answers what the test put in it.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/main/folder_chooser.h"
#include "host/main/main_thread.h"
#include "host/main/url_launcher.h"

namespace qv::host {

class QueuedMainThread final : public MainThread {
 public:
  void post(std::function<void()> task) override {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  // Runs what is posted so far; how many tasks ran.
  int run_posted() {
    std::deque<std::function<void()>> now;
    {
      std::lock_guard lock(mutex_);
      now.swap(tasks_);
    }
    for (auto& task : now) task();
    return static_cast<int>(now.size());
  }

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
};

class RecordingLauncher final : public UrlLauncher {
 public:
  std::optional<std::string> launch(const std::string& url) override {
    launched.push_back(url);
    return failure;
  }
  std::vector<std::string> launched;
  std::optional<std::string> failure;
};

class AnsweringFolderChooser final : public FolderChooser {
 public:
  std::optional<std::filesystem::path> choose_folder() override {
    ++asked;
    return answer;
  }
  std::optional<std::filesystem::path> answer;  // nothing: the person cancels
  int asked = 0;
};

}  // namespace qv::host
