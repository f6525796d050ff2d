// TO_DropAssets: attempts, failures and the slide.
#include "islands/to_drop_assets.h"

#include <algorithm>
#include <cmath>

#include "islands/asset_drop_checks.h"
#include "islands/terrain_generator.h"
#include "persistence/save_load_manager.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"

// Drops assets from above onto the placement surface, then slides each one that fits in a random
// direction until an obstacle, the end of the ground or the step limit stops it. Execute casts a
// ray down at a drawn point, spawns at the hit, and keeps or destroys the object by the shared
// drop checks, to which the small methods pass this operation's settings. Attempts that place
// nothing count towards a failsafe, so fewer objects than drawn may result.
bool TO_DropAssets::BGrounded(const std::vector<GroundedChecker*>& _arGroundedChecker) const {
  return asset_drop_checks::BGrounded(_arGroundedChecker, bUseGroundedChecker, lmPlacementSurface);
}
bool TO_DropAssets::BOverlappingWithForbidden(pel::BoxCollider* _bc) const {
  return asset_drop_checks::BOverlappingWithForbidden(_bc, lmForbiddenOverlaps);
}
bool TO_DropAssets::BOverlappingWithForbidden(const pel::Bounds& _bounds) const {
  return asset_drop_checks::BOverlappingWithForbidden(_bounds, lmForbiddenOverlaps);
}

bool TO_DropAssets::BBuried(const pel::Vector3& _v3Foot) const {
  pel::RaycastHit hit;
  const pel::Vector3 from = _v3Foot + pel::Vector3(0, asset_drop_checks::kDropRayHeight, 0);
  // The ray starts above and meets the topmost surface first; if that lies over the foot by more
  // than the tolerance, the ground has risen past the object.
  return pel::Physics::Raycast(from, pel::vec3::down, hit, pel::Physics::kInfinity, lmPlacementSurface) &&
         hit.point.y > _v3Foot.y + kBuriedTolerance;
}

