// TO_DropAssets: drops assets onto the placement surface and slides each in a random direction.
#pragma once
#include <vector>

#include "buildings/grounded_checker.h"
#include "islands/asset_data.h"
#include "islands/position_heatmap.h"
#include "islands/terrain_operation.h"
#include "platform/physics/physics.h"

class TO_DropAssets : public TerrainOperation {
 public:
  /// Failed attempts tolerated (over all objects of a run) before the operation gives up.
  int iFailsafeIterations = 10000;
  /// Inclusive range of the number of objects.
  int iMinAmount = 1, iMaxAmount = 1;
  PositionHeatmap positionHeatmap;
  AssetDataDynamicContainer assetDataDynamicContainer;
  /// Ground that objects may stand on.
  pel::LayerMask lmPlacementSurface;
  /// Layers an object must not overlap.
  pel::LayerMask lmForbiddenOverlaps;
  /// Largest ground slope in degrees.
  float fMaxSlopeAngle = 5;
  bool bUseGroundedChecker = true;
  /// Steps of the slide, and the length of one in world units.
  int iMaxIterations = 100;
  float fIterationStepSize = 0.1f;
  /// How far back the slide may step after an overlap, after losing ground.
  int iUseLastStepsRange_ForbiddenOverlap = 0;
  int iUseLastStepsRange_NotGrounded = 0;
  bool bUseHeatmap = true;
  /// Distance range as multiples of the island radius.
  float fRelativeDistanceMin = 0, fRelativeDistanceMax = 1;

  /// What the last run did: objects placed and attempts failed.
  int iPlacedLastRun = 0;
  int iFailuresLastRun = 0;

  pel::Routine Execute(TerrainGenerator* _terrainGenerator) override;
  bool BGrounded(const std::vector<GroundedChecker*>& _arGroundedChecker) const;
  bool BOverlappingWithForbidden(pel::BoxCollider* _bc) const;
  bool BOverlappingWithForbidden(const pel::Bounds& _bounds) const;
  /// True when the surface above the foot lies higher than kBuriedTolerance: the slide ran into a
  /// rise of the ground. Probes alone miss it, since a probe inside solid ground counts as grounded.
  bool BBuried(const pel::Vector3& _v3Foot) const;
  static constexpr float kBuriedTolerance = 0.05f;
};
