// SaveLoadManager: taking back the last placement from the snapshot the building left when it was placed.
#include "buildings/building.h"
#include "buildings/structure_id.h"
#include "feedback/audio_manager.h"
#include "feedback/coin_manager.h"
#include "game/local_game_manager.h"
#include "game/stats_manager.h"
#include "persistence/save_load_manager.h"
#include "placement/ui_building_button.h"
#include "placement/ui_building_button_manager.h"
#include "placement/ui_plus_buildings_button.h"

bool SaveLoadManager::bIsUndoAvailable() const {
  const Building* building = buildingLastBuiltForUndo.get();
  return building && building->goOritinalPrefab && !StatsManager::statsMatch.liIPlacedBuildings.empty();
}

void SaveLoadManager::Undo() {
  if (!bIsUndoAvailable()) return;
  Building* building = buildingLastBuiltForUndo.get();
  // Gone from here on, even though its object only goes at the end of the frame: a second trigger in
  // the same frame finds nothing to undo.
  buildingLastBuiltForUndo = nullptr;
  LocalGameManager* gm = LocalGameManager::singleton.get();
  Stats& stats = StatsManager::statsMatch;

  if (UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get())
    controller->SetGoSelectedButton(nullptr);
  if (gm) gm->AddBuildingToInventory(building->goOritinalPrefab.get(), 1);
  if (UiBuildingButton* button = building->uiBuildingButtonForUndo.get()) {
    button->iBuildingSeed = building->iBuildingVariationSeedForUndo;
    button->iBuildingSeedNext = building->iBuildingVariationSeedForUndoNext;
  }
  // The score then holds everything the placement earned, so its whole score can come off.
  if (CoinManager* coins = CoinManager::singleton.get()) coins->InstantlyFinishOffAllCoinTransitions();

  stats.liIPlacedBuildings.pop_back();
  const int s = stats.liIScorePerBuilding.empty() ? 0 : stats.liIScorePerBuilding.back();
  if (gm) gm->SetIScore(gm->iScore - s);
  stats.iHighscore -= s;
  stats.iTotalScore -= s;
  if (s < 0) stats.iTotalNegativePoints += s;
  if (!stats.liIScorePerBuilding.empty()) stats.liIScorePerBuilding.pop_back();
  stats.iTotalBuildingsBuilt -= 1;
  stats.iBuildingsBuilt -= 1;

  if (gm) {
    // Every pack the placement earned booked its threshold in the statistics; those go with the packs.
    const int packsTakenBack = gm->iUnlockedBoosterPacks - iUnlockedBoosterPacksBeforePlacingLastBuildingForUndo;
    for (int i = 0; i < packsTakenBack && !stats.liIRequiredScoreForPack.empty(); ++i)
      stats.liIRequiredScoreForPack.pop_back();
    gm->iUnlockedBoosterPacks = iUnlockedBoosterPacksBeforePlacingLastBuildingForUndo;
    auto& pending = gm->liIPlusBuildingButtonsIncludingBuildingCounts;
    while (static_cast<int>(pending.size()) > iAvailablePlusesBeforePlacingLastBuildingForUndo) pending.pop_back();
    gm->iRequiredScoreForNextPack = iScoreGoalBeforePlacingLastBuildingForUndo;
    gm->iRequiredScoreForLastPack = iScoreBaseBeforePlacingLastBuildingForUndo;
    gm->CheckForNewBoosterPack();
  }
  if (UIPlusBuildingsButton* plus = UIPlusBuildingsButton::singleton.get()) plus->UpdateButton();

  // The structure leaves the register now, so the autosave below no longer holds it.
  if (StructureID* id = building->GetComponent<StructureID>()) id->SetEnabled(false);
  building->Demolish(false);
  if (AudioManager* audio = AudioManager::singleton.get()) audio->PlayUndoSound();

  for (const auto& ref : liGoDisabledObjectsOnLasPlacementForUndo)
    if (pel::GameObject* go = ref.get()) go->SetActive(true);
  liGoDisabledObjectsOnLasPlacementForUndo.clear();

  if (gm) gm->bNextIslandAvailable = gm->FUnlockIslandProgress() >= 1.0f;
  PerformAutosave();
}

void SaveLoadManager::DeleteLastRemovedOverlapObjectsForGood() {
  for (size_t i = liGoDisabledObjectsOnLasPlacementForUndo.size(); i-- > 0;)
    if (pel::GameObject* go = liGoDisabledObjectsOnLasPlacementForUndo[i].get()) pel::Destroy(go);
  liGoDisabledObjectsOnLasPlacementForUndo.clear();
}
