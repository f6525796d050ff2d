// PrefabListWithProbabilities: weighted template lists, one per game version.
#pragma once
#include <vector>

#include "platform/core/core.h"

class PrefabListWithProbabilities {
 public:
  struct PrefabWithProbability {
    pel::Ref<pel::GameObject> goPrefab;
    float fPropability = 1;
  };
  struct ListPrefabWithProbability {
    std::vector<PrefabWithProbability> liPrefabAndPropability;
  };

  std::vector<ListPrefabWithProbability> liGameVersions;

  /// A template drawn by weight from the current game version's list (clamped into range); none
  /// when that list is empty.
  pel::GameObject* GoReturnRandom() const;
};
