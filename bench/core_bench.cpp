// Frame cost of the engine core: updates, routines and cached world-pose reads.
#include <benchmark/benchmark.h>

#include "platform/core/core.h"

namespace {

// Times three engine paths apart from each other: Update calls on 10,000 components, 10,000
// routines that each wait a frame and resume, and repeated reads of one world position. Each
// benchmark builds its own scene between two Engine::Reset calls and does its first step or read
// before the timed loop.
class Spinner : public pel::Component {
 public:
  float angle = 0;

 protected:
  void Update() override { angle += pel::Time::deltaTime; }
};

class Waiter : public pel::Component {
 public:
  int resumes = 0;
  pel::Routine Loop() {
    for (;;) {
      co_await pel::Wait::Frame();
      ++resumes;
    }
  }
};

void BM_FrameWith10kUpdatingObjects(benchmark::State& state) {
  pel::Engine::Reset();
  for (int i = 0; i < 10000; ++i) pel::GameObject::Create("o")->AddComponent<Spinner>();
  // The first step after creation stays outside the loop, so whatever it does for new objects is
  // not averaged in.
  pel::Engine::Step();
  for (auto _ : state) pel::Engine::Step();
  pel::Engine::Reset();
}
BENCHMARK(BM_FrameWith10kUpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10kRoutines(benchmark::State& state) {
  pel::Engine::Reset();
  auto* host = pel::GameObject::Create("host")->AddComponent<Waiter>();
  for (int i = 0; i < 10000; ++i) host->StartRoutine(host->Loop());
  pel::Engine::Step();
  for (auto _ : state) pel::Engine::Step();
  // kAvgIterations divides the total by the iteration count; resumes from the untimed step are in
  // that total too.
  state.counters["resumes/frame"] = benchmark::Counter(host->resumes, benchmark::Counter::kAvgIterations);
  pel::Engine::Reset();
}
BENCHMARK(BM_FrameWith10kRoutines)->Unit(benchmark::kMicrosecond);

void BM_WorldPoseReadUnmoved(benchmark::State& state) {
  pel::Engine::Reset();
  pel::Transform* t = nullptr;
  for (int d = 0; d < 8; ++d) t = pel::GameObject::Create("n", t)->transform();
  t->SetLocalPosition({1, 2, 3});
  (void)t->position();
  // Sampled after the move and one read, so the difference counts only recomputes caused by the
  // timed reads.
  uint64_t before = pel::Transform::recomputeCount();
  for (auto _ : state) benchmark::DoNotOptimize(t->position());
  state.counters["recomputes"] = static_cast<double>(pel::Transform::recomputeCount() - before);
  pel::Engine::Reset();
}
BENCHMARK(BM_WorldPoseReadUnmoved);

}  // namespace

BENCHMARK_MAIN();
