// TO_NarrowWideAssetDrop: tries many spots per asset and keeps the most uneven (narrow) or most even (wide).
#pragma once
#include <vector>

#include "buildings/grounded_checker.h"
#include "islands/asset_data.h"
#include "islands/position_heatmap.h"
#include "islands/terrain_operation.h"
#include "platform/physics/physics.h"

class TO_NarrowWideAssetDrop : public TerrainOperation {
 public:
  enum class EFindMode { FindWide = 0, FindNarrow = 1 };

  int iAmount = 1;
  AssetDataDynamicContainer assetDataDynamicContainer;
  pel::LayerMask lmPlacementSurface;
  /// Anything on these layers under a candidate spot rules it out.
  pel::LayerMask lmPlacementSurfaceRayBreakers;
  pel::LayerMask lmForbiddenOverlaps;
  /// What the surrounding height probes hit.
  pel::LayerMask lmHeightRaycasts;
  float fMaxSlopeAngle = 5;
  bool bUseGroundedChecker = true;
  /// Always used.
  PositionHeatmap positionHeatmap;
  /// Candidate spots per object.
  int iIterations = 50;
  /// Height probes around a candidate, at this horizontal distance.
  int iSurroundingRaycasts = 8;
  float fSurroundingRaycastDistance = 1;
  /// Cap of one probe's height difference.
  float fMaxVerticalOffsetForScore = 1;
  EFindMode eFindMode = EFindMode::FindNarrow;

  /// What the last run did: objects kept.
  int iPlacedLastRun = 0;

  pel::Routine Execute(TerrainGenerator* _terrainGenerator) override;
  bool BGrounded(const std::vector<GroundedChecker*>& _arGroundedChecker) const;
  /// `_iObjectLayer` is not used by the test.
  bool BOverlappingWithForbidden(pel::BoxCollider* _bc, int _iObjectLayer) const;
  bool BOverlappingWithForbidden(const pel::Bounds& _bounds) const;
  /// The candidate's score: the summed (capped) height differences of the probes around it.
  float FScoreSpot(const pel::Vector3& _v3Origin, const pel::Vector3& _v3GroundSpot) const;
};
