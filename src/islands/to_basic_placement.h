// TO_BasicPlacement: places assets around a reference point, uniformly or by a heat map.
#pragma once
#include "islands/asset_data.h"
#include "islands/position_heatmap.h"
#include "islands/terrain_operation.h"

class TO_BasicPlacement : public TerrainOperation {
 public:
  /// What to do with an object that sticks out of the island radius.
  enum class BoundsBehaviour { Pushback = 0, Destroy = 1, Ignore = 2 };

  AssetDataDynamicContainer assetData;
  /// Reference point; none: the generator's container.
  pel::Ref<pel::Transform> transReferenceOverride;
  /// Distances in world units instead of multiples of the island radius.
  bool bUseAbsoluteDistance = false;
  /// Heat map scale: absolute mode, relative mode.
  float fDistanceRange = 15;
  float fRelativeDistanceRange = 1;
  float fYOffsetMin = 0, fYOffsetMax = 0;
  PositionHeatmap positionHeatmap;
  bool bUsingPositionHeatmap = false;
  float fDistanceToCenterMin = 0, fDistanceToCenterMax = 0;
  float fRelativeDistanceMin = 0, fRelativeDistanceMax = 1;
  /// Inclusive range of the number of objects.
  int iObjectMinCount = 1, iObjectMaxCount = 1;
  BoundsBehaviour eBoundsBehaviour = BoundsBehaviour::Pushback;

  pel::Routine Execute(TerrainGenerator* _terrainGenerator) override;
};
