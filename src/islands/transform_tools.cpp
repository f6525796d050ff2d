// TransformTools: box and sphere colliders taken to world space.
#include "islands/transform_tools.h"

// Takes a collider's local shape to world space through its own transform: the centre as a point,
// the extent by the world scale.
void TransformTools::BoxColliderToWorldSpace(const pel::BoxCollider* _bc, pel::Vector3& _v3OutPosition,
                                             pel::Vector3& _v3OutScale, pel::Quaternion& _qOutRotation) {
  const pel::Transform* t = _bc->transform();
  _v3OutPosition = t->TransformPoint(_bc->center());
  _v3OutScale = _bc->size() * t->lossyScale();
  _qOutRotation = t->rotation();
}

void TransformTools::SphereColliderToWorldSpace(const pel::SphereCollider* _sc, pel::Vector3& _v3OutPosition,
                                                float& _fOutRadius) {
  const pel::Transform* t = _sc->transform();
  _v3OutPosition = t->TransformPoint(_sc->center());
  // A radius of 0.5 under a world scale of (2, 3, 2) gives 1.5; X and Z play no part.
  _fOutRadius = _sc->radius() * t->lossyScale().y;
}
