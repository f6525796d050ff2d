// The frame: start, update, routines, late update, render, destructions, time.
#include "platform/core/engine.h"

#include "platform/core/frame_stats.h"
#include "platform/core/stopwatch.h"

#include <algorithm>
#include <vector>

#include "platform/core/assert.h"
#include "platform/core/detail/lifecycle.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace pel {
namespace {
// Runs the world one frame at a time and can wipe it back to its starting state. A frame starts
// queued components, then updates, resumes routines, animates, late-updates and renders;
// destruction, scene loading and freeing follow, and the clock moves last. The phases share the
// runtime's component list, where a removed component leaves a null entry until compaction near
// the end of the frame. Reset hooks, shutdown hooks and validators sit in lists filled through the
// Add functions.
std::vector<std::function<void()>>& Hooks() {
  // Built on first use: PEL_RESET_HOOK registers from static initializers, which may run before
  // the statics of this source.
  static std::vector<std::function<void()>> h;
  return h;
}
// Negative means that no real length was given; zero is a valid length and makes time stand still.
float g_nextRealDelta = -1;
std::vector<std::function<void()>>& ShutdownHooks() {
  static std::vector<std::function<void()>> h;
  return h;
}
std::vector<std::function<std::string()>>& Validators() {
  static std::vector<std::function<std::string()>> v;
  return v;
}

// The scene graph: parents and children agree, roots belong to their scene, the component
// list indices are right, and no component counts as live on an inactive object.
std::string ValidateSceneGraph() {
  detail::Runtime& rt = detail::RT();
  for (Scene* s : {&rt.active, &rt.persistent})
    for (GameObject* root : s->roots()) {
      if (root->transform()->parent()) return "root " + root->name + " has a parent";
      for (GameObject* g : root->Hierarchy()) {
        if (!g->IsAlive()) return "dead object " + g->name + " still in the scene";
        if (g->scene() != s) return "object " + g->name + " is in the wrong scene";
        for (Transform* c : g->transform()->children())
          if (c->parent() != g->transform()) return "child " + c->gameObject()->name + " disowns its parent";
        Transform* p = g->transform()->parent();
        // Recomputed from the parent's cached flag. The walk is pre-order, so the parent has been
        // checked already and the topmost wrong object is the one reported.
        bool active = g->activeSelf() && (!p || p->gameObject()->activeInHierarchy());
        if (active != g->activeInHierarchy()) return "stale activeInHierarchy on " + g->name;
        for (const auto& c : g->components()) {
          if (!c->IsAlive()) return "dead component left in the list of " + g->name;
          if (!g->activeInHierarchy() && c->isActiveAndEnabled())
            return "live component " + std::string(*c->TypeName() ? c->TypeName() : "(unregistered)") +
                   " on inactive object " + g->name;
        }
      }
    }
  // Null entries are holes left by Unregister and are allowed until the next compaction.
  for (size_t i = 0; i < rt.components.size(); ++i)
    if (rt.components[i] && !rt.components[i]->IsAlive()) return "dead component still registered";
  return {};
}
}  // namespace

void Engine::AddValidator(std::function<std::string()> check) { Validators().push_back(std::move(check)); }

std::string Engine::Validate() {
  // The graph goes first, so added validators only run on a graph that has passed.
  if (std::string e = ValidateSceneGraph(); !e.empty()) return e;
  for (auto& v : Validators())
    if (std::string e = v(); !e.empty()) return e;
  return {};
}

void Engine::AddResetHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }
void Engine::AddShutdownHook(std::function<void()> hook) { ShutdownHooks().push_back(std::move(hook)); }

void Engine::Shutdown() {
  Reset();
  for (auto& h : ShutdownHooks()) h();
  // Whatever the hooks destroyed is freed here, not by static destructors.
  detail::Lifecycle::CompactLists();
  detail::Lifecycle::FreeDead();
}
void Engine::SetNextFrameRealDelta(float seconds) { g_nextRealDelta = seconds; }
bool Engine::InFrame() { return detail::RT().inFrame; }
Event<>& Engine::OnBeginFrame() {
  static Event<> e;
  return e;
}
Event<>& Engine::OnAnimate() {
  static Event<> e;
  return e;
}
Event<>& Engine::OnRender() {
  static Event<> e;
  return e;
}
Event<>& Engine::OnEndOfFrame() {
  static Event<> e;
  return e;
}

