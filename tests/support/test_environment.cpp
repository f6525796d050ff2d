// Every test process keeps its files in a private temporary data folder, never the player's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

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
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
  }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new DataFolderEnvironment);

}  // namespace
