// TerrainGenerator: builds one island from its recipe and carries the island's terrain facts.
#pragma once
#include <cstdint>
#include <vector>

#include "colour/color_generator.h"
#include "platform/core/core.h"
#include "platform/core/stopwatch.h"

namespace pel {
class Mesh;
}

class TerrainGenerator : public pel::Component {
 public:
  static inline pel::Ref<TerrainGenerator> singleton;

  /// Milliseconds of work allowed before the generation waits for the next frame.
  float fTimeBudgetPerFrameMs = 2.0f;
  /// The "Island Parent" container of placed assets.
  pel::Ref<pel::Transform> transTerrainParent;
  /// Radius of the island around the container, in world units.
  float fRadius = 2.0f;
  /// Seed of this island; negative: the generator is not reseeded.
  int iIslandSeed = -1;
  std::vector<ColorGenerator::OverrideColorSetup> overrideColorSetups;
  /// The clock every generation stopwatch reads; tests put a stepping clock here.
  static inline pel::Stopwatch::TimeSource clockSource = &pel::Stopwatch::SteadyNanoseconds;
  static int64_t GenerationClock() { return clockSource(); }
  pel::Stopwatch stopWatch{&GenerationClock};
  bool bTerrainGenerationDone = true;
  /// The generation's own generator state, parked across budget waits.
  pel::Random::State randomStateTerrain;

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

  // What the last generation cost, measured around the routine's own resumptions (not the budget clock).
  int iWorkFrames = 0;             ///< frames in which the generation did work
  double fLargestFrameWorkMs = 0;  ///< most work in one frame
  double fTotalWorkMs = 0;
  /// Largest budget-clock reading at a budget wait: the work of the frame that wait ends.
  double fLargestBudgetFrameMs = 0;
  /// True between BeforeYield and AfterYield, while the sequence is parked.
  bool bParked = false;

  pel::Transform* TransTerrainParrent() const { return transTerrainParent.get(); }
  float FRadius() const { return fRadius; }
  void SetFRadius(float _f) { fRadius = _f; }
  const pel::Stopwatch& StopWatch() const { return stopWatch; }
  bool BTerrainGenerationDone() const { return bTerrainGenerationDone; }
  void SetBTerrainGenerationDone(bool _b) { bTerrainGenerationDone = _b; }
  float FScoreGoalMultiplyer() const { return fScoreGoalMultiplyer; }
  int IScoreGoalOffset() const { return iScoreGoalOffset; }

  /// Runs the recipe: the container, the colours, then every child operation in order.
  pel::Routine TerrainGeneration(int _iSeed);
  /// True once the work since the last restart has used the frame's budget.
  bool BShouldYield();
  /// Parks the engine generator's state.
  void BeforeYield();
  /// Restarts the budget clock when asked, then resumes the parked state.
  void AfterYield(bool _bResetStopwatch);
  /// BShouldYield, and when it is true BeforeYield: the caller then waits a frame and calls AfterYield(true).
  bool BPause();
  /// Replaces the asset container with a new, empty "Island Parent".
  void CreateNewIslandParent();
  /// Picks the island's colour scheme (by the override weights) and has the colour generator apply it.
  void GenerateColors();
  /// Whether every vertex of the mesh, placed by the reference, lies within fRadius of the container
  /// (horizontally); the direction points from the farthest vertex to the centre.
  bool BIsMeshInBounds(const pel::Mesh* _mesh, const pel::Transform* _transReference, pel::Vector3& _v3Direction,
                       float& _fDistance) const;

  /// Copies the terrain facts a recipe variant carries (not the score goal values).
  void CopyFactsFrom(const TerrainGenerator& _other);

 protected:
  void Awake() override;

 private:
  void BeginWork();
  void EndWork();
  pel::Stopwatch workWatch_{&GenerationClock};
};