void Engine::Step() {
  using detail::Lifecycle;
  detail::Runtime& rt = detail::RT();
  rt.inFrame = true;

  OnBeginFrame().Invoke();
  FrameStats& stats = FrameStats::Current();
  // Taken after the begin hooks, one of which clears the counters, so their own time falls in no
  // phase.
  int64_t mark = Stopwatch::SteadyNanoseconds();
  // Milliseconds since the last mark, which moves to now.
  auto lap = [&mark] {
    int64_t now = Stopwatch::SteadyNanoseconds();
    double ms = static_cast<double>(now - mark) * 1e-6;
    mark = now;
    return ms;
  };
  Lifecycle::RunStartPhase();

  // Update and LateUpdate walk by index: components registered meanwhile are appended and
  // skipped until they have started.
  for (size_t i = 0; i < rt.components.size(); ++i) {
    // Fetched by index on each turn, as a callback may grow the vector or null an entry.
    Component* c = rt.components[i];
    if (c && Lifecycle::Started(c) && Lifecycle::Live(c)) Lifecycle::CallUpdate(c);
  }
  stats.updateMs = lap();
  detail::RunRoutinePhase();
  stats.routinesMs = lap();
  OnAnimate().Invoke();
  stats.animateMs = lap();
  for (size_t i = 0; i < rt.components.size(); ++i) {
    Component* c = rt.components[i];
    if (c && Lifecycle::Started(c) && Lifecycle::Live(c)) Lifecycle::CallLateUpdate(c);
  }
  stats.lateUpdateMs = lap();

  OnRender().Invoke();
  stats.renderMs = lap();

  // Comes after rendering, so an object passed to Destroy during Update still exists for
  // LateUpdate and the render hooks.
  Lifecycle::RunDeferredDestroys();
  if (rt.pendingSceneLoad >= 0) {
    int idx = rt.pendingSceneLoad;
    // Cleared before loading, so a scene request made while loading is kept for the end of the
    // next frame.
    rt.pendingSceneLoad = -1;
    SceneManager::LoadSceneNow(idx);
    // Loading may have queued destructions of its own; without this pass they would wait a whole
    // frame.
    Lifecycle::RunDeferredDestroys();
  }
  Lifecycle::CompactLists();
  // Dead objects and components keep their memory until here, so raw pointers held by the phases
  // above stay readable.
  Lifecycle::FreeDead();
  OnEndOfFrame().Invoke();
  FrameStats::Current().endOfFrameMs = lap();
#ifdef PELVORIN_VALIDATE
  if (std::string e = Validate(); !e.empty()) AssertFailed("Engine::Validate()", e, __FILE__, __LINE__);
#endif

  float dt = Time::fixedStep;
  if (g_nextRealDelta >= 0) {
    // A stall of 0.25 s counts as 0.1; with a timeScale of 0.5, deltaTime is then 0.05 and
    // unscaledDeltaTime 0.1.
    dt = std::clamp(g_nextRealDelta, 0.0f, 0.1f);
    g_nextRealDelta = -1;
  }
  Time::unscaledDeltaTime = dt;
  Time::deltaTime = dt * Time::timeScale;
  // Summed in double, with the float copied from it each frame, so float rounding does not pile
  // up.
  Time::timeAsDouble += Time::deltaTime;
  Time::time = static_cast<float>(Time::timeAsDouble);
  Time::unscaledTimeAsDouble += dt;
  Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
  ++Time::frameCount;
  rt.inFrame = false;
}

void Engine::Reset() {
  using detail::Lifecycle;
  detail::Runtime& rt = detail::RT();
  for (auto& st : rt.routines)
    if (st) st->stopped = true;
  rt.routines.clear();
  for (Scene* s : {&rt.active, &rt.persistent}) {
    // Copied because destroying a root erases it from the scene's own list.
    auto roots = s->roots();
    for (GameObject* g : roots) DestroyImmediate(g);
  }
  for (auto& h : Hooks()) h();
  // Copied only after the hooks have run, so templates they created are included.
  auto detached = rt.detachedRoots;
  for (GameObject* g : detached) DestroyImmediate(g);
  // Cleared again because OnDisable, OnDestroy and the hooks may have started routines since the
  // first time.
  rt.routines.clear();
  rt.pendingDestroy.clear();
  rt.pendingStart.clear();
  Lifecycle::CompactLists();
  Lifecycle::FreeDead();
  rt.components.clear();
  rt.inFrame = false;
  g_nextRealDelta = -1;
  Time::timeScale = 1;
  Time::fixedStep = 1.0f / 60.0f;
  Time::deltaTime = Time::fixedStep;
  Time::unscaledDeltaTime = Time::fixedStep;
  Time::time = 0;
  Time::timeAsDouble = 0;
  Time::unscaledTime = 0;
  Time::unscaledTimeAsDouble = 0;
  Time::frameCount = 0;
  for (int k = 0; k < kTransformWatcherKinds; ++k) (void)Transform::TakeChangedTransforms(static_cast<TransformWatcher>(k));
}

}  // namespace pel
