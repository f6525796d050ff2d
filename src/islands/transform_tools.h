// TransformTools: collider shapes in world space.
#pragma once
#include "platform/core/core.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"

class TransformTools {
 public:
  /// Centre in world space, size scaled per axis by the world scale, the world rotation.
  static void BoxColliderToWorldSpace(const pel::BoxCollider* _bc, pel::Vector3& _v3OutPosition,
                                      pel::Vector3& _v3OutScale, pel::Quaternion& _qOutRotation);
  /// Centre in world space; the radius scaled by the world scale's Y.
  static void SphereColliderToWorldSpace(const pel::SphereCollider* _sc, pel::Vector3& _v3OutPosition,
                                         float& _fOutRadius);
};
