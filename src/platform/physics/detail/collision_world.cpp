// Collider registration and the sync that keeps the broad phase matching the scene.
#include "platform/physics/detail/collision_world.h"

#include <algorithm>
#include <chrono>

#include "platform/core/engine.h"
#include "platform/core/frame_stats.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"

namespace pel::detail {

PEL_RESET_HOOK(collision_world) { CollisionWorld::Get().Clear(); }

CollisionWorld& CollisionWorld::Get() {
  // Never destroyed: colliders torn down during exit may still unregister.
  static CollisionWorld* world = new CollisionWorld;
  return *world;
}

void CollisionWorld::Add(Collider* c) {
  if (c->proxy_ >= 0) return;
  c->Refresh();
  c->proxy_ = tree_.Insert(c->TreeBox(), c);
  c->slot_ = colliders_.size();
  colliders_.push_back(c);
  if (dynamic_cast<MeshCollider*>(c)) refreshing_.push_back(c);
  c->transform()->AddChangeWatch(TransformWatcher::Physics);
}

void CollisionWorld::Remove(Collider* c, bool unwatch) {
  if (c->proxy_ < 0) return;
  tree_.Remove(c->proxy_);
  c->proxy_ = -1;
  Collider* last = colliders_.back();
  colliders_[c->slot_] = last;
  last->slot_ = c->slot_;
  colliders_.pop_back();
  std::erase(refreshing_, c);
#ifdef PELVORIN_VALIDATE
  std::erase(touched_, c);
#endif
  if (c->dirtyQueued_) {
    std::erase(dirty_, c);
    c->dirtyQueued_ = false;
  }
  if (unwatch) c->transform()->RemoveChangeWatch(TransformWatcher::Physics);
}

void CollisionWorld::MarkDirty(Collider* c) {
  if (c->proxy_ < 0 || c->dirtyQueued_) return;
  c->dirtyQueued_ = true;
  dirty_.push_back(c);
}

void CollisionWorld::Update(Collider* c) {
  tree_.Move(c->proxy_, c->TreeBox());
#ifdef PELVORIN_VALIDATE
  touched_.push_back(c);
#endif
}

void CollisionWorld::Sync() {
  // Only what changed since the last query is visited: moved transforms, colliders that reported
  // a shape change, and mesh colliders when some mesh was edited. A still scene costs nothing.
  auto start = std::chrono::steady_clock::now();
  for (const Ref<Transform>& t : Transform::TakeChangedTransforms(TransformWatcher::Physics)) {
    if (!t) continue;
    for (const auto& comp : t->gameObject()->components()) {
      auto* c = dynamic_cast<Collider*>(comp.get());
      if (c && c->proxy_ >= 0) Update(c);
    }
  }
  for (Collider* c : dirty_) {
    c->dirtyQueued_ = false;
    c->Refresh();
    Update(c);
  }
  dirty_.clear();
  if (uint64_t edits = Mesh::editCount(); edits != meshEdits_) {
    meshEdits_ = edits;
    for (Collider* c : refreshing_)
      if (c->Refresh()) Update(c);
  }
#ifdef PELVORIN_VALIDATE
  if (!touched_.empty()) {
    // The moved leaves every time; the whole tree now and then (that walk is as long as the scene).
    std::string problem = ++validations_ % 64 == 0 ? tree_.Validate() : std::string();
    for (Collider* c : touched_)
      if (problem.empty() && c->proxy_ >= 0 && !tree_.FatBox(c->proxy_).Contains(c->TreeBox()))
        problem = "a leaf no longer holds its collider";
    touched_.clear();
    if (!problem.empty()) Log::Error("[physics] collision tree: " + problem);
  }
#endif
  FrameStats::Current().collisionSyncMs +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void CollisionWorld::Clear() {
  for (Collider* c : colliders_) {
    c->proxy_ = -1;
    c->dirtyQueued_ = false;
  }
  colliders_.clear();
  refreshing_.clear();
  dirty_.clear();
#ifdef PELVORIN_VALIDATE
  touched_.clear();
#endif
  tree_.Clear();
}

}  // namespace pel::detail
