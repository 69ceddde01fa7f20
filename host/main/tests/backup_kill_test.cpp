// A writer killed at any moment of writing a big backup never spoils the
// day's file: after every kill it is the old backup or the new one, byte
// for byte, and `qorvana-core verify` accepts it. The kills are aimed at
// the temporary file's growth, so most land while bytes are still going in.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/main/atomic_file.h"

extern char** environ;

namespace qv::host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kDayFile = "qorvana-shop-2026-03-01.qvk";
constexpr int kKills = 40;

std::string read_all(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

pid_t start(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  EXPECT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0) << args[0];
  return pid;
}

int exit_code(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

int run(std::vector<std::string> args) { return exit_code(start(std::move(args))); }

// A plain backup of a generated shop's log of `events` events.
std::string backup_of_shop(const fs::path& root, int events, int seed) {
  const fs::path log = root / ("shop-" + std::to_string(seed) + ".log");
  EXPECT_EQ(run({QORVANA_LOGGEN, "--events", std::to_string(events), "--seed", std::to_string(seed), "--out", log}), 0);
  std::ifstream lines(log);
  std::string text = R"(QVK0:{"app":"qorvana","v":1,"at":"2026-03-01T18:04:05.123Z","events":[)";
  std::string line;
  for (bool first = true; std::getline(lines, line); first = false) text += (first ? "" : ",") + line;
  return text + "]}";
}

// The writer's temporary file's size; nothing before it exists.
std::optional<std::uintmax_t> part_size(const fs::path& folder, pid_t writer) {
  const std::string prefix = "." + std::string(kDayFile) + "." + std::to_string(writer) + "-";
  std::error_code gone;
  for (const auto& entry : fs::directory_iterator(folder, gone)) {
    if (!entry.path().filename().string().starts_with(prefix)) continue;
    const auto size = fs::file_size(entry.path(), gone);
    if (!gone) return size;
  }
  return std::nullopt;
}

class BackupKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(root_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(root_); }

  const fs::path root_ = fs::temp_directory_path() / ("qv-backup-kill-" + std::to_string(::getpid()));
  const fs::path folder_ = root_ / "backups";
};

TEST_F(BackupKillTest, a_writer_killed_half_way_leaves_the_old_or_the_new_backup_and_it_verifies) {
  const std::string old_text = backup_of_shop(root_, 300, 1);
  const std::string new_text = backup_of_shop(root_, 20000, 2);
  ASSERT_GT(new_text.size(), 8u << 20) << "too small to be killed half way";
  const fs::path source = root_ / "new.qvk";
  std::ofstream(source, std::ios::binary) << new_text;
  ASSERT_FALSE(write_atomically(folder_, kDayFile, old_text));
  // Both texts verify, so being one of them after a kill is enough.
  ASSERT_EQ(run({QORVANA_CORE, "verify", folder_ / kDayFile}), 0);
  ASSERT_EQ(run({QORVANA_CORE, "verify", source}), 0);

  std::mt19937 random(20260301);
  int mid_write = 0;
  for (int round = 0; round < kKills; ++round) {
    // Every kill is tried on the change from the old backup to the new one.
    ASSERT_FALSE(write_atomically(folder_, kDayFile, old_text));
    const pid_t writer = start({QORVANA_BACKUP_WRITER, folder_, kDayFile, source});
    const auto aim = std::uniform_int_distribution<std::uintmax_t>(0, new_text.size())(random);
    std::optional<std::uintmax_t> written;
    for (const auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
      written = part_size(folder_, writer);
      if (written && *written >= aim) break;
      if (!written && fs::file_size(folder_ / kDayFile) == new_text.size()) break;  // renamed already
    }
    ::kill(writer, SIGKILL);
    exit_code(writer);
    if (written && *written < new_text.size()) ++mid_write;

    const std::string day = read_all(folder_ / kDayFile);
    ASSERT_TRUE(day == old_text || day == new_text) << "round " << round << ": " << day.size() << " bytes";
  }
  EXPECT_GT(mid_write, kKills / 4) << "the kills did not land while the backup was being written";
}

}  // namespace
}  // namespace qv::host
