// PrefabListWithProbabilities: the weighted draw.
#include "islands/prefab_list_with_probabilities.h"

#include <algorithm>

#include "game/local_game_manager.h"
#include "platform/content/registry.h"

// Picks one template by weight: it adds up the weights of the current version's list, draws a
// number between zero and that sum, and walks the list taking off each weight until nothing is
// left.
pel::GameObject* PrefabListWithProbabilities::GoReturnRandom() const {
  if (liGameVersions.empty()) return nullptr;
  int version = 0;
  if (LocalGameManager* lgm = LocalGameManager::singleton.get()) version = lgm->iGameVersionCurrentlyPlayingOn;
  version = std::clamp(version, 0, static_cast<int>(liGameVersions.size()) - 1);
  const std::vector<PrefabWithProbability>& list = liGameVersions[version].liPrefabAndPropability;
  if (list.empty()) return nullptr;
  float sum = 0;
  for (const PrefabWithProbability& e : list) sum += e.fPropability;
  float r = pel::Random::Range(0.0f, sum);
  for (const PrefabWithProbability& e : list) {
    r -= e.fPropability;
    // Weights 1 and 3 with a draw of 2.5 leave 1.5 after the first entry and -1.5 after the
    // second, so the second wins.
    if (r <= 0) return e.goPrefab.get();
  }
  // Rounding can leave a tiny rest after the last subtraction.
  return list.back().goPrefab.get();
}

PEL_REGISTER_RECORD_AS(PrefabListWithProbabilities::PrefabWithProbability, "PrefabListWithProbabilities.PrefabWithProbability") {
  PEL_FIELD(goPrefab);
  PEL_FIELD(fPropability);
}
PEL_REGISTER_RECORD_AS(PrefabListWithProbabilities::ListPrefabWithProbability, "PrefabListWithProbabilities.ListPrefabWithProbability") {
  PEL_FIELD(liPrefabAndPropability);
}
PEL_REGISTER_ASSET(PrefabListWithProbabilities) { PEL_FIELD(liGameVersions); }
