// IslandManager: the island sequence of a run, the creation routine and the island choice screen.
#pragma once
#include <string>
#include <vector>

#include "islands/island_plus_score_goal.h"
#include "platform/core/core.h"

namespace pel {
class Text;
}
class TerrainGenerator;

class IslandManager : public pel::Component {
 public:
  static inline pel::Ref<IslandManager> singleton;
  static constexpr int kIslandCount = 22;

  /// Final world position of every island.
  pel::Vector3 v3OriginIslandSpawnPos{0, 0, 0};
  /// Entry k belongs to the k-th island of a run; the last entry serves every later island.
  std::vector<IslandPlusScoreGoal> liIslandsAndGoals;
  pel::Ref<pel::GameObject> goCurrentIsland;
  /// Generator state when the creation routine began; the save stores it.
  pel::Random::State randomStateCreation;
  int iCurrentIslandIndex = 0;
  /// One template per island number.
  std::vector<pel::Ref<pel::GameObject>> liGoAllIslandPrefabs;
  /// Template indices of the islands already played in this run.
  std::vector<int> liIIslandsInThisRun;
  int iCurrentIslandId = 0;
  bool bCreateNewIslandDone = false;
  /// The creation routine's own generator state, parked while it waits.
  pel::Random::State randomStateContinue;
  /// Chosen island, 0-based (island N of the choice screen is number N-1).
  int islandNumber = 0;
  /// Unlock flags of islands 2 to 22; 1 means unlocked.
  int Leve2Video = 0;
  int Leve3Video = 0;
  int Leve4Video = 0;
  int Leve5Video = 0;
  int Leve6Video = 0;
  int Leve7Video = 0;
  int Leve8Video = 0;
  int Leve9Video = 0;
  int Leve10Video = 0;
  int Leve11Video = 0;
  int Leve12Video = 0;
  int Leve13Video = 0;
  int Leve14Video = 0;
  int Leve15Video = 0;
  int Leve16Video = 0;
  int Leve17Video = 0;
  int Leve18Video = 0;
  int Leve19Video = 0;
  int Leve20Video = 0;
  int Leve21Video = 0;
  int Leve22Video = 0;
  /// Lock badges on the choice screen's buttons of islands 2 to 22.
  pel::Ref<pel::GameObject> Image02Video;
  pel::Ref<pel::GameObject> Image03Video;
  pel::Ref<pel::GameObject> Image04Video;
  pel::Ref<pel::GameObject> Image05Video;
  pel::Ref<pel::GameObject> Image06Video;
  pel::Ref<pel::GameObject> Image07Video;
  pel::Ref<pel::GameObject> Image08Video;
  pel::Ref<pel::GameObject> Image09Video;
  pel::Ref<pel::GameObject> Image10Video;
  pel::Ref<pel::GameObject> Image11Video;
  pel::Ref<pel::GameObject> Image12Video;
  pel::Ref<pel::GameObject> Image13Video;
  pel::Ref<pel::GameObject> Image14Video;
  pel::Ref<pel::GameObject> Image15Video;
  pel::Ref<pel::GameObject> Image16Video;
  pel::Ref<pel::GameObject> Image17Video;
  pel::Ref<pel::GameObject> Image18Video;
  pel::Ref<pel::GameObject> Image19Video;
  pel::Ref<pel::GameObject> Image20Video;
  pel::Ref<pel::GameObject> Image21Video;
  pel::Ref<pel::GameObject> Image22Video;
  /// The island choice panel.
  pel::Ref<pel::GameObject> ChoiceIsland;
  /// Status line.
  pel::Ref<pel::Text> text;
  /// True while the creation routine is parked (between a park and its resume).
  bool bParked = false;
  /// Whether the last creation rebuilt the island from the record instead of generating it.
  bool bLastRebuiltFromRecord = false;
  /// Template index the next creation uses instead of the chosen island (-1: the choice). A stored
  /// run is rebuilt on the template it was played on, whatever the choice has become since.
  int iIslandIdForNextCreation = -1;

  const std::vector<IslandPlusScoreGoal>& LiIslandsAndGoals() const { return liIslandsAndGoals; }
  pel::GameObject* GoCurrentIsland() const { return goCurrentIsland.get(); }
  bool BCreateNewIslandDone() const { return bCreateNewIslandDone; }

  /// Replaces the current island across frames; poll BCreateNewIslandDone.
  pel::Routine CreateNewIsland();
  /// The template of the chosen island; advances iCurrentIslandIndex.
  pel::GameObject* GoGetRandomTerrainPrefab();
  /// Keeps the current island from being chosen again in this run.
  void BlockCurrentIslandFromAppearingAgain();
  void SetIslandNumber(int NumberIsland) { islandNumber = NumberIsland; }
  /// Shows the island choice panel in front of the other screens.
  void ShowChoiceIsland();
  /// Advances the chosen island and unlocks the one after it.
  void SetNextIsland2();

  // Choice handlers of the 22 buttons.
  void Set01() { Choose(1); }
  void Set02() { Choose(2); }
  void Set03() { Choose(3); }
  void Set04() { Choose(4); }
  void Set05() { Choose(5); }
  void Set06() { Choose(6); }
  void Set07() { Choose(7); }
  void Set08() { Choose(8); }
  void Set09() { Choose(9); }
  void Set10() { Choose(10); }
  void Set11() { Choose(11); }
  void Set12() { Choose(12); }
  void Set13() { Choose(13); }
  void Set14() { Choose(14); }
  void Set15() { Choose(15); }
  void Set16() { Choose(16); }
  void Set17() { Choose(17); }
  void Set18() { Choose(18); }
  void Set19() { Choose(19); }
  void Set20() { Choose(20); }
  void Set21() { Choose(21); }
  void Set22() { Choose(22); }
  // Unlock handlers, called when a rewarded video for the island has been watched.
  void load02() { Unlock(2); }
  void load03() { Unlock(3); }
  void load04() { Unlock(4); }
  void load05() { Unlock(5); }
  void load06() { Unlock(6); }
  void load07() { Unlock(7); }
  void load08() { Unlock(8); }
  void load09() { Unlock(9); }
  void load10() { Unlock(10); }
  void load11() { Unlock(11); }
  void load12() { Unlock(12); }
  void load13() { Unlock(13); }
  void load14() { Unlock(14); }
  void load15() { Unlock(15); }
  void load16() { Unlock(16); }
  void load17() { Unlock(17); }
  void load18() { Unlock(18); }
  void load19() { Unlock(19); }
  void load20() { Unlock(20); }
  void load21() { Unlock(21); }
  void load22() { Unlock(22); }

  /// Unlock flag of island N (2..22); island 1 and numbers outside the list read as unlocked / locked.
  int IFlag(int _iIsland) const;
  /// "Leve<N>Video".
  static std::string StrFlagKey(int _iIsland);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Choose(int _iIsland);
  void Unlock(int _iIsland);
  void StartOrTravel();
  void SetFlag(int _iIsland, int _iValue);
  void SetBadgeVisible(int _iIsland, bool _bVisible);
  void Park();
  void Resume();
  void DestroyRegisteredStructures(const pel::GameObject* _goKeep);
};
