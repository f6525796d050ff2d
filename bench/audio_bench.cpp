// Audio cost: mixing 32 playing voices in real time (as a share of one core), and rendering recipes.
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

// Rendering every shipped recipe once (what loading the game's sounds costs).
void BM_RenderShippedRecipes(benchmark::State& state) {
  std::vector<pel::SynthRecipe> recipes;
  {
    pel::AssetDatabase db(pel::Storage::ContentRoot().string());
    for (const auto& e : std::filesystem::directory_iterator(pel::Storage::ContentRoot() / "audio"))
      if (auto c = db.Load<pel::AudioClip>("audio/" + e.path().filename().string())) recipes.push_back(c.value()->synth);
  }
  if (recipes.empty()) state.SkipWithError("no recipes");
  for (auto _ : state)
    for (const auto& r : recipes) benchmark::DoNotOptimize(pel::AudioClip::FromRecipe("r", r));
}
BENCHMARK(BM_RenderShippedRecipes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
