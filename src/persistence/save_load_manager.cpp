// SaveLoadManager: creation, the structure register and the persistence entry points.
#include "persistence/save_load_manager.h"

#include "buildings/building.h"
#include "buildings/structure_id.h"
#include "buildings/structure_id_translator.h"
#include "game/local_game_manager.h"
#include "islands/island_manager.h"
#include "platform/content/registry.h"

void SaveLoadManager::Awake() {
  singleton = this;
  StructureIDTranslator::singleton = structIDTranslator.get();
  liStructIDRegister.clear();
  liGoStructIDRegister.clear();
}

void SaveLoadManager::Start() {
  // No autosave is read yet, so every start is a new game; once loading lands, the record's
  // apply step starts the island's creation instead.
  if (!bLoadOnStart) return;
  if (IslandManager* im = IslandManager::singleton.get()) im->StartRoutine(im->CreateNewIsland());
}

void SaveLoadManager::ArchiveIsland() {
  // The archive record carries the viewing flag while it is written.
  LocalGameManager* gm = LocalGameManager::singleton.get();
  if (gm) gm->bViewingArchivedIsland = true;
  // Writing the archive file comes with the save files.
  if (gm) gm->bViewingArchivedIsland = false;
}

void SaveLoadManager::PerformAutosave() {
  // Save files come with the save files work.
}

void SaveLoadManager::DeleteLastRemovedOverlapObjectsForGood() {
  for (size_t i = liGoDisabledObjectsOnLasPlacementForUndo.size(); i-- > 0;)
    if (pel::GameObject* go = liGoDisabledObjectsOnLasPlacementForUndo[i].get()) pel::Destroy(go);
  liGoDisabledObjectsOnLasPlacementForUndo.clear();
}

pel::GameObject* SaveLoadManager::GoGetIslandPlaceable(int _iID) const {
  if (_iID < 0 || _iID >= static_cast<int>(liGoIslandPlaceableIDs.size())) return nullptr;
  return liGoIslandPlaceableIDs[_iID].get();
}

void SaveLoadManager::SaveIslandObjectToCurrentSaveFile(const pel::GameObject* _goPrefab,
                                                        const pel::Transform* _transObject) {
  if (!_goPrefab || !_transObject) return;
  for (size_t i = 0; i < liGoIslandPlaceableIDs.size(); ++i)
    if (liGoIslandPlaceableIDs[i].get() == _goPrefab) {
      saveGameCurrent.liIPlaceableIds.push_back(static_cast<int>(i));
      saveGameCurrent.liSeriTransOfPlaceables.emplace_back(*_transObject, 0);
      return;
    }
  pel::Log::Error("[persistence] " + _goPrefab->name + ": not in the placeable template list; not saved");
}

void SaveLoadManager::DeleteAutosave() {
  // Save files come with the save files work.
}

void SaveLoadManager::Load(SaveGame::ELoadMode, int, std::string) {
  if (bInLoadTransition) return;
  // The transition routine comes with the load transition work.
}

PEL_RESET_HOOK(save_load_manager) {
  SaveLoadManager::bInLoadTransition = false;
  SaveLoadManager::liStructIDRegister.clear();
  SaveLoadManager::liGoStructIDRegister.clear();
  SaveLoadManager::saveGameCurrent = SaveGame();
}

PEL_REGISTER_ENUM(SaveLoadManager::EtransitionState) {
  PEL_VALUE(NotInTransition);
  PEL_VALUE(TransitionStart);
  PEL_VALUE(TransitionMid);
  PEL_VALUE(TransitionEnd);
}
PEL_REGISTER_COMPONENT(SaveLoadManager) {
  PEL_FIELD(structIDTranslator);
  PEL_FIELD(bLoadOnStart);
  PEL_FIELD(liGoIslandPlaceableIDs);
  PEL_FIELD(eventOnTransitionStart);
  PEL_FIELD(eventOnTransitionMidEnd);
  PEL_FIELD(eventOnTransitionEnd);
  PEL_FIELD(strSaveGameName);
  PEL_FIELD(strArchiveIslandName);
  PEL_FIELD(strBackupExtension);
}
