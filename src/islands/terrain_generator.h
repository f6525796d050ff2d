// TerrainGenerator: builds one island from its recipe and carries the island's terrain facts.
#pragma once
#include "platform/core/core.h"

class TerrainGenerator : public pel::Component {
 public:
  static inline pel::Ref<TerrainGenerator> singleton;

  bool bWaterHeavy = false;
  bool bVertical = false;
  bool bSnow = false;
  bool bAncient = false;
  /// Which material kinds packs may require on this island.
  bool bAllowGrassUnlocks = true;
  bool bAllowSandUnlocks = true;
  bool bAllowRockUnlocks = true;
  bool bAllowWoodUnlocks = true;
  bool bAllowGoldUnlocks = true;
  /// Scales the island's score goal.
  float fScoreGoalMultiplyer = 1.0f;
  /// Added to the scaled goal.
  int iScoreGoalOffset = 0;

  float FScoreGoalMultiplyer() const { return fScoreGoalMultiplyer; }
  int IScoreGoalOffset() const { return iScoreGoalOffset; }

 protected:
  void Awake() override;
};
