// IslandPreview: drives one island's creation and gathers its report.
#include "islands/island_preview.h"

#include <nlohmann/json.hpp>

#include "islands/island_manager.h"
#include "islands/terrain_generator.h"
#include "persistence/save_load_manager.h"
#include "platform/content/asset_database.h"

// Makes one island on its own and measures the work. Build loads the preview scene and attaches
// the component; Update starts the manager's creation once, then counts frames until it is done
// and collects the figures that StrJson prints. The engine must be stepped between Build and
// reading the report.
IslandPreview* IslandPreview::Build(int _iIsland, int _iSeed, float _fBudgetMs) {
  auto roots = pel::AssetDatabase::Main().LoadScene("scenes/island_preview");
  if (!roots) {
    pel::Log::Error("[islands] preview scene: " + roots.error());
    return nullptr;
  }
  pel::GameObject* go = pel::GameObject::Create("Island Preview");
  IslandPreview* p = go->AddComponent<IslandPreview>();
  p->iIsland = _iIsland;
  p->iSeed = _iSeed;
  p->fBudgetMs = _fBudgetMs;
  return p;
}

void IslandPreview::Update() {
  IslandManager* im = IslandManager::singleton.get();
  // Without a manager bDone stays false, so a caller needs its own frame limit.
  if (!im || bDone) return;
  if (!bStarted) {
    // After every Start, so the stored choice read at start does not override ours.
    bStarted = true;
    im->islandNumber = iIsland - 1;
    // A fresh record keeps saved placeables of an earlier run from being rebuilt in place of a
    // generated island.
    SaveLoadManager::saveGameCurrent = SaveGame();
    // Seeded right before the creation starts, so equal seeds begin from the same state.
    pel::Random::InitState(iSeed);
    SaveLoadManager::saveGameCurrent.randomStateIslandCreation = pel::Random::GetState();
    im->StartRoutine(im->CreateNewIsland());
    return;
  }
  ++iFrames;
  pel::GameObject* island = im->goCurrentIsland.get();
  TerrainGenerator* gen = island ? island->GetComponentInChildren<TerrainGenerator>(true) : nullptr;
  if (gen && !bBudgetSet_) {
    // The generation starts two frames after the island appears.
    if (fBudgetMs >= 0) gen->fTimeBudgetPerFrameMs = fBudgetMs;
    bBudgetSet_ = true;
    iIslandSeed = gen->iIslandSeed;
  }
  if (im->bCreateNewIslandDone) {
    bDone = true;
    // If no generator was found, the timings and the summary keep their zero defaults.
    if (gen) {
      fLargestFrameMs = gen->fLargestFrameWorkMs;
      fTotalMs = gen->fTotalWorkMs;
      summary = IslandPlacementSummary::Of(*gen);
    }
  }
}

std::string IslandPreview::StrJson() const {
  nlohmann::ordered_json j;
  j["island"] = iIsland;
  j["seed"] = iSeed;
  j["islandSeed"] = iIslandSeed;
  j["assets"] = summary.iAssets;
  nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
  // The map is sorted by key, so the kinds appear in a stable order.
  for (const auto& [kind, n] : summary.dicKinds) kinds[kind] = n;
  j["kinds"] = kinds;
  j["frames"] = iFrames;
  j["largestFrameMs"] = fLargestFrameMs;
  j["totalMs"] = fTotalMs;
  j["hash"] = summary.StrHash();
  return j.dump();
}
