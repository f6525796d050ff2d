// The settings store: reading "User.settings" with its fallbacks, applying every setting to the
// platform and the mixer, writing it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persistence/game_files.h"
#include "persistence/settings_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/content/asset_database.h"
#include "platform/core/log.h"
#include "platform/i18n/localization.h"
#include "platform/input/input.h"
#include "platform/render/quality_settings.h"
#include "platform/render/screen.h"
#include "platform/storage/storage.h"
#include "services/language_switcher.h"
#include "support/test_data_folder.h"
#include "support/world.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;
using Data = SettingsManager::SettingsData;
using Res = Data::VideoData::SerializableResolution;

// Starts settings stores on files in a folder of the test's own and checks what reaches the
// language, the screen, the quality settings and the mixer. The usual path is to write an encoded
// record, let MakeStore start a store that loads it, then change currentData and call
// ApplySettings or Save. Those platform settings are static and outlive a store, so the fixture
// and several tests put them into a known state first. The parameters listed here are cleared
// before each test and read back as decibels.
constexpr const char* kParameters[] = {"VolumeMaster", "VolumeBuildings", "VolumeIslandAmbient", "VolumeCoins",
                                       "VolumeMusic",  "VolumeUI",        "VolumeFeedback"};

// A file that cannot be opened reads as empty, just like an empty one, so check that it exists
// where the difference matters.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
// Replaces what the file held. The stream is a temporary, closed at the end of the statement, so a
// store started next finds the bytes on disk.
void WriteBytes(const fs::path& p, const std::vector<uint8_t>& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class SettingsStore : public World {
 protected:
  void SetUp() override {
    dir_ = fs::path(PELVORIN_TEST_OUTPUT) / "settings_store" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Removes what an earlier run of the same test left, or the test that starts without a file
    // would find one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Set ahead of World::SetUp, so that storage used during set-up already points at this test's
    // folder.
    Storage::SetDataFolder(dir_);
    World::SetUp();
    // The current mode that the fallback rows below count on: 1280 x 720.
    InputInjector::SetScreenSize(1280, 720);
    auto mixer = AssetDatabase::Main().Load<AudioMixer>("audio/mixer");
    ASSERT_TRUE(mixer) << mixer.error();
    mixer_ = *mixer;
    // The game scene's store uses this same mixer object, so values set by one test could
    // otherwise show up in the next.
    for (const char* p : kParameters) mixer_->ClearFloat(p);
  }
  // The world goes first and the shared folder comes back after it, so a write during the teardown
  // still lands in the test's folder.
  void TearDown() override {
    World::TearDown();
    Storage::SetDataFolder(TestDataFolder());
  }
  /// A store as the game scene has it (with the language switcher), started.
  SettingsManager* MakeStore() {
    GameObject* go = GameObject::Create("Settings Store");
    auto* switcher = go->AddComponent<LanguageSwitcher>();
    auto* store = go->AddComponent<SettingsManager>();
    store->audioMixer = mixer_;
    store->languageSwitcher = switcher;
    // The store reads its file during this step. Write the file before calling MakeStore, and wire
    // the mixer and the switcher before stepping, since loading applies the record through them.
    Step();
    return store;
  }
  float Db(const char* parameter) const {
    // Far from every level expected here: if the parameter is missing, the caller's comparison
    // fails as well.
    float db = 1234;
    EXPECT_TRUE(mixer_->GetFloat(parameter, db)) << parameter;
    return db;
  }
  fs::path File() const { return dir_ / SettingsManager::FILE_NAME; }

  fs::path dir_;
  std::shared_ptr<AudioMixer> mixer_;
};

TEST_F(SettingsStore, AStoredRecordReachesThePlatformAndIsStoredBack) {
  Data d;
  d.gameplayData.currentLanguage = "German";
  d.gameplayData.enableTooltips = false;
  // Height first: 800 x 600 at 60 Hz, as the screen checks below read it.
  d.videoData.resolution = Res{600, 800, 60};
  d.videoData.fullScreen = true;
  d.videoData.antiAliasing = 2;
  d.videoData.vSync = false;
  d.videoData.shadowResolution = 1;
  d.audioData.volumeMusic = 0;
  WriteBytes(File(), EncodeSettingsData(d));
  SettingsManager* store = MakeStore();

  // Equality also shows that the stored resolution was accepted as it is and no fallback was
  // written over it.
  EXPECT_EQ(store->CurrentData(), d);
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_EQ(QualitySettings::antiAliasing, 2);
  EXPECT_EQ(QualitySettings::vSyncCount, 0);
  EXPECT_EQ(QualitySettings::shadowResolution, ShadowResolution::Medium);
  EXPECT_FLOAT_EQ(Db("VolumeMusic"), -80);
  EXPECT_FLOAT_EQ(Db("VolumeMaster"), 0);

  // Changing the field alone reaches neither the file nor the platform; Save does both.
  store->currentData.videoData.vSync = true;
  ASSERT_TRUE(store->Save());
  auto back = DecodeSettingsData(ReadBytes(File()));
  ASSERT_TRUE(back) << back.error();
  EXPECT_TRUE(back->videoData.vSync);
  EXPECT_EQ(*back, store->CurrentData());
  EXPECT_EQ(QualitySettings::vSyncCount, 1) << "saving applies";

  // Has no resolution set, and the equality below shows that applying it does not fill one in.
  Data replaced;
  replaced.gameplayData.currentLanguage = "Chinese";
  replaced.videoData.antiAliasing = 0;
  replaced.audioData.volumeMaster = 0;
  store->SetCurrentData(replaced);
  EXPECT_EQ(store->CurrentData(), replaced);
  EXPECT_EQ(Localization::CurrentLanguage(), "Chinese") << "a replaced record applies at once";
  EXPECT_EQ(QualitySettings::antiAliasing, 0);
  EXPECT_FLOAT_EQ(Db("VolumeMaster"), -80);
}

TEST_F(SettingsStore, VolumesGoThroughTheFalloffCurveToDecibels) {
  // The game's own store, curve and mixer, from its scene (created, not started).
  auto scene = AssetDatabase::Main().LoadScene("scenes/game");
  ASSERT_TRUE(scene) << scene.error();
  SettingsManager* store = SettingsManager::Singleton();
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->audioMixer, mixer_) << "the store drives the mixer the sounds play through";
  // A copy, because the loop below overwrites the store's curve with that of each row.
  const Curve falloff = store->audioFalloffCurve;
  struct Row {
    const char* curve;
    Curve c;
    float value;
  };
  // The last row leaves the range: the line from -1 to 2 gives 1.7 at 0.9, which must be clamped
  // to 1 and so to 0 dB, not +56.
  const Row rows[] = {{"identity", Curve::Linear(0, 0, 1, 1), 1},  {"identity", Curve::Linear(0, 0, 1, 1), 0},
                      {"identity", Curve::Linear(0, 0, 1, 1), 0.5f}, {"game", falloff, 1},
                      {"game", falloff, 0},                         {"game", falloff, 0.5f},
                      {"game", falloff, 0.1f},                      {"overshooting", Curve::Linear(0, -1, 1, 2), 0.9f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.curve) + " at " + std::to_string(r.value));
    store->audioFalloffCurve = r.c;
    // All five volumes get the same value, so one expected level holds for all seven parameters,
    // whichever volume drives them.
    store->currentData.audioData = {r.value, r.value, r.value, r.value, r.value};
    store->ApplySettings();
    // The curve's value spans 80 dB: 0 gives -80, 0.5 gives -40, 1 gives 0.
    const float expected = -80.0f + 80.0f * std::clamp(r.c.Evaluate(r.value), 0.0f, 1.0f);
    for (const char* p : kParameters) EXPECT_NEAR(Db(p), expected, 1e-4f) << p;
  }
  store->audioFalloffCurve = Curve::Linear(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(store->VolumeToDecibels(1), 0);
  EXPECT_FLOAT_EQ(store->VolumeToDecibels(0), -80);
  // Just the second volume is silent, so the parameters that fall to -80 show what it drives:
  // buildings and ambience, but not coins.
  store->currentData.audioData = {1, 0, 1, 1, 1};
  store->ApplySettings();
  EXPECT_FLOAT_EQ(Db("VolumeMaster"), 0);
  EXPECT_FLOAT_EQ(Db("VolumeBuildings"), -80) << "world drives both world groups";
  EXPECT_FLOAT_EQ(Db("VolumeIslandAmbient"), -80);
  EXPECT_FLOAT_EQ(Db("VolumeCoins"), 0);
  // Half way sounds like half loudness on the game's curve, not -40 dB; the ends stay exact.
  EXPECT_GT(Lerp(-80.0f, 0.0f, falloff.Evaluate(0.5f)), -10.0f);
  // With the check above, this holds the curve at 0.5 between 0.875 and 0.9625, since -80 + 80 *
  // 0.875 = -10 and -80 + 80 * 0.9625 = -3.
  EXPECT_LT(Lerp(-80.0f, 0.0f, falloff.Evaluate(0.5f)), -3.0f);
  EXPECT_FLOAT_EQ(falloff.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(falloff.Evaluate(1), 1);
  // The curve must not fall anywhere, or moving a slider up could make the sound quieter; 1e-6
  // allows for rounding.
  for (float v = 0; v < 1; v += 0.01f) EXPECT_LE(falloff.Evaluate(v), falloff.Evaluate(v + 0.01f) + 1e-6f) << v;
}

TEST_F(SettingsStore, WithoutAFileTheFirstStartLeavesThePlatformAlone) {
  const ShadowResolution shadows = QualitySettings::shadowResolution;
  // From here to the mixer call the platform gets values of the test's own, so that a store
  // applying its record at the start would be noticed.
  QualitySettings::antiAliasing = 8;
  Screen::SetResolution(1024, 768, false);
  mixer_->SetFloat("VolumeMusic", -12);
  LogCapture log;
  SettingsManager* store = MakeStore();
  EXPECT_EQ(store->CurrentData(), Data{});
  EXPECT_EQ(Screen::width(), 1024);
  EXPECT_EQ(QualitySettings::antiAliasing, 8);
  EXPECT_EQ(QualitySettings::shadowResolution, shadows);
  EXPECT_FLOAT_EQ(Db("VolumeMusic"), -12) << "the mixer keeps what it had";
  // A missing file is the normal first start, not a fault, so nothing is logged.
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
  EXPECT_FALSE(fs::exists(File()));
  ASSERT_TRUE(store->Save());
  EXPECT_TRUE(fs::exists(File())) << "closing the settings writes even unchanged defaults";
}

TEST_F(SettingsStore, AnUnreadableFileGivesTheDefaultsAWarningAndIsKeptAside) {
  Data good;
  good.videoData.antiAliasing = 8;
  std::vector<uint8_t> cut = EncodeSettingsData(good);
  cut.resize(cut.size() / 2);
  std::vector<uint8_t> flipped = EncodeSettingsData(good);
  // XOR with a value other than zero changes every byte it touches. The first 20 bytes stay
  // intact, so the damage lies further in.
  for (size_t i = 20; i < flipped.size(); i += 7) flipped[i] ^= 0x5A;
  const std::pair<const char*, std::vector<uint8_t>> files[] = {
      {"empty", {}},
      {"cut short", cut},
      {"bytes flipped", flipped},
      {"text", {'{', '"', 'a', '"', ':', '1', '}'}},
      {"a statistics record", EncodeStats(Stats{})}};
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    // Drops the store of the row before. With both files removed as well, a ".damaged" file found
    // below can only come from this row.
    Engine::Reset();
    fs::remove(File());
    // += appends to the file name itself, where /= would add a path component.
    fs::remove(fs::path(File()) += ".damaged");
    WriteBytes(File(), bytes);
    QualitySettings::antiAliasing = 0;
    LogCapture log;
    SettingsManager* store = MakeStore();
    EXPECT_EQ(store->CurrentData(), Data{});
    EXPECT_TRUE(log.Contains("Invalide settings file, could not be deserialized.")) << "a warning names the fault";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(QualitySettings::antiAliasing, 0) << "the defaults are not applied";
    ASSERT_TRUE(fs::exists(fs::path(File()) += ".damaged"));
    EXPECT_EQ(ReadBytes(fs::path(File()) += ".damaged"), bytes) << "kept aside as it was";
    ASSERT_TRUE(store->Save());
    auto back = DecodeSettingsData(ReadBytes(File()));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, Data{});
    EXPECT_EQ(ReadBytes(fs::path(File()) += ".damaged"), bytes) << "the new file did not replace the old one";
  }
}

