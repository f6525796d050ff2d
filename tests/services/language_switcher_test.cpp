// The start language: the device's at a first start, the stored one afterwards; switching and cycling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "persistence/game_files.h"
#include "persistence/settings_manager.h"
#include "platform/i18n/localization.h"
#include "platform/storage/storage.h"
#include "services/language_switcher.h"
#include "support/test_data_folder.h"
#include "support/world.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;

/// Sets the device's language (LC_ALL wins over the others) for one test.
class DeviceLanguage {
 public:
  explicit DeviceLanguage(const char* value) {
    // The value is copied into a string at once, because the pointer from getenv may no longer be
    // valid after setenv.
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    setenv("LC_ALL", value, 1);
  }
  ~DeviceLanguage() {
    if (old_)
      setenv("LC_ALL", old_->c_str(), 1);
    else
      unsetenv("LC_ALL");
  }

 private:
  // Empty means the variable was not set at all. That differs from being set to an empty text, so
  // the destructor can remove it or restore it accordingly.
  std::optional<std::string> old_;
};

class StartLanguage : public World {
 protected:
  void SetUp() override {
    // Each test gets a folder of its own, emptied first, so a settings file from an earlier run
    // cannot choose the language.
    dir_ = fs::path(PELVORIN_TEST_OUTPUT) / "start_language" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Storage::SetDataFolder(dir_);
    World::SetUp();
  }
  void TearDown() override {
    World::TearDown();
    // The data folder is shared by the whole process, so later tests need the common one back.
    Storage::SetDataFolder(TestDataFolder());
  }
  /// The game's start: the switcher and the store on one object, as in the game scene.
  static void Start() {
    // Drops the objects of the previous start, which lets one test start the game again for each
    // row.
    Engine::Reset();
    GameObject* go = GameObject::Create("Settings Store");
    auto* switcher = go->AddComponent<LanguageSwitcher>();
    // The switcher is linked before the first frame, so it is there when the stored language is
    // applied.
    go->AddComponent<SettingsManager>()->languageSwitcher = switcher;
    Step();
  }
  static void Store(const char* language) {
    SettingsManager::SettingsData d;
    d.gameplayData.currentLanguage = language;
    const std::vector<uint8_t> bytes = EncodeSettingsData(d);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // Start reads the file.
    std::ofstream(SettingsManager::SaveFilePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path dir_;
};

TEST_F(StartLanguage, TheDeviceChoosesAtAFirstStartAndTheSettingsAfterwards) {
  struct Row {
    const char* device;
    const char* stored;  ///< nullptr: no settings file
    const char* expected;
  };
  // The rows cover regions of one language, an unsupported device language that falls back to
  // English, a stored choice that beats the device, and a stored name that is unknown, where the
  // device decides again.
  const Row rows[] = {{"de_DE.UTF-8", nullptr, "German"},    {"de_AT", nullptr, "German"},
                      {"zh_CN.UTF-8", nullptr, "Chinese"},   {"zh_TW.UTF-8", nullptr, "Chinese"},
                      {"en_GB.UTF-8", nullptr, "English"},   {"fr_FR.UTF-8", nullptr, "English"},
                      {"de_DE.UTF-8", "Chinese", "Chinese"}, {"zh_CN.UTF-8", "English", "English"},
                      {"fr_FR.UTF-8", "German", "German"},   {"zh_CN.UTF-8", "Klingon", "Chinese"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.device) + " / " + (r.stored ? r.stored : "no file"));
    // Removes the file of the row before. A missing file is no error here.
    fs::remove(SettingsManager::SaveFilePath());
    if (r.stored) Store(r.stored);
    // Must be set before Start reads it. It lives for one round, so the old value returns before
    // the next row.
    DeviceLanguage device(r.device);
    Start();
    EXPECT_EQ(Localization::CurrentLanguage(), r.expected);
  }
}

TEST_F(StartLanguage, TheSwitcherTakesKnownLanguagesOnlyAndCyclesAround) {
  DeviceLanguage device("en_US.UTF-8");
  Start();
  LanguageSwitcher* s = LanguageSwitcher::singleton.get();
  ASSERT_NE(s, nullptr);
  s->SetLanguage("de-CH");
  EXPECT_EQ(Localization::CurrentLanguage(), "German") << "a region matches its language";
  s->SetLanguage("Klingon");
  EXPECT_EQ(Localization::CurrentLanguage(), "German") << "unknown: unchanged";
  s->SetLanguage("");
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  const std::vector<std::string> all = Localization::GetAllLanguages(true);
  ASSERT_EQ(all.size(), 3u);
  // Starting from the last entry makes the first step wrap to index 0. The second step then lands
  // on index 1, which shows that cycling goes on from there.
  s->SetLanguage(all.back());
  s->CycleToNextLanguage();
  EXPECT_EQ(Localization::CurrentLanguage(), all.front()) << "the last wraps to the first";
  s->CycleToNextLanguage();
  EXPECT_EQ(Localization::CurrentLanguage(), all[1]);
}

}  // namespace
}  // namespace pel::test
