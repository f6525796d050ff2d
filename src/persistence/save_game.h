// SaveGame: everything needed to continue a run, as stored in save and archive files.
#pragma once
#include <vector>

#include "game/stats.h"
#include "persistence/seri_transform.h"
#include "platform/core/random.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pel {
class GameObject;
}

class SaveGame {
 public:
  enum class ELoadMode : int {
    Normal = 0,     ///< continue the run stored in the record
    NewGame = 1,    ///< start a new run
    NextIsland = 2  ///< continue the current run on its next island
  };

  // Declaration order is the member order in files; keep it.
  std::vector<int> liIStructIds;
  std::vector<SeriTransform> liSeriTransformsOfStructIds;
  std::vector<int> liIPlaceableIds;
  std::vector<SeriTransform> liSeriTransOfPlaceables;
  int iDebugLinearIndexIslandGenerator = 0;
  pel::Random::State randomStateIslandCreation;
  std::vector<int> liIIslandsInThisRun;
  int iCurrendIslandGenID = -1;
  pel::Random::State randomStateBeforeColorGen;
  int iGameVersion = 0;
  int iScore = 0;
  std::vector<int> liIBuildingInventory;  ///< pairs: structure id, count
  int iRequiredScoreForNextPack = 0;
  int iRequiredScoreForLastPack = 0;
  int iUnlockedBoosterPacks = 0;
  int iRequiredScoreForNextIsland = -1;  ///< negative: the first island's goal
  int iScoreWhenEnteredThisIsland = 0;
  int iCurrentActiveIsland = 0;
  int iLastGottenBuildingAmountSave = 0;
  std::vector<int> liIPlusBuildingButtonsIncludingBuildingCounts;
  int iGameMode = 0;
  bool bViewingArchivedIsland = false;
  bool bBBrainShuffled = false;
  std::vector<int> liIBBPackUnlockableRemaining;
  std::vector<int> liGoUnlockedBuildings;
  std::vector<int> liGoRemaining;
  std::vector<int> liGoGuaranteedNext;
  std::vector<int> liIPlacedBuildings;
  std::vector<int> liIPlacedBuildingsAmount;
  pel::Random::State randomStateNextBuildingChoice;
  std::vector<int> liIBuildingButtonBuildings;
  std::vector<int> liIBuildingButtonVariations;
  std::vector<int> liIBuildingButtonVariationsNext;
  std::vector<int> liIBBPacksCurrentChoice;
  Stats statsMatch{false};
  bool bApplyFileDone = false;

  bool BApplyFileDone() const { return bApplyFileDone; }

  /// Fills the record from the live game: island, structures, game manager, dealer, buttons, statistics.
  void PopulateFile();
  /// Applies the record to the live game across frames; run it on a component and poll BApplyFileDone.
  pel::Routine ApplyFile(ELoadMode _eLoadMode);

  /// Clears the int list and appends the structure id of each template (-1 for one without).
  static void PopulateGoList(std::vector<int>& _liIFill, const std::vector<pel::Ref<pel::GameObject>>& _liGoRead);
  /// Clears the template list and appends the template of each structure id; unknown ids add none.
  static void ApplyGoList(std::vector<pel::Ref<pel::GameObject>>& _liGoFill, const std::vector<int>& _liIRead);

  /// A new list with the same elements in the same order.
  template <class T>
  static std::vector<T> LiCopy(const std::vector<T>& _liI) {
    return std::vector<T>(_liI.begin(), _liI.end());
  }
};