TEST_F(SettingsStore, AStoredModeTheDisplayLacksFallsBackToAListedRateOrTheBestDefault) {
  // The headless display lists common sizes at 60 Hz, the current size among them.
  struct Row {
    const char* what;
    Res stored;
    Res applied;
  };
  // Height first again: the third row stores 1111 x 777 and falls back to the current 1280 x 720.
  const Row rows[] = {{"offered", {768, 1024, 60}, {768, 1024, 60}},
                      {"75 Hz: the same size at 60", {768, 1024, 75}, {768, 1024, 60}},
                      {"a size not offered: the current mode", {777, 1111, 60}, {720, 1280, 60}},
                      {"below 800 x 600: not offered", {480, 640, 60}, {720, 1280, 60}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Engine::Reset();
    // Needed in every row: the first ones switch the screen to 1024 x 768, which would otherwise
    // be the current mode that the later rows fall back to.
    InputInjector::SetScreenSize(1280, 720);
    Data d;
    d.videoData.resolution = r.stored;
    WriteBytes(File(), EncodeSettingsData(d));
    SettingsManager* store = MakeStore();
    ASSERT_TRUE(store->currentData.videoData.resolution);
    // The fallback is written into the record too, so the next save stores the mode in use.
    EXPECT_EQ(*store->currentData.videoData.resolution, r.applied);
    EXPECT_EQ(Screen::width(), r.applied.width);
    EXPECT_EQ(Screen::height(), r.applied.height);
  }
}

TEST_F(SettingsStore, ApplyingAgainAsksTheWindowForANewModeOnly) {
  // The window as the windowed driver has it: requests change its size and mode.
  std::vector<Resolution> requests;
  // Reports the new size and mode back as a window would. Without that, the screen would never
  // match the record and every apply would ask again.
  detail::ScreenBackend::SetRequestHandler([&](int w, int h, bool fs, int hz) {
    // Resolution takes the width first, unlike the stored record with its height first.
    requests.push_back({w, h, hz});
    detail::ScreenBackend::SetSize(w, h);
    detail::ScreenBackend::SetFullScreenState(fs);
  });
  detail::ScreenBackend::SetDisplay({{1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 120}}, {1920, 1080, 60});
  SettingsManager* store = MakeStore();
  store->currentData.videoData.resolution = Res{1080, 1920, 60};
  // The first call moves the window from 1280 x 720; the other four find it as wanted and send
  // nothing.
  for (int i = 0; i < 5; ++i) store->ApplySettings();  // a slider dragged
  EXPECT_EQ(requests, (std::vector<Resolution>{{1920, 1080, 60}}));
  store->currentData.videoData.resolution = Res{1080, 1920, 120};
  store->ApplySettings();
  // The list does not hold the flag, so this change shows as a second 1920 x 1080 at 120 Hz. The
  // apply after it adds nothing.
  store->currentData.videoData.fullScreen = true;
  store->ApplySettings();
  store->ApplySettings();
  EXPECT_EQ(requests, (std::vector<Resolution>{{1920, 1080, 60}, {1920, 1080, 120}, {1920, 1080, 120}}))
      << "a new rate and a new full-screen flag are asked for";
  detail::ScreenBackend::SetSize(800, 600);  // the player resized the window
  store->ApplySettings();
  // The record did not change, but the window no longer matches it, which is enough for a fourth
  // request.
  EXPECT_EQ(requests.size(), 4u);
  // The handler refers to the local list and the backend outlives the test, so it must be removed
  // before the list goes away.
  detail::ScreenBackend::SetRequestHandler(nullptr);
}

TEST_F(SettingsStore, ShadowValuesOutsideTheFourLevelsChangeNothing) {
  SettingsManager* store = MakeStore();
  for (int level : {0, 1, 2, 3}) {
    store->currentData.videoData.shadowResolution = level;
    store->ApplySettings();
    EXPECT_EQ(static_cast<int>(QualitySettings::shadowResolution), level);
  }
  // The loop above ended on level 3, so Medium is a fresh mark that an out-of-range value must
  // leave standing. -1 and 4 lie right beside the range.
  QualitySettings::shadowResolution = ShadowResolution::Medium;
  for (int level : {7, -1, 4}) {
    store->currentData.videoData.shadowResolution = level;
    store->ApplySettings();
    EXPECT_EQ(QualitySettings::shadowResolution, ShadowResolution::Medium) << level;
  }
}

TEST_F(SettingsStore, AStoredLanguageTheGameLacksBecomesTheCurrentOne) {
  Data d;
  d.gameplayData.currentLanguage = "Klingon";
  WriteBytes(File(), EncodeSettingsData(d));
  // Set before the store starts, so that there is a known current language to fall back to.
  Localization::SetCurrentLanguage("Chinese");
  SettingsManager* store = MakeStore();
  ASSERT_TRUE(store->currentData.gameplayData.currentLanguage);
  EXPECT_EQ(*store->currentData.gameplayData.currentLanguage, Localization::CurrentLanguage());
}

TEST_F(SettingsStore, TheNewestStoreWins) {
  SettingsManager* first = MakeStore();
  // The Ref turns false once its object is destroyed, which the plain pointer could not tell. Do
  // not use `first` after the second store has started.
  const Ref<GameObject> firstObject = first->gameObject();
  SettingsManager* second = MakeStore();
  // One more frame, so that the removal of the older store's object has taken effect before the
  // checks.
  Step();
  EXPECT_EQ(SettingsManager::Singleton(), second);
  EXPECT_FALSE(firstObject);
}

}  // namespace
}  // namespace pel::test
