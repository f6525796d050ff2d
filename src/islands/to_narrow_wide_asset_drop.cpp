// TO_NarrowWideAssetDrop: the candidate search and its height score.
#include "islands/to_narrow_wide_asset_drop.h"

#include <algorithm>
#include <cmath>

#include "islands/asset_drop_checks.h"
#include "islands/terrain_generator.h"
#include "persistence/save_load_manager.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"

// For each wanted object, copies a randomly drawn asset, tries that one copy on up to iIterations
// spots and leaves it on the best, or destroys it when no spot scored above 0. A spot comes from
// the heatmap, is found on the ground by a ray from above, and must pass the ray breaker, slope
// and fit tests before FScoreSpot rates it. A kept object is also handed to SaveLoadManager if
// there is one. The search can pause between steps, so the copy and its parent are fetched again
// at every try.
bool TO_NarrowWideAssetDrop::BGrounded(const std::vector<GroundedChecker*>& _arGroundedChecker) const {
  return asset_drop_checks::BGrounded(_arGroundedChecker, bUseGroundedChecker, lmPlacementSurface);
}
bool TO_NarrowWideAssetDrop::BOverlappingWithForbidden(pel::BoxCollider* _bc, int) const {
  return asset_drop_checks::BOverlappingWithForbidden(_bc, lmForbiddenOverlaps);
}
bool TO_NarrowWideAssetDrop::BOverlappingWithForbidden(const pel::Bounds& _bounds) const {
  return asset_drop_checks::BOverlappingWithForbidden(_bounds, lmForbiddenOverlaps);
}

// The probes stand evenly on a circle, 8 of them 45 degrees apart, and start at the origin's
// height. With a cap of 1, a probe that lands 0.3 above or below the spot adds 0.3 for FindNarrow
// and 0.7 for FindWide.
float TO_NarrowWideAssetDrop::FScoreSpot(const pel::Vector3& _v3Origin, const pel::Vector3& _v3GroundSpot) const {
  float score = 0;
  for (int i = 0; i < iSurroundingRaycasts; ++i) {
    const pel::Vector3 dir = pel::AngleAxis(360.0f / iSurroundingRaycasts * i, pel::vec3::up) *
                             pel::Vector3(fSurroundingRaycastDistance, 0, 0);
    pel::RaycastHit hit;
    // A probe that hits nothing counts as the full cap, which raises a narrow score and adds 0 to
    // a wide one.
    float v = fMaxVerticalOffsetForScore;
    if (pel::Physics::Raycast(_v3Origin + dir, pel::vec3::down, hit, pel::Physics::kInfinity, lmHeightRaycasts))
      v = std::clamp(std::fabs(_v3GroundSpot.y - hit.point.y), 0.0f, fMaxVerticalOffsetForScore);
    if (eFindMode == EFindMode::FindWide) v = fMaxVerticalOffsetForScore - v;
    score += v;
  }
  return score;
}

pel::Routine TO_NarrowWideAssetDrop::Execute(TerrainGenerator* gen) {
  bExecuteDone = false;
  iPlacedLastRun = 0;
  positionHeatmap.UpdatePixelData();
  bool bBarrenMap = false;
  for (int a = 0; a < iAmount && !bBarrenMap; ++a) {
    pel::Transform* parent = gen->transTerrainParent.get();
    if (!parent) break;
    const AssetDataRandomized drawn = assetDataDynamicContainer.GetAssetDataRandomized();
    const pel::GameObject* tmpl = drawn.goAsset.get();
    pel::GameObject* go = tmpl ? pel::Instantiate(tmpl, nullptr, pel::Vector3(0, 0, 0), drawn.qRotation()) : nullptr;
    if (go) {
      go->transform()->SetLocalScale(drawn.v3Scale);
      go->transform()->SetParent(parent, true);
    }
    pel::Ref<pel::GameObject> goRef = go;
    // A score has to be greater than 0 to count, so FindNarrow does not keep a spot whose probes
    // are all level with it, nor FindWide one whose probes all reach the cap.
    float fBest = 0;
    pel::Vector3 v3Best(0, 0, 0);
    for (int it = 0; it < iIterations; ++it) {
      if (gen->BPause()) {
        co_await pel::Wait::Frame();
        gen->AfterYield(true);
      }
      go = goRef.get();
      parent = gen->transTerrainParent.get();
      if (!go || !parent) break;
      const std::optional<pel::Vector2> p = positionHeatmap.v2GetRandomPositionInRange();
      if (!p) {
        // Without a position from the heatmap the whole run ends, not just this search; the
        // current object is still placed or destroyed below.
        bBarrenMap = true;
        break;
      }
      const pel::Vector3 origin = parent->position() + pel::Vector3(p->x * gen->fRadius, 1000, p->y * gen->fRadius);
      pel::RaycastHit ground;
      if (!pel::Physics::Raycast(origin, pel::vec3::down, ground, pel::Physics::kInfinity, lmPlacementSurface)) continue;
      if (pel::Physics::Raycast(origin, pel::vec3::down, pel::Physics::kInfinity, lmPlacementSurfaceRayBreakers)) continue;
      if (pel::Angle(ground.normal, pel::vec3::up) > fMaxSlopeAngle) continue;
      // The fit test is given the object and no position, so the object has to be moved first.
      go->transform()->SetPosition(ground.point);
      if (!asset_drop_checks::BObjectFits(go, bUseGroundedChecker, lmPlacementSurface, lmForbiddenOverlaps)) continue;
      if (gen->BPause()) {
        co_await pel::Wait::Frame();
        gen->AfterYield(true);
      }
      const float score = FScoreSpot(origin, ground.point);
      if (score > fBest) {
        fBest = score;
        v3Best = ground.point;
      }
    }
    if (pel::GameObject* kept = goRef.get()) {
      if (fBest > 0) {
        kept->transform()->SetPosition(v3Best);
        if (SaveLoadManager* slm = SaveLoadManager::singleton.get())
          slm->SaveIslandObjectToCurrentSaveFile(tmpl, kept->transform());
        ++iPlacedLastRun;
      } else {
        pel::Destroy(kept);
      }
    }
  }
  bExecuteDone = true;
  co_await pel::Wait::Frame();
}

PEL_REGISTER_ENUM(TO_NarrowWideAssetDrop::EFindMode) {
  PEL_VALUE(FindWide);
  PEL_VALUE(FindNarrow);
}
PEL_REGISTER_COMPONENT(TO_NarrowWideAssetDrop) {
  PEL_BASE(TerrainOperation);
  PEL_FIELD(iAmount);
  PEL_FIELD(assetDataDynamicContainer);
  PEL_FIELD(lmPlacementSurface);
  PEL_FIELD(lmPlacementSurfaceRayBreakers);
  PEL_FIELD(lmForbiddenOverlaps);
  PEL_FIELD(lmHeightRaycasts);
  PEL_FIELD(fMaxSlopeAngle);
  PEL_FIELD(bUseGroundedChecker);
  PEL_FIELD(positionHeatmap);
  PEL_FIELD(iIterations);
  PEL_FIELD(iSurroundingRaycasts);
  PEL_FIELD(fSurroundingRaycastDistance);
  PEL_FIELD(fMaxVerticalOffsetForScore);
  PEL_FIELD(eFindMode);
}
