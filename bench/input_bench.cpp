// Per-frame cost of input: committing device events, evaluating every bound action, and the
// input record's fetch with the default bindings.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "feedback/input_manager.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/storage/storage.h"

namespace {

void BM_FrameWithInputRecord(benchmark::State& state) {
  // An empty data folder, so the shipped defaults are what is measured.
  auto dir = std::filesystem::temp_directory_path() / "pelvorin_input_bench";
  std::filesystem::remove_all(dir);
  pel::Storage::SetDataFolder(dir);
  pel::Engine::Reset();
  pel::GameObject::Create("Input")->AddComponent<InputManager>();
  pel::Engine::Step();
  int frame = 0;
  for (auto _ : state) {
    // A player busy with both hands: keys held, the pointer moving, the wheel turning.
    if (frame % 8 == 0) pel::InputInjector::PressKey(pel::KeyCode::W);
    if (frame % 8 == 4) pel::InputInjector::ReleaseKey(pel::KeyCode::W);
    pel::InputInjector::MoveMouse({float(frame % 1280), float(frame % 720)});
    if (frame % 3 == 0) pel::InputInjector::Scroll(1);
    pel::Engine::Step();
    ++frame;
  }
  pel::Engine::Reset();
  pel::Storage::SetDataFolder({});
}
BENCHMARK(BM_FrameWithInputRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
