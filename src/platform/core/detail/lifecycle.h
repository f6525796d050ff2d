// Engine-internal world state: registration lists, start queue, routines, destruction queue.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace pel::detail {

struct Runtime {
  std::vector<Component*> components;  ///< registration order, null holes
  size_t holes = 0;
  std::vector<Component*> pendingStart;
  std::vector<std::shared_ptr<RoutineState>> routines;  ///< start order
  std::vector<Ref<Object>> pendingDestroy;
  std::vector<std::unique_ptr<GameObject>> deadObjects;
  std::vector<std::unique_ptr<Component>> deadComponents;
  std::vector<GameObject*> detachedRoots;
  Scene active;
  Scene persistent;
  int pendingSceneLoad = -1;
  int64_t routineOrder = 0;
  bool inFrame = false;
  bool routinesDirty = false;
  /// Lifecycle walks of component lists under way: while any runs, DestroyImmediate leaves a
  /// dead component in its list (so no walk skips a sibling) and the sweep removes it after.
  int componentWalks = 0;
  std::vector<Ref<GameObject>> holdingDead;
};

Runtime& RT();

/// Lifecycle operations (friend of Component and GameObject).
struct Lifecycle {
  static void Activate(GameObject* go);    ///< Awake/OnEnable of each component where due
  static void Deactivate(GameObject* go);  ///< OnDisable of each live component, routines stopped
  static void EnableComponent(Component* c);
  static void DisableComponent(Component* c);
  static void Register(Component* c);
  static void Unregister(Component* c);
  static void QueueStart(Component* c);
  static void RunStartPhase();
  static void DestroyObjectNow(GameObject* go);
  static void DestroyComponentNow(Component* c);
  static void StopRoutines(Component* c, bool includeInvokes);
  static void RunDeferredDestroys();
  static void CompactLists();
  static void FreeDead();
  static void SetScene(GameObject* go, Scene* s);
  /// Takes the dead components out of the lists that kept them during walks.
  static void SweepDeadComponents();
  struct WalkGuard {
    WalkGuard() { ++RT().componentWalks; }
    ~WalkGuard() {
      if (--RT().componentWalks == 0) SweepDeadComponents();
    }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;
  };
  static bool Live(const Component* c) { return c->liveEnabled_; }
  static std::vector<std::shared_ptr<RoutineState>>& RoutinesOf(Component* c) { return c->routines_; }
  static bool Started(const Component* c) { return c->started_; }
  static void CallUpdate(Component* c) { c->Update(); }
  static void CallLateUpdate(Component* c) { c->LateUpdate(); }
};

void RunRoutinePhase();

}  // namespace pel::detail
