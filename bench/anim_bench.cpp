// Frame cost of animators: 100 animators each driving 5 curves on their own objects.
#include <benchmark/benchmark.h>

#include "platform/anim/anim.h"
#include "platform/core/core.h"

namespace {

// Measures what animating a crowd costs. One controller with a looping clip of five curves is
// built and shared by all the rigs Populate creates, each with its own child object to move. The
// two benchmarks differ only in what they repeat: the animate event alone, or a whole engine step
// around it.
std::shared_ptr<pel::AnimatorController> FiveCurveController() {
  auto c = std::make_shared<pel::AnimatorController>();
  pel::AnimationClip clip;
  clip.name = "Bob";
  clip.loop = true;
  clip.length = 2;
  const char* props[] = {"localPosition.x", "localPosition.y", "localPosition.z", "localScale.y", "localEulerAngles.y"};
  for (const char* p : props) {
    pel::AnimationTrack t;
    // Must match the name of the child Populate creates under each rig.
    t.path = "Body";
    t.property = p;
    // The last key sits at 2, the clip's length, with the same value as the first, so the loop
    // closes without a jump.
    t.curve = pel::Curve({{0, 0, 0, 1}, {0.7f, 1, 0, 0}, {1.4f, 0.5f, -1, -1}, {2, 0, 0, 0}});
    clip.curves.push_back(t);
  }
  c->clips.push_back(clip);
  pel::AnimatorLayer layer;
  pel::AnimatorState state;
  state.name = "Bob";
  state.clip = "Bob";
  layer.states.push_back(state);
  c->layers.push_back(layer);
  if (std::string e = c->Resolve(); !e.empty()) std::abort();
  return c;
}

void Populate(int count) {
  auto controller = FiveCurveController();
  for (int i = 0; i < count; ++i) {
    auto* go = pel::GameObject::Create("Rig");
    pel::GameObject::Create("Body", go->transform());
    auto* a = go->AddComponent<pel::Animator>();
    a->controller = controller;
    // With 100 rigs the offsets run from 0 to 0.99; integer division would make them all 0.
    a->Play("Bob", 0, static_cast<float>(i) / static_cast<float>(count));  // spread over the clip
  }
}

// The animate step alone (what the engine runs between the routines and LateUpdate).
void BM_AnimateStep100AnimatorsFiveCurves(benchmark::State& state) {
  pel::Engine::Reset();
  Populate(100);
  // One untimed step keeps first-frame work out of the figure.
  pel::Engine::Step();
  for (auto _ : state) pel::Engine::OnAnimate().Invoke();
  pel::Engine::Reset();
}
BENCHMARK(BM_AnimateStep100AnimatorsFiveCurves)->Unit(benchmark::kMicrosecond);

// A whole headless frame with them.
void BM_Frame100AnimatorsFiveCurves(benchmark::State& state) {
  pel::Engine::Reset();
  Populate(100);
  pel::Engine::Step();
  for (auto _ : state) pel::Engine::Step();
  pel::Engine::Reset();
}
BENCHMARK(BM_Frame100AnimatorsFiveCurves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
