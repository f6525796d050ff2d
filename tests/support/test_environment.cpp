// Every test process keeps its files in a private temporary data folder, never the player's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "persistence/save_load_manager.h"
#include "platform/storage/storage.h"
#include "support/test_data_folder.h"

namespace {
std::filesystem::path g_dir;
}  // namespace

const std::filesystem::path& pel::test::TestDataFolder() { return g_dir; }

namespace {

class DataFolderEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    g_dir = std::filesystem::temp_directory_path() / ("pelvorin-test-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(g_dir);
    pel::Storage::SetDataFolder(g_dir);
  }
  void TearDown() override {
    SaveLoadManager::WaitForSaves();
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
  }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new DataFolderEnvironment);

// Every test starts with an empty data folder: a save left by an earlier test in the same process
// would otherwise be continued by the next game scene.
class EmptyDataFolderPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    // An earlier test's save still on the writer would land in the emptied folder.
    SaveLoadManager::WaitForSaves();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(g_dir, ec)) std::filesystem::remove_all(entry.path(), ec);
  }
};

const bool g_listener = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new EmptyDataFolderPerTest);
  return true;
}();

}  // namespace
