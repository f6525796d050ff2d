// The settings: reading and applying the settings file at start, writing it when the menu
// closes, and the frame after a language change with the settings menu open on the game scene
// (every label looked up again and laid out, the draw list built).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "persistence/game_files.h"
#include "persistence/settings_manager.h"
#include "platform/content/asset_database.h"
#include "platform/core/core.h"
#include "platform/i18n/localization.h"
#include "platform/input/input.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_renderer.h"
#include "ui/ui_canvas_manager.h"

namespace {

namespace fs = std::filesystem;

// Times loading the settings, saving them, and a whole frame after a language switch, with all
// files in a temporary folder. The process id in the folder's name keeps parallel runs apart. Each
// benchmark calls BenchFolder first, because storage must point there before a SettingsManager is
// created or a scene loaded; otherwise reads and writes would go to the folder set before. The
// folder setting also has to outlive the engine reset that follows.
fs::path BenchFolder() {
  const fs::path dir = fs::temp_directory_path() / ("pelvorin-settings-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  pel::Storage::SetDataFolder(dir);
  return dir;
}

SettingsManager* MakeStore() {
  pel::Engine::Reset();
  SettingsManager* store = pel::GameObject::Create("Settings Store")->AddComponent<SettingsManager>();
  auto mixer = pel::AssetDatabase::Main().Load<pel::AudioMixer>("audio/mixer");
  // The mixer is optional here: if it does not load, the store is still returned, with its
  // audioMixer left as it was.
  if (mixer) store->audioMixer = *mixer;
  return store;
}

void BM_SettingsLoadAndApply(benchmark::State& state) {
  const fs::path dir = BenchFolder();
  SettingsManager* store = MakeStore();
  SettingsManager::SettingsData d;
  d.gameplayData.currentLanguage = "German";
  d.videoData.resolution = SettingsManager::SettingsData::VideoData::SerializableResolution{720, 1280, 60};
  d.audioData.volumeMusic = 0.4f;
  store->currentData = d;
  // Written once so that Load has a file to read; every iteration then reads the same content.
  store->Save();
  for (auto _ : state) benchmark::DoNotOptimize(store->Load());
  // Objects are torn down while the data folder still exists, and the folder is deleted
  // afterwards.
  pel::Engine::Reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_SettingsLoadAndApply)->Unit(benchmark::kMicrosecond);

void BM_SettingsSave(benchmark::State& state) {
  const fs::path dir = BenchFolder();
  SettingsManager* store = MakeStore();
  for (auto _ : state) benchmark::DoNotOptimize(store->Save());
  pel::Engine::Reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_SettingsSave)->Unit(benchmark::kMicrosecond);

// Makes no store of its own: after the scene has loaded, the loop reaches the settings through
// SettingsManager::Singleton().
void BM_LanguageChangeWithTheSettingsOpen(benchmark::State& state) {
  const fs::path dir = BenchFolder();
  pel::Engine::Reset();
  pel::InputInjector::SetScreenSize(1280, 720);
  if (!pel::AssetDatabase::Main().LoadScene("scenes/game")) {
    state.SkipWithError("the game scene does not load");
    return;
  }
  pel::Engine::Step(60);
  UiCanvasManager::singleton->ToSettings();
  pel::Engine::Step(30);
  const char* languages[] = {"German", "Chinese", "English"};
  // Every language's glyphs once, so the loop times the look-up and layout, not glyph building.
  for (const char* l : languages) {
    pel::Localization::SetCurrentLanguage(l);
    pel::Engine::Step(5);
  }
  pel::UiDrawList list;
  std::vector<double> us;
  int i = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    // The warm-up ends on English and the loop starts with German, so every iteration, the first
    // included, is a real change of language.
    SettingsManager::Singleton()->currentData.gameplayData.currentLanguage = languages[i++ % 3];
    SettingsManager::Singleton()->ApplySettings();
    pel::Engine::Step();
    // The list is reused, so it is emptied to hold one frame's drawing only.
    list.Clear();
    pel::UIRenderer::Draw(list);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    benchmark::DoNotOptimize(list);
  }
  // Only the middle element needs to be in its sorted place, so a full sort is avoided. An even
  // count takes the upper middle.
  std::nth_element(us.begin(), us.begin() + static_cast<long>(us.size() / 2), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  pel::Engine::Reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_LanguageChangeWithTheSettingsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
