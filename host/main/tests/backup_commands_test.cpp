// The backup commands as the page calls them: the chooser's answer is what
// gets kept, a cancelled chooser keeps the old folder, and a write names a
// file only, rejecting with one plain text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "host/main/backup_commands.h"
#include "host/main/command_table.h"
#include "host/main/tests/fakes.h"

namespace qv::host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test's temporary root is named by process id, emptied before and after the test, and holds
// the shop folder the fake chooser can answer with.
class BackupCommandsTest : public ::testing::Test {
 protected:
  BackupCommandsTest() : root_(fs::temp_directory_path() / ("qv-backup-commands-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(shop_folder_);
  }
  ~BackupCommandsTest() override { fs::remove_all(root_); }

  // The answer's JSON, or "rejected: TEXT".
  std::string call(std::string_view name, std::string_view args) {
    // Runs whatever the table has posted to the fake main thread, every millisecond, until the
    // callback sets answered or 10 s pass. A timeout returns "no answer".
    std::optional<std::string> answered;
    table_.invoke(name, args, [&](Answer answer) {
      answered = answer.ok() ? answer.value() : "rejected: " + answer.rejection();
    });
    for (const auto until = std::chrono::steady_clock::now() + 10s; !answered && std::chrono::steady_clock::now() < until;) {
      main_thread_.run_posted();
      std::this_thread::sleep_for(1ms);
    }
    return answered.value_or("no answer");
  }

  // The members are built in declaration order, so table_ comes last and can use backups_,
  // chooser_, main_thread_ and pool_ declared above it.
  const fs::path root_;
  const fs::path shop_folder_ = root_ / "shop";
  const BackupFolder backups_{root_ / "data"};
  AnsweringFolderChooser chooser_;
  QueuedMainThread main_thread_;
  WorkerPool pool_{1};
  CommandTable table_{backup_commands(backups_, chooser_), main_thread_, pool_};
};

TEST_F(BackupCommandsTest, the_chosen_folder_is_kept_and_a_cancelled_chooser_keeps_it) {
  // Before any choice, both backup_folder and a cancelled chooser answer null.
  EXPECT_EQ(call("backup_folder", "{}"), "null");
  EXPECT_EQ(call("choose_backup_folder", "{}"), "null");
  EXPECT_EQ(call("backup_folder", "{}"), "null");

  chooser_.answer = shop_folder_;
  const std::string folder_json = "\"" + shop_folder_.string() + "\"";
  // The chosen folder comes back as a JSON string; the expected text adds only quotes and no
  // escaping.
  EXPECT_EQ(call("choose_backup_folder", "{}"), folder_json);
  chooser_.answer.reset();
  EXPECT_EQ(call("choose_backup_folder", "{}"), "null");
  EXPECT_EQ(call("backup_folder", "{}"), folder_json);
  // Three choose calls asked the chooser three times, and backup_folder never asks it.
  EXPECT_EQ(chooser_.asked, 3);
}

TEST_F(BackupCommandsTest, write_backup_puts_the_named_file_in_the_chosen_folder_or_rejects_with_text) {
  // Before a folder is chosen, a write rejects with the no_folder text.
  EXPECT_EQ(call("write_backup", R"({"name":"qorvana-shop-2026-03-01.qvk","text":"QVK0:x"})"),
            "rejected: " + backup_rejection_text({BackupFileError::no_folder, {}}));
  chooser_.answer = shop_folder_;
  call("choose_backup_folder", "{}");

  EXPECT_EQ(call("write_backup", R"({"name":"qorvana-shop-2026-03-01.qvk","text":"QVK0:x"})"), "null");
  std::ifstream written(shop_folder_ / "qorvana-shop-2026-03-01.qvk", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "QVK0:x");

  // A name with a path in it rejects as bad_name, and the text carries the name as given.
  EXPECT_EQ(call("write_backup", R"({"name":"../qorvana-x.qvk","text":"QVK0:x"})"),
            "rejected: " + backup_rejection_text({BackupFileError::bad_name, "../qorvana-x.qvk"}));
  // Without "text", the rejection names the missing member.
  EXPECT_NE(call("write_backup", R"({"name":"qorvana-shop-2026-03-01.qvk"})").find("\"text\""), std::string::npos);
}

}  // namespace
}  // namespace qv::host
