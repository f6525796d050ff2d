// SaveLoadManager: saving, loading with transitions, archiving, the structure register and undo snapshots.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "persistence/save_game.h"
#include "platform/content/event_hook.h"
#include "platform/core/core.h"

namespace pel {
class Animator;
class ParticleSystem;
}  // namespace pel
class StructureID;
class StructureIDTranslator;
class Building;
class ColorBaker;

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
  /// Sub-folder of the data folder that keeps archives.
  static inline const std::string ARCHIVE_FOLDER = "Arch";
  /// Appended to the names of save files that could not be read, when they are moved aside.
  static inline const std::string DAMAGED_SUFFIX = ".damaged";
  /// The one current save record.
  static inline SaveGame saveGameCurrent;

  /// The camera rig's animator that plays the island transition.
  pel::Ref<pel::Animator> animatorCamera;
  /// Title logo shown during the transition of a normal load or a new game; may be absent.
  pel::Ref<pel::GameObject> goPelvorinLogo;
  /// The structure catalogue, made the translator in use at creation.
  std::shared_ptr<StructureIDTranslator> structIDTranslator;
  /// Ambient particles pre-run at start; may be absent.
  pel::Ref<pel::ParticleSystem> particleSystemPrewarm;
  EtransitionState eTransitionStateCurrent = EtransitionState::NotInTransition;
  pel::EventHook<> eventOnTransitionStart;
  pel::EventHook<> eventOnTransitionMidEnd;
  pel::EventHook<> eventOnTransitionEnd;
  pel::Ref<ColorBaker> colorBaker;
  std::string strSaveGameName = "TheSaveV02";
  std::string strArchiveIslandName = "Archi";
  std::string strBackupExtension = "_Backup";
  /// Templates that terrain recipes place; files name them by their index here.
  std::vector<pel::Ref<pel::GameObject>> liGoIslandPlaceableIDs;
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

  static const SaveGame& SaveGameCurrent() { return saveGameCurrent; }
  EtransitionState ETransitionStateCurrent() const { return eTransitionStateCurrent; }

  // Files.
  /// Data folder / (name + ".island"); archives: data folder / "Arch" / (name + ".archi"), the folder made.
  static std::filesystem::path StrSaveFileNameToFullPath(const std::string& _strName, bool _bArchive);
  /// Fills the current record (the score counting coins still in flight) and writes it.
  static void Save(const std::string& _strFileName, bool _bArchive);
  /// Hands a copy of the current record to the save writer, which encodes it and writes it
  /// through a temporary file, so a crash never leaves half a save.
  static void WriteSaveFile(const std::string& _strFileName, bool _bArchive);
  /// Waits until every save, rotation and deletion handed to the writer is on disk, and logs what
  /// went wrong; whatever reads or lists save files calls it first.
  static void WaitForSaves();
  /// Logs the warnings of the writer's finished work (each frame).
  static void ReportSaveWarnings();
  /// Replaces the current record with the file's, falling back to its backup; false when neither
  /// could be read (both are then moved aside and a fresh record is current).
  static bool ReadSaveFile(const std::string& _strFileName);
  /// The backup becomes the autosave as it was, then the autosave is written (on the writer).
  static void PerformAutosave();
  /// Writes an archive copy of the current state.
  static void ArchiveIsland();
  /// Deletes the autosave file if it exists; the backup stays.
  static void DeleteAutosave();
  /// Local time "yyyyMMddHHmmssfff".
  static std::string StrGetCurrentTimeStamp();
  /// The autosave's and the backup's names of the scene's manager (defaults without one).
  static std::string StrAutosaveName();
  static std::string StrBackupName();

  // Loading.
  /// Starts a load transition unless one is running.
  static void Load(SaveGame::ELoadMode _eLoadMode, int _iIsland, std::string _strFileName);
  /// The transition routine around every load.
  pel::Routine LoadTransition(SaveGame::ELoadMode _eLoadMode, int _iIsland, std::string _strFileName);
  /// Continues the autosave when one can be read, otherwise starts a new game.
  void LoadGameIfExistsOtherwiseNewGame();
  /// Jumps the camera animation to its middle and pre-runs the ambient particles.
  void SkipToMidOfTransitionAnimation();

  // Placeables.
  /// Index of the template in liGoIslandPlaceableIDs, -1 when absent.
  int IGetIslandPlaceableID(const pel::GameObject* _goPrefab) const;
  /// Template of a placeable asset by id; none when the id is out of range.
  pel::GameObject* GoGetIslandPlaceable(int _iID) const;
  /// Records a placed terrain asset in the current record: its template's id (-1 when not listed),
  /// world position, local scale and world rotation.
  void SaveIslandObjectToCurrentSaveFile(const pel::GameObject* _goPrefab, const pel::Transform* _transObject);

  // Undo.
  /// The stored building still stands, its template exists and the match statistics hold a placement.
  bool bIsUndoAvailable() const;
  /// Takes back the last placement; nothing when undo is not available.
  void Undo();
  void ClearStoredUndoData() { buildingLastBuiltForUndo = nullptr; }
  /// Destroys the objects the previous placing hid, last first, and empties the list.
  void DeleteLastRemovedOverlapObjectsForGood();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// Fills the current record, the score counting coins still in flight.
  static void PopulateCurrentRecord();
  bool BAnimatorInState(const char* _strState) const;
};
