// Asset drop checks: probes, the moved-away box query and the bounds query.
#include "islands/asset_drop_checks.h"

#include "islands/transform_tools.h"

namespace asset_drop_checks {

// Decides whether an object can stay where it now stands. BObjectFits runs the ground probes
// first, then one overlap test on the box or mesh bounds it finds, and stops at the first failure.
// Null probes are skipped, and an object without probes counts as grounded.
bool BGrounded(const std::vector<GroundedChecker*>& _arGroundedChecker, bool _bUseGroundedChecker,
               pel::LayerMask _lmPlacementSurface) {
  if (!_bUseGroundedChecker) return true;
  for (GroundedChecker* probe : _arGroundedChecker)
    if (probe && !probe->BCheckGrounded(_lmPlacementSurface)) return false;
  return true;
}

bool BOverlappingWithForbidden(pel::BoxCollider* _bc, pel::LayerMask _lmForbiddenOverlaps) {
  if (!_bc) return false;
  pel::Vector3 pos, size;
  pel::Quaternion rot;
  // Has to be read before the object is moved, or the query would run at the faraway spot.
  TransformTools::BoxColliderToWorldSpace(_bc, pos, size, rot);
  // Out of the query's way, so the object never finds itself.
  pel::Transform* t = _bc->transform();
  const pel::Vector3 home = t->position();
  t->SetPosition(pel::Vector3(1000000, 1000000, 1000000));
  // Kept between calls so its storage is reused; only the returned count matters here.
  static thread_local std::vector<pel::Ref<pel::Collider>> hits;
  const int n = pel::Physics::OverlapBox(pos, size * 0.5f, rot, hits, _lmForbiddenOverlaps);
  t->SetPosition(home);
  return n > 0;
}

bool BOverlappingWithForbidden(const pel::Bounds& _bounds, pel::LayerMask _lmForbiddenOverlaps) {
  static thread_local std::vector<pel::Ref<pel::Collider>> hits;
  // Bounds are aligned to the world axes, hence the identity rotation, and extents are already
  // half sizes, unlike the box size halved above.
  return pel::Physics::OverlapBox(_bounds.center, _bounds.extents, pel::IdentityRotation(), hits,
                                  _lmForbiddenOverlaps) > 0;
}

pel::BoxCollider* BoxOf(pel::GameObject* _go) {
  if (pel::BoxCollider* bc = _go->GetComponent<pel::BoxCollider>()) return bc;
  return _go->GetComponentInChildren<pel::BoxCollider>();
}

bool BObjectFits(pel::GameObject* _go, bool _bUseGroundedChecker, pel::LayerMask _lmPlacementSurface,
                 pel::LayerMask _lmForbiddenOverlaps) {
  if (!BGrounded(_go->GetComponentsInChildren<GroundedChecker>(), _bUseGroundedChecker, _lmPlacementSurface))
    return false;
  if (pel::BoxCollider* bc = BoxOf(_go)) return !BOverlappingWithForbidden(bc, _lmForbiddenOverlaps);
  if (pel::MeshCollider* mc = _go->GetComponent<pel::MeshCollider>())
    return !BOverlappingWithForbidden(mc->bounds(), _lmForbiddenOverlaps);
  // With neither collider there is nothing to overlap, so the object fits.
  return true;
}

}  // namespace asset_drop_checks
