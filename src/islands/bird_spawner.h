// BirdSpawner: now and then releases a bird group along a flight path free of colliders.
#pragma once
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/collider.h"

class BirdSpawner : public pel::Component {
 public:
  pel::Vector3 v3SpawnBounds{0, 0, 0};  ///< size of the box around the spawner
  bool bShowSpawnBoundGizmo = false;    ///< authoring aid
  pel::Vector2 fSpawnIntervalMinMax{0, 0};  ///< seconds between spawns, drawn in this range
  int iMaxSpawnAttemptsPerFrame = 20;
  std::vector<pel::Ref<pel::GameObject>> arBirdGroupPrefabs;
  /// Logs every attempt and what blocked it.
  bool bDebugShowFlightPaths = false;
  float fTimer = 0;  ///< seconds since the last spawn
  float fCurrSpawnInterval = 0;

  static constexpr float kFlightPathRadius = 0.7f;
  static constexpr float kFlightPathLength = 50.0f;

  /// Tries frame after frame until a group is released (gives up after 100000 frames).
  pel::Routine TryToSpawn();
  /// True when a group set out from the point along its template's forward meets nothing.
  bool BEvaluateSpawnPos(const pel::Vector3& v3Pos, const pel::GameObject* goBirdGroup);
  /// A random point in the spawn box.
  pel::Vector3 V3GetPositionInBounds() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  int iAttempt_ = 0;
  std::vector<pel::Ref<pel::Collider>> overlaps_;
};
