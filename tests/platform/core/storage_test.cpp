// Data folder, atomic writes and preferences.
#include <fstream>

#include "support/test_data_folder.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "support/world.h"

namespace pel {
namespace {

namespace fs = std::filesystem;

class StorageTest : public test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    dir_ = fs::temp_directory_path() / ("pelvorin-storage-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    Storage::SetDataFolder(dir_);
  }
  void TearDown() override {
    Storage::SetDataFolder(pel::test::TestDataFolder());
    fs::remove_all(dir_);
    World::TearDown();
  }
  fs::path dir_;
};

TEST_F(StorageTest, DataFolderFollowsXdgAndOverride) {
  Storage::SetDataFolder({});  // no override: the environment decides
  std::string old = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  EXPECT_EQ(Storage::DataFolder(), dir_ / "Pelvorin");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Storage::DataFolder(), fs::path(getenv("HOME")) / ".local/share/Pelvorin");
  if (!old.empty()) setenv("XDG_DATA_HOME", old.c_str(), 1);
  Storage::SetDataFolder(dir_ / "x");
  EXPECT_EQ(Storage::DataFolder(), dir_ / "x");
  EXPECT_TRUE(fs::is_directory(dir_ / "x"));
}

TEST_F(StorageTest, AtomicWriteReplacesWholeFilesAndLeavesNoTemporary) {
  fs::path f = dir_ / "sub" / "save.bin";
  ASSERT_TRUE(Storage::WriteFileAtomic(f, std::string("first")).ok());
  ASSERT_TRUE(Storage::WriteFileAtomic(f, std::string("second")).ok());
  EXPECT_EQ(*Storage::ReadTextFile(f), "second");
  EXPECT_FALSE(fs::exists(f.string() + ".tmp"));
  auto big = Storage::ReadFile(f, 3);
  EXPECT_FALSE(big.ok());
  auto missing = Storage::WriteFileAtomic(dir_ / "nofolder" / "\0x" / "y", std::string("z"));
  (void)missing;
  fs::create_directories(dir_ / "ro");
  fs::permissions(dir_ / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  if (::geteuid() != 0) {  // root writes anywhere
    auto st = Storage::WriteFileAtomic(dir_ / "ro" / "f", std::string("z"));
    EXPECT_FALSE(st.ok());
  }
  fs::permissions(dir_ / "ro", fs::perms::owner_all);
}

TEST_F(StorageTest, PreferencesPersistAndBadFilesGiveDefaults) {
  Preferences::SetInt("islandNumber", 7);
  Preferences::SetFloat("volume", 0.25f);
  Preferences::SetString("name", "Ada");
  ASSERT_TRUE(Preferences::Save());
  Preferences::SetInt("islandNumber", 9);  // not saved
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("islandNumber"), 7);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
  EXPECT_EQ(Preferences::GetString("name"), "Ada");
  EXPECT_EQ(Preferences::GetInt("name", -1), -1) << "a string is not an int";
  EXPECT_EQ(Preferences::GetInt("missing", 3), 3);
  std::ofstream(dir_ / Preferences::kFileName) << "{ not json";
  LogCapture cap;
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("islandNumber", -5), -5);
  EXPECT_TRUE(cap.Contains("preferences start empty"));
}

}  // namespace
}  // namespace pel
