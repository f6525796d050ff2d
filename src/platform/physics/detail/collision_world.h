// The registered colliders and the broad-phase tree, brought up to date before every query.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/detail/aabb_tree.h"

namespace pel {
class Collider;
}

namespace pel::detail {

class CollisionWorld {
 public:
  static CollisionWorld& Get();

  void Add(Collider* c);
  /// unwatch: also drop the transform watch (not when the object is being torn down).
  void Remove(Collider* c, bool unwatch = true);
  /// The collider's shape changed; its leaf is refreshed at the next sync.
  void MarkDirty(Collider* c);
  /// Applies moves (watched transforms), shape edits and mesh rebuilds to the tree, visiting only
  /// the colliders concerned; its time adds to FrameStats::collisionSyncMs.
  void Sync();
  void Clear();

  /// Registered colliders in no particular order.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const AabbTree& tree() const { return tree_; }

 private:
  void Update(Collider* c);
  AabbTree tree_;
  std::vector<Collider*> colliders_;
  std::vector<Collider*> refreshing_;  ///< colliders whose shape can go stale by itself (meshes)
  std::vector<Collider*> dirty_;
  uint64_t meshEdits_ = 0;  ///< Mesh::editCount() when the mesh colliders were last checked
#ifdef PELVORIN_VALIDATE
  std::vector<Collider*> touched_;  ///< leaves moved by the current sync, checked at its end
  uint64_t validations_ = 0;
#endif
};

}  // namespace pel::detail