pel::Routine TO_DropAssets::Execute(TerrainGenerator* gen) {
  bExecuteDone = false;
  iPlacedLastRun = iFailuresLastRun = 0;
  if (bUseHeatmap) positionHeatmap.UpdatePixelData();
  if (gen->BPause()) {
    co_await pel::Wait::Frame();
    gen->AfterYield(true);
  }
  const int n = pel::Random::Range(iMinAmount, iMaxAmount + 1);
  int failures = 0;
  int placed = 0;
  while (placed < n) {
    if (gen->BPause()) {
      co_await pel::Wait::Frame();
      gen->AfterYield(true);
    }
    pel::Transform* parent = gen->transTerrainParent.get();
    // Read after the wait, in which the container may have been destroyed.
    if (!parent) break;
    const AssetDataRandomized drawn = assetDataDynamicContainer.GetAssetDataRandomized();
    pel::Vector3 offset;
    if (bUseHeatmap) {
      const std::optional<pel::Vector2> p = positionHeatmap.v2GetRandomPositionInRange();
      if (!p) break;  // a map that keeps missing the island would only burn the failsafe
      // The point lies in the unit circle, so the offset is at most the radius times
      // fRelativeDistanceMax; the minimum distance plays no part here.
      offset = pel::Vector3(p->x, 0, p->y) * gen->fRadius * fRelativeDistanceMax;
    } else {
      const float theta = glm::radians(pel::Random::Range(0.0f, 360.0f));
      const float r = pel::Random::Range(fRelativeDistanceMin, fRelativeDistanceMax) * gen->fRadius;
      offset = pel::Vector3(-r * std::cos(theta), 0, r * std::sin(theta));
    }
    bool bFailed = true;
    const pel::Vector3 origin = parent->position() + offset + pel::Vector3(0, asset_drop_checks::kDropRayHeight, 0);
    pel::RaycastHit hit;
    const pel::GameObject* tmpl = drawn.goAsset.get();
    // Order matters: the second ray and the slope test use the hit of the first. The second looks
    // for other layers above the surface and stops 0.01 short of it, so a hit at 20 is checked
    // down to 19.99.
    if (tmpl && pel::Physics::Raycast(origin, pel::vec3::down, hit, pel::Physics::kInfinity, lmPlacementSurface) &&
        !pel::Physics::Raycast(origin, pel::vec3::down, std::max(0.0f, hit.distance - 0.01f),
                               pel::LayerMask(~lmPlacementSurface.value)) &&
        pel::Angle(hit.normal, pel::vec3::up) <= fMaxSlopeAngle) {
      pel::GameObject* go = pel::Instantiate(tmpl, nullptr, hit.point, drawn.qRotation());
      if (go) {
        go->transform()->SetLocalScale(drawn.v3Scale);
        go->transform()->SetParent(parent, true);
        const std::vector<GroundedChecker*> probes = go->GetComponentsInChildren<GroundedChecker>();
        pel::BoxCollider* box = asset_drop_checks::BoxOf(go);
        if (!asset_drop_checks::BObjectFits(go, bUseGroundedChecker, lmPlacementSurface, lmForbiddenOverlaps)) {
          // Moved far off first, so its colliders are out of the way of the next drop even if the
          // object outlives this call.
          go->transform()->SetPosition(pel::Vector3(7777, -10000, -8888));
          pel::Destroy(go);
        } else {
          // Slide until the ground ends or something forbidden is met, then step back a little.
          pel::Transform* t = go->transform();
          // Starts with the landing spot, so there is always a place to step back to.
          std::vector<pel::Vector3> trail{t->position()};
          const pel::Vector3 step =
              pel::AngleAxis(pel::Random::value() * 360.0f, pel::vec3::up) * pel::Vector3(fIterationStepSize, 0, 0);
          auto stepBack = [&](int range) {
            const int k = pel::Random::Range(0, range);
            const int count = static_cast<int>(trail.size());
            // With five places in the trail, a k of 3 gives index 2, while 0 and 1 both give the
            // last; a k beyond the trail gives the landing spot.
            t->SetPosition(trail[std::clamp(count - k, 0, count - 1)]);
          };
          for (int it = 0; it < iMaxIterations; ++it) {
            t->SetPosition(t->position() + step);
            // A spot that fails is not added to the trail, so stepping back lands on one that
            // passed.
            if (!BGrounded(probes) || BBuried(t->position())) {
              stepBack(iUseLastStepsRange_NotGrounded);
              break;
            }
            if (BOverlappingWithForbidden(box)) {
              stepBack(iUseLastStepsRange_ForbiddenOverlap);
              break;
            }
            trail.push_back(t->position());
          }
          if (SaveLoadManager* slm = SaveLoadManager::singleton.get())
            slm->SaveIslandObjectToCurrentSaveFile(tmpl, t);
          ++placed;
          bFailed = false;
        }
      }
    }
    // Failures add up over the whole run and a success does not clear them; with a limit of 3 the
    // fourth ends it.
    if (bFailed && ++failures > iFailsafeIterations) break;
  }
  iPlacedLastRun = placed;
  iFailuresLastRun = failures;
  bExecuteDone = true;
  co_await pel::Wait::Frame();
}

PEL_REGISTER_COMPONENT(TO_DropAssets) {
  PEL_BASE(TerrainOperation);
  PEL_FIELD(iFailsafeIterations);
  PEL_FIELD(iMinAmount);
  PEL_FIELD(iMaxAmount);
  PEL_FIELD(positionHeatmap);
  PEL_FIELD(assetDataDynamicContainer);
  PEL_FIELD(lmPlacementSurface);
  PEL_FIELD(lmForbiddenOverlaps);
  PEL_FIELD(fMaxSlopeAngle);
  PEL_FIELD(bUseGroundedChecker);
  PEL_FIELD(iMaxIterations);
  PEL_FIELD(fIterationStepSize);
  PEL_FIELD(iUseLastStepsRange_ForbiddenOverlap);
  PEL_FIELD(iUseLastStepsRange_NotGrounded);
  PEL_FIELD(bUseHeatmap);
  PEL_FIELD(fRelativeDistanceMin);
  PEL_FIELD(fRelativeDistanceMax);
}
