// The backup folder: only a plain backup file name is written, only into
// the folder the owner chose, and a write that fails at any step leaves the
// old file whole and no temporary file beside it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "host/main/backup_folder.h"

namespace qv::host {
namespace {

namespace fs = std::filesystem;

// The day file every write test uses.
constexpr const char* kDayFile = "qorvana-shop-2026-03-01.qvk";

// Reads the whole file as bytes; a missing file gives "".
std::string read_all(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Sorted so the comparisons do not depend on directory order.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(BackupFileName, only_a_plain_backup_file_name_passes) {
  // "qorvana-" is 8 bytes and ".qvk" is 4, so kBackupNameMaxBytes - 12 letters give a name of
  // exactly kBackupNameMaxBytes bytes. The next case inserts one more "a" after the prefix.
  const std::string longest = "qorvana-" + std::string(kBackupNameMaxBytes - 12, 'a') + ".qvk";
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {kDayFile, true},
      {"qorvana-Sweets-Co--2026-03-01.qvk", true},
      {"qorvana-حلواني-الفرح-٢-2026-03-01.qvk", true},
      {longest, true},
      {"qorvana-a" + longest.substr(8), false},  // one byte over
      {"qorvana-/../../home/owner/.bashrc.qvk", false},
      {"qorvana-shop/2026-03-01.qvk", false},
      {"qorvana-shop\\2026-03-01.qvk", false},
      {"qorvana-..qvk", false},
      {"qorvana-shop..2026.qvk", false},
      {std::string("qorvana-shop\0/x.qvk", 19), false},
      {"qorvana-shop\n2026-03-01.qvk", false},
      {"shop-2026-03-01.qvk", false},
      {"qorvana-shop-2026-03-01.qvk.sh", false},
      {"", false},
  };
  // The name is printed when a case fails; the case with the zero byte gets length 19 so the byte
  // stays inside the name.
  for (const auto& c : cases) EXPECT_EQ(plain_backup_name(c.name), c.plain) << c.name;
}

// A folder of its own for each test, chosen by nobody yet.
class BackupFolderTest : public ::testing::Test {
 protected:
  // Process id and test name keep each test's folder apart.
  BackupFolderTest()
      : root_(fs::temp_directory_path() / ("qv-backups-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        data_folder_(root_ / "data"),
        shop_folder_(root_ / "shop"),
        backups_(data_folder_) {}
  void SetUp() override {
    fs::remove_all(root_);
    fs::create_directories(shop_folder_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The folder chosen and the old day file written, as after an earlier backup.
  void chosen_with_old_file() {
    // choose and write give an empty optional on success. A failed ASSERT here returns only from
    // this helper.
    ASSERT_FALSE(backups_.choose(shop_folder_));
    ASSERT_FALSE(backups_.write(kDayFile, "QVK0:old"));
  }

  const fs::path root_, data_folder_, shop_folder_;
  const BackupFolder backups_;
};

TEST_F(BackupFolderTest, before_any_choice_there_is_no_folder_and_nothing_is_written) {
  EXPECT_FALSE(backups_.chosen());
  const auto failure = backups_.write(kDayFile, "QVK0:x");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, BackupFileError::no_folder);
  EXPECT_TRUE(names_in(shop_folder_).empty());
}

TEST_F(BackupFolderTest, the_choice_outlives_the_program_and_each_write_replaces_the_day_file_whole) {
  ASSERT_FALSE(backups_.choose(shop_folder_));
  // A fresh BackupFolder over the same data folder reads the choice back, so the choice is kept
  // beyond this object.
  EXPECT_EQ(BackupFolder(data_folder_).chosen(), shop_folder_);

  ASSERT_FALSE(backups_.write(kDayFile, "QVK0:first"));
  // The second write comes from a new object and replaces the day file.
  ASSERT_FALSE(BackupFolder(data_folder_).write(kDayFile, "QVK0:second"));
  EXPECT_EQ(read_all(shop_folder_ / kDayFile), "QVK0:second");
  // Only the day file is left, with no temporary file beside it.
  EXPECT_EQ(names_in(shop_folder_), std::vector<std::string>{kDayFile});
}

TEST_F(BackupFolderTest, only_an_existing_absolute_folder_can_be_chosen_and_a_refusal_keeps_the_old_choice) {
  ASSERT_FALSE(backups_.choose(shop_folder_));
  std::ofstream(root_ / "a-file") << "x";
  // A relative path, a missing path and a plain file are each refused with no_folder.
  for (const fs::path& folder : {fs::path("shop"), root_ / "missing", root_ / "a-file"}) {
    const auto failure = backups_.choose(folder);
    ASSERT_TRUE(failure) << folder;
    EXPECT_EQ(failure->code, BackupFileError::no_folder) << folder;
  }
  EXPECT_EQ(backups_.chosen(), shop_folder_);
}

TEST_F(BackupFolderTest, a_bad_name_writes_nothing_anywhere) {
  ASSERT_FALSE(backups_.choose(shop_folder_));
  const auto failure = backups_.write("qorvana-/../escaped.qvk", "QVK0:x");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, BackupFileError::bad_name);
  EXPECT_TRUE(names_in(shop_folder_).empty());
  // Nothing appears above the shop folder either.
  EXPECT_FALSE(fs::exists(root_ / "escaped.qvk"));
}

TEST_F(BackupFolderTest, a_removed_folder_fails_with_no_folder_and_is_not_made_again) {
  chosen_with_old_file();
  fs::remove_all(shop_folder_);
  const auto failure = backups_.write(kDayFile, "QVK0:new");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, BackupFileError::no_folder);
  // The write does not make the removed folder again.
  EXPECT_FALSE(fs::exists(shop_folder_));
}

// The whole new text is written and synced before the rename fails.
TEST_F(BackupFolderTest, a_day_name_held_by_a_folder_fails_at_the_rename_and_leaves_no_temporary_file) {
  ASSERT_FALSE(backups_.choose(shop_folder_));
  // A non-empty directory sits at the day file's name, so the final rename onto it fails.
  fs::create_directories(shop_folder_ / kDayFile / "inside");
  const auto failure = backups_.write(kDayFile, "QVK0:new");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, BackupFileError::not_written);
  // The detail names the step that failed.
  EXPECT_NE(failure->detail.find("rename"), std::string::npos) << failure->detail;
  EXPECT_EQ(names_in(shop_folder_), std::vector<std::string>{kDayFile});
  // The directory at the day file's name is left untouched.
  EXPECT_TRUE(fs::is_directory(shop_folder_ / kDayFile / "inside"));
}

// A file size limit cuts the write off half way, as a full disk would.
class FileSizeLimit {
 public:
  // Lowers the soft file size limit and keeps the hard one. SIGXFSZ is ignored so that going over
  // the limit makes the write fail instead of ending the process. The destructor restores both.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    const rlimit limited{bytes, saved_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limited);
    saved_signal_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, saved_signal_);
  }

 private:
  rlimit saved_{};
  void (*saved_signal_)(int) = nullptr;
};

TEST_F(BackupFolderTest, a_write_cut_off_half_way_leaves_the_old_file_whole_and_no_temporary_file) {
  chosen_with_old_file();
  // 3 << 20 is 3145728 bytes of text plus a 5-byte prefix, against a limit of 1 << 20, which is
  // 1048576 bytes. The write is cut off after about a third.
  const std::string big = "QVK0:" + std::string(3 << 20, 'e');
  std::optional<BackupFailure> failure;
  {
    // The scope ends the limit before the checks, so read_all and names_in run without it.
    const FileSizeLimit limit(1 << 20);
    failure = backups_.write(kDayFile, big);
  }
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, BackupFileError::not_written);
  EXPECT_NE(failure->detail.find("write"), std::string::npos) << failure->detail;
  // The old file still has its old text.
  EXPECT_EQ(read_all(shop_folder_ / kDayFile), "QVK0:old");
  EXPECT_EQ(names_in(shop_folder_), std::vector<std::string>{kDayFile});
}

}  // namespace
}  // namespace qv::host
