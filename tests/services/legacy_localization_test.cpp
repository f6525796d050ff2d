// The legacy key table from the streaming assets, and the labels it fills.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/asset_database.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"
#include "services/legacy_localization_manager.h"
#include "services/localized_text.h"
#include "support/world.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;

// Gives each test an emptied output folder, named after the test, that can stand in for the
// content root. Write puts a table into the folder's streaming part, but the manager sees it only
// once a test has pointed Storage at the folder; the first test does not, so it reads the shipped
// table. The checker test hands the folder straight to an AssetDatabase instead. Lookups and loads
// are static calls, so the table they share outlives a single load.
class LegacyTable : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    root_ = fs::path(PELVORIN_TEST_OUTPUT) / "legacy_table" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an earlier run of the same test left behind, since a stale table file would
    // still be found and loaded. A folder that does not exist is no error here.
    fs::remove_all(root_);
    fs::create_directories(root_ / "streaming");
  }
  void TearDown() override {
    // The content root is static state: left set, it would send the next test to this test's
    // folder.
    Storage::SetContentRoot({});
    World::TearDown();
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / "streaming" / name) << text; }
  fs::path root_;
};

TEST_F(LegacyTable, TheShippedTableFillsLabelsOnceAtStart) {
  GameObject* go = GameObject::Create("Label");
  auto* label = go->AddComponent<Text>();
  go->AddComponent<LocalizedText>()->key = "credits_game";
  GameObject* missing = GameObject::Create("Missing");
  auto* missingLabel = missing->AddComponent<Text>();
  missing->AddComponent<LocalizedText>()->key = "no_such_key";
  Step();
  EXPECT_EQ(label->text, "Pelvorin");
  EXPECT_EQ(missingLabel->text, "NO TEXT AVAILABLE");
  label->text = "changed";
  Step();
  EXPECT_EQ(label->text, "changed") << "filled once";
  EXPECT_EQ(LegacyLocalizationManager::StrGetLocalizedString("credits_thanks"), "Thanks for playing!");
}

TEST_F(LegacyTable, AMissingFileLogsItsPathAndEveryKeyShowsTheMissingText) {
  // The streaming folder exists but holds no file, so the lookup has to fail on the file itself
  // and not on the folder.
  Storage::SetContentRoot(root_);
  LogCapture log;
  EXPECT_EQ(LegacyLocalizationManager::StrGetLocalizedString("credits_game"), "NO TEXT AVAILABLE");
  EXPECT_TRUE(log.Contains("No file found at: " + (root_ / "streaming" / "localization_master.json").string()));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(LegacyTable, ItemsLoadInFileOrderUntilARepeatedKeyOrABrokenItem) {
  Storage::SetContentRoot(root_);
  struct Row {
    const char* what;
    const char* text;
    std::vector<std::string> present, absent;
    const char* error;  ///< fragment of the logged error, or nullptr
  };
  // Loading stops at the first bad item and keeps what came before it. In the repeated key row "a"
  // stays, the second "a" ends the load, and "c" is absent although it is well formed. The index
  // in "items[1]" counts from zero, so it names the item "b".
  const Row rows[] = {
      {"plain", R"({"items":[{"key":"a","value":"A"},{"key":"b","value":"B"}]})", {"a", "b"}, {}, nullptr},
      {"repeated key", R"({"items":[{"key":"a","value":"A"},{"key":"a","value":"X"},{"key":"c","value":"C"}]})", {"a"}, {"c"},
       "occurs twice"},
      {"item without a value", R"({"items":[{"key":"a","value":"A"},{"key":"b"},{"key":"c","value":"C"}]})", {"a"}, {"b", "c"},
       "items[1]"},
      {"not JSON", "{items: [", {}, {"a"}, "expected an object"},
      {"no items", R"({"entries":[]})", {}, {"a"}, "expected an object"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Write("table.json", r.text);
    // A new capture for each row, so the error count of one row does not include errors of the
    // rows before it.
    LogCapture log;
    LegacyLocalizationManager::LoadLocalizationFile("table");
    for (const std::string& k : r.present) EXPECT_NE(LegacyLocalizationManager::StrGetLocalizedString(k), "NO TEXT AVAILABLE") << k;
    for (const std::string& k : r.absent) EXPECT_EQ(LegacyLocalizationManager::StrGetLocalizedString(k), "NO TEXT AVAILABLE") << k;
    if (r.error) {
      EXPECT_TRUE(log.Contains(r.error)) << "logged";
    } else {
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
  }
  EXPECT_EQ(LegacyLocalizationManager::StrGetLocalizedString("a"), "NO TEXT AVAILABLE") << "a new load clears the table";
}

TEST_F(LegacyTable, CheckContentReadsTheTableWithTheSameRules) {
  Write("localization_master.json", R"({"items":[{"key":"a","value":"A"},{"key":"a","value":"B"}]})");
  AssetDatabase db(root_.string());
  const std::vector<std::string> errors = db.CheckAll();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("occurs twice"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace pel::test
