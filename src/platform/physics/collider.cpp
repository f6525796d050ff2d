// Collider registration with the collision world through the component lifecycle.
#include "platform/physics/collider.h"

#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "platform/physics/detail/collision_world.h"

namespace pel {

Collider::~Collider() {
  // Normally gone already through OnDisable; a collider never left dangling in the tree.
  if (proxy_ >= 0) detail::CollisionWorld::Get().Remove(this, false);
}

void Collider::OnEnable() { detail::CollisionWorld::Get().Add(this); }
void Collider::OnDisable() { detail::CollisionWorld::Get().Remove(this); }
void Collider::ShapeChanged() { detail::CollisionWorld::Get().MarkDirty(this); }

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::Collider) {}
