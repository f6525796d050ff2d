// Asset drop checks: the ground and forbidden-overlap tests both drop operations share.
#pragma once
#include <vector>

#include "buildings/grounded_checker.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace asset_drop_checks {

/// Rays for drops start this far above the container: high above any island, yet near enough
/// for float hit points to land on the surface (at a million units they are 1/16 unit off).
inline constexpr float kDropRayHeight = 1000.0f;

/// True without the checker; otherwise every probe must find ground on the surface layers.
bool BGrounded(const std::vector<GroundedChecker*>& _arGroundedChecker, bool _bUseGroundedChecker,
               pel::LayerMask _lmPlacementSurface);
/// The box, in world space, against the forbidden layers, with its own object moved out of the way.
bool BOverlappingWithForbidden(pel::BoxCollider* _bc, pel::LayerMask _lmForbiddenOverlaps);
bool BOverlappingWithForbidden(const pel::Bounds& _bounds, pel::LayerMask _lmForbiddenOverlaps);
/// Grounded and free: the object's active probes, then its box collider (root first, else the first
/// descendant's), else the root's mesh collider bounds.
bool BObjectFits(pel::GameObject* _go, bool _bUseGroundedChecker, pel::LayerMask _lmPlacementSurface,
                 pel::LayerMask _lmForbiddenOverlaps);
/// The box collider the overlap tests use: the root's, else the first among the descendants.
pel::BoxCollider* BoxOf(pel::GameObject* _go);

}  // namespace asset_drop_checks
