// The frame loop and the world reset. One frame = begin hooks, start, update, routines, late update,
// render, deferred destructions, time advance.
#pragma once
#include <functional>
#include <string>

#include "platform/core/event.h"

namespace pel {

class Engine {
 public:
  /// Runs one frame. Headless runs advance time by Time::fixedStep.
  static void Step();
  static void Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  /// Destroys every scene object and template, runs the reset hooks and zeroes time.
  static void Reset();
  static void AddResetHook(std::function<void()> hook);
  /// Ends the world before the process exits, in a fixed order while the object registry is
  /// still alive: every scene object and template is destroyed (Reset), then the shutdown hooks
  /// run (modules drop what they own, such as the main asset database). The drivers and main()
  /// call it; static destruction afterwards finds nothing left to destroy. The engine can be
  /// used again after it.
  static void Shutdown();
  static void AddShutdownHook(std::function<void()> hook);
  /// Windowed drivers set the real length of the next frame (clamped to 0.1 s); headless leaves it unset.
  static void SetNextFrameRealDelta(float seconds);
  /// True while a frame is running.
  static bool InFrame();
  /// Called first in every frame, before the start phase (input commits its queued events here).
  static Event<>& OnBeginFrame();
  /// Called after the routines and before LateUpdate: animators and particle systems advance
  /// here (Time::deltaTime and Time::unscaledDeltaTime hold this frame's steps).
  static Event<>& OnAnimate();
  /// Called in the render phase of every frame (windowed drivers hook drawing here).
  static Event<>& OnRender();
  /// Called once the deferred destructions of a frame are done.
  static Event<>& OnEndOfFrame();
  /// Invariant checks run at the end of every frame in PELVORIN_VALIDATE builds; each returns
  /// an empty string when all is well, else what is broken.
  static void AddValidator(std::function<std::string()> check);
  /// Runs every validator now; returns the first problem found (empty when none).
  static std::string Validate();
};

namespace detail {
struct ResetHookRegistrar {
  explicit ResetHookRegistrar(void (*fn)()) { Engine::AddResetHook(fn); }
};
}  // namespace detail

}  // namespace pel

/// Defines a function run by Engine::Reset (statics back to their start values).
#define PEL_RESET_HOOK(name)                                                            \
  static void pel_reset_hook_##name();                                                  \
  static ::pel::detail::ResetHookRegistrar pel_reset_registrar_##name(&pel_reset_hook_##name); \
  static void pel_reset_hook_##name()
