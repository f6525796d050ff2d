// SaveLoadManager: saving, loading with transitions, archiving, the structure register and undo snapshots.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "persistence/save_game.h"
#include "platform/content/event_hook.h"
#include "platform/core/core.h"

class StructureID;
class StructureIDTranslator;
class Building;

class SaveLoadManager : public pel::Component {
 public:
  enum class EtransitionState : int { NotInTransition = 0, TransitionStart = 1, TransitionMid = 2, TransitionEnd = 3 };

  static inline pel::Ref<SaveLoadManager> singleton;
  /// True from the first step of a load transition to its last.
  static inline bool bInLoadTransition = false;
  /// Every enabled structure, and the scene object of each at the same index.
  static inline std::vector<pel::Ref<StructureID>> liStructIDRegister;
  static inline std::vector<pel::Ref<pel::GameObject>> liGoStructIDRegister;
  static inline const std::string FILE_EXTENSION = ".island";
  static inline const std::string ARCHIVE_EXTENSION = ".archi";
  /// The one current save record.
  static inline SaveGame saveGameCurrent;

  /// The structure catalogue, made the translator in use at creation.
  std::shared_ptr<StructureIDTranslator> structIDTranslator;
  EtransitionState eTransitionStateCurrent = EtransitionState::NotInTransition;
  /// Templates that terrain recipes place; files name them by their index here.
  std::vector<pel::Ref<pel::GameObject>> liGoIslandPlaceableIDs;
  pel::EventHook<> eventOnTransitionStart;
  pel::EventHook<> eventOnTransitionMidEnd;
  pel::EventHook<> eventOnTransitionEnd;
  std::string strSaveGameName = "TheSaveV02";
  std::string strArchiveIslandName = "Archi";
  std::string strBackupExtension = "_Backup";
  /// Whether start-up begins a game (the game scene); tool scenes make islands themselves.
  bool bLoadOnStart = false;

  // Undo snapshot, taken when a building is placed.
  pel::Ref<Building> buildingLastBuiltForUndo;
  int iBusyCoinsBeforePlacingLastBuildingForUndo = 0;
  int iUnlockedBoosterPacksBeforePlacingLastBuildingForUndo = 0;
  int iAvailablePlusesBeforePlacingLastBuildingForUndo = 0;
  int iScoreGoalBeforePlacingLastBuildingForUndo = 0;
  int iScoreBaseBeforePlacingLastBuildingForUndo = 0;
  std::vector<pel::Ref<pel::GameObject>> liGoDisabledObjectsOnLasPlacementForUndo;

  /// The last placement can be undone (set by the undo snapshot).
  bool bIsUndoAvailable = false;
  /// Takes back the last placement; does nothing until undo lands.
  void Undo() {}

  EtransitionState ETransitionStateCurrent() const { return eTransitionStateCurrent; }

  /// Writes an archive copy of the current state.
  static void ArchiveIsland();
  /// Deletes the autosave file if it exists; the backup stays.
  static void DeleteAutosave();
  /// Rotates the backup and writes the autosave.
  static void PerformAutosave();
  /// Destroys the objects the previous placing hid, last first, and empties the list.
  void DeleteLastRemovedOverlapObjectsForGood();
  /// Template of a placeable asset by id; none when the id is out of range.
  pel::GameObject* GoGetIslandPlaceable(int _iID) const;
  /// Records a placed terrain asset in the current record: its template's id, world position,
  /// local scale and world rotation. A template missing from the list is logged and not recorded.
  void SaveIslandObjectToCurrentSaveFile(const pel::GameObject* _goPrefab, const pel::Transform* _transObject);
  /// Starts a load transition unless one is running.
  static void Load(SaveGame::ELoadMode _eLoadMode, int _iIsland, std::string _strFileName);

 protected:
  void Awake() override;
  /// A new game: makes the chosen island.
  void Start() override;
};
