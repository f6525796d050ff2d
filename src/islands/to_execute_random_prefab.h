// TO_ExecuteRandomPrefab: instantiates one recipe variant drawn by weight and runs it.
#pragma once
#include <vector>

#include "islands/terrain_operation.h"

class TO_ExecuteRandomPrefab : public TerrainOperation {
 public:
  struct PrefabWithProbability {
    pel::Ref<pel::GameObject> goPrefab;
    float fPropability = 1.0f;
  };

  std::vector<PrefabWithProbability> liPrefabAndPropability;

  /// An empty list logs an error and finishes at once.
  pel::Routine Execute(TerrainGenerator* _terrainGenerator) override;

  /// Index drawn by weight from the engine generator (one draw); all weights 0 give the first; -1 when empty.
  static int IPickByWeight(const std::vector<float>& _liFWeights);
};
