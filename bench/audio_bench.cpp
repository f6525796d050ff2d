// Audio cost: mixing 32 voices in real time (as a share of one core), the game scene's busy second, and
// rendering the shipped recipes (synthesized, and read back from the cache folder).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/content/asset_database.h"
#include "platform/core/core.h"
#include "platform/storage/storage.h"

namespace {

// A chord of synthesized tones, mono and stereo, at several clip rates.
pel::AudioClipPtr MakeClip(int i) {
  pel::SynthRecipe r;
  r.duration = 2;
  r.stereo = i % 2 == 1;
  r.sampleRate = i % 3 == 0 ? 22050 : 44100;
  pel::SynthLayer l;
  l.wave = static_cast<pel::SynthWave>(i % 4);
  l.frequency = 110.0f * (1 + i % 7);
  r.layers.push_back(l);
  return pel::AudioClip::FromRecipe("tone" + std::to_string(i), r);
}

// 32 voices: 16 looping clips and 16 one-shots, with varied pitch, pan and mixer groups. The
// counter cpu_pct is the CPU time of the mix per second of sound, in percent of one core.
void BM_Mix32Voices(benchmark::State& state) {
  pel::Engine::Reset();
  pel::GameObject::Create("ears")->AddComponent<pel::AudioListener>();
  auto mixer = pel::AssetDatabase::Main().Load<pel::AudioMixer>("audio/mixer");
  const char* groups[] = {"Music", "Coins", "UI", "Feedback", "Buildings", "IslandAmbient"};
  std::vector<pel::AudioClipPtr> clips;
  for (int i = 0; i < 16; ++i) clips.push_back(MakeClip(i));
  std::vector<pel::AudioSource*> sources;
  for (int i = 0; i < 16; ++i) {
    auto* s = pel::GameObject::Create("src")->AddComponent<pel::AudioSource>();
    s->clip = clips[i];
    s->loop = true;
    s->pitch = 0.9f + 0.013f * i;
    s->panStereo = (i % 5 - 2) * 0.3f;
    s->volume = 0.05f;
    if (mixer) s->outputAudioMixerGroup = {mixer.value(), groups[i % 6]};
    s->Play();
    sources.push_back(s);
  }
  const int frames = 1024;
  std::vector<float> out(frames * 2);
  for (auto _ : state) {
    // Keep one one-shot sounding on each source.
    for (size_t i = 0; i < sources.size(); ++i)
      if (sources[i]->oneShotCount() == 0) sources[i]->PlayOneShot(clips[(i + 5) % clips.size()], 0.5f);
    std::fill(out.begin(), out.end(), 0.0f);
    pel::AudioEngine::Mix(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
  }
  if (pel::AudioEngine::voiceCount() != 32) state.SkipWithError("not 32 voices");
  const double secondsPerIteration = static_cast<double>(frames) / pel::AudioEngine::kOutputRate;
  state.counters["cpu_pct"] = benchmark::Counter(secondsPerIteration / 100,
                                                 benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  pel::Engine::Reset();
}
BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMicrosecond);

std::vector<pel::SynthRecipe> ShippedRecipes() {
  std::vector<pel::SynthRecipe> recipes;
  pel::AssetDatabase db(pel::Storage::ContentRoot().string());
  for (const auto& e : std::filesystem::directory_iterator(pel::Storage::ContentRoot() / "audio"))
    if (auto c = db.Load<pel::AudioClip>("audio/" + e.path().filename().string())) recipes.push_back(c.value()->synth);
  return recipes;
}

// Synthesizing every shipped recipe (what the first start costs, before anything is cached).
void BM_RenderShippedRecipes(benchmark::State& state) {
  const std::vector<pel::SynthRecipe> recipes = ShippedRecipes();
  if (recipes.empty()) state.SkipWithError("no recipes");
  pel::AudioClip::SetRenderCacheFolder({});
  for (auto _ : state) {
    pel::AudioClip::ClearRenderCache();
    for (const auto& r : recipes) benchmark::DoNotOptimize(pel::AudioClip::FromRecipe("r", r));
  }
  state.counters["recipes"] = static_cast<double>(recipes.size());
}
BENCHMARK(BM_RenderShippedRecipes)->Unit(benchmark::kMillisecond);

// Every later start: the rendered sounds are read back from the cache folder.
void BM_LoadShippedRecipesFromCacheFolder(benchmark::State& state) {
  const std::vector<pel::SynthRecipe> recipes = ShippedRecipes();
  const auto folder = std::filesystem::temp_directory_path() / "pelvorin-bench-sound-cache";
  std::filesystem::remove_all(folder);
  pel::AudioClip::SetRenderCacheFolder(folder);
  pel::AudioClip::ClearRenderCache();
  for (const auto& r : recipes) benchmark::DoNotOptimize(pel::AudioClip::FromRecipe("r", r));  // fills the folder
  for (auto _ : state) {
    pel::AudioClip::ClearRenderCache();
    for (const auto& r : recipes) benchmark::DoNotOptimize(pel::AudioClip::FromRecipe("r", r));
  }
  pel::AudioClip::SetRenderCacheFolder({});
  pel::AudioClip::ClearRenderCache();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadShippedRecipesFromCacheFolder)->Unit(benchmark::kMillisecond);

// A busy second of play on the game scene's own sources: the music, the ambiences, rain, both
// coin loops and all ten bed loops sounding, and one-shots (placements, clicks, plops) kept going
// so 32 voices play; cpu_pct is the CPU time of the mix per second of sound, in percent of one core.
void BM_GameSceneBusySecond(benchmark::State& state) {
  pel::Engine::Reset();
  auto roots = pel::AssetDatabase::Main().LoadScene("scenes/game");
  if (!roots) {
    state.SkipWithError(roots.error().c_str());
    return;
  }
  pel::Engine::Step(3);
  std::vector<pel::AudioSource*> loops, players;
  for (pel::AudioSource* s : pel::AudioSource::allSources()) {
    if (s->loop && s->clip) {
      if (!s->isPlaying()) s->Play();
      if (s->volume == 0) s->volume = 0.3f;
      loops.push_back(s);
    } else {
      players.push_back(s);
    }
  }
  std::vector<pel::AudioClipPtr> shots;
  for (const char* name : {"place_village", "place_wood", "place_stone", "soft_click", "positive_plop", "button_spawn"})
    if (auto c = pel::AssetDatabase::Main().Load<pel::AudioClip>(std::string("audio/") + name)) shots.push_back(c.value());
  if (players.empty() || shots.empty()) {
    state.SkipWithError("no one-shot players");
    return;
  }
  const int frames = 1024;
  std::vector<float> out(frames * 2);
  size_t next = 0;
  for (auto _ : state) {
    while (pel::AudioEngine::voiceCount() < 32) {
      pel::AudioSource* p = players[next % players.size()];
      p->pitch = 0.95f + 0.01f * static_cast<float>(next % 10);
      p->PlayOneShot(shots[next % shots.size()], 0.5f);
      ++next;
    }
    std::fill(out.begin(), out.end(), 0.0f);
    pel::AudioEngine::Mix(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["loops"] = static_cast<double>(loops.size());
  const double secondsPerIteration = static_cast<double>(frames) / pel::AudioEngine::kOutputRate;
  state.counters["cpu_pct"] = benchmark::Counter(secondsPerIteration / 100,
                                                 benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  pel::Engine::Reset();
}
BENCHMARK(BM_GameSceneBusySecond)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
