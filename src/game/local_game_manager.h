// LocalGameManager: owner of a run (state, mode, score, inventory, pack thresholds, island progress, game over).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/custom_events.h"
#include "platform/core/core.h"
#include "platform/core/ordered_map.h"
#include "platform/render/texture_2d.h"

class IslandManager;
class UiBuildingButton;
class UiBuildingButtonManager;

class LocalGameManager : public pel::Component {
 public:
  enum class EGameState : int { PreGame = 0, InGame = 1, GameOver = 2 };
  enum class EGameMode : int { Default = 0, Sandbox = 1 };

  static inline pel::Ref<LocalGameManager> singleton;
  /// Content version of this build, given to new runs.
  static inline int iGameVersionInstalled = 1;

  // Authored settings.
  /// Template of one building button, instantiated once per building kind.
  pel::Ref<pel::GameObject> goBuildingButtonPrefab;
  /// Score increments between successive packs, indexed by the packs earned so far; at least one entry.
  std::vector<int> liIGetNewBuildingsAtScore;
  /// Extra increment per pack for every pack earned beyond the list.
  int iIncreaseRequiredScoreAfterList = 2;
  /// x: packs earned before this one, y: buildings the pack deals.
  pel::Curve animCurveBuildingsPerPack;
  int iNextIslandBonusScore = 200;
  /// The buildings offered in sandbox mode, one of each.
  std::vector<pel::Ref<pel::GameObject>> sandboxBuldings;
  /// Pointer cursor image of the Linux desktop player.
  pel::Texture2DPtr cursorTexture;

  // Run state.
  EGameState eGameState = EGameState::PreGame;
  EGameMode eGameMode = EGameMode::Default;
  bool bGamePaused = false;
  int iScore = 0;
  int iRequiredScoreForNextPack = 0;
  int iRequiredScoreForLastPack = 0;
  /// Packs earned on the current island.
  int iUnlockedBoosterPacks = 0;
  float fBoosterPackProgress = 0.0f;
  /// Earned but unopened packs, oldest first; each entry is the number of buildings it deals.
  std::vector<int> liIPlusBuildingButtonsIncludingBuildingCounts;
  int iLastGottenBuildingAmountSave = 0;
  /// Absolute score at which the next island opens (before the terrain generator's adjustment).
  int iRequiredScoreForNextIsland = 0;
  int iScoreWhenEnteredThisIsland = 0;
  int iCurrentActiveIsland = 0;
  bool bNextIslandAvailable = false;
  bool bViewingArchivedIsland = false;
  /// Set once play was shown in this session.
  bool bPlayerHasAlreadyBeenInGame = false;
  int iGameVersionCurrentlyPlayingOn = -1;
  /// Buildings held, by template; a count may be zero or negative.
  pel::OrderedMap<pel::GameObject*, int> dicBuildingInventory;
  /// Every template that ever got a button, in creation order.
  std::vector<pel::Ref<pel::GameObject>> liGoAddedBuildings;
  /// The created button objects, same order.
  std::vector<pel::Ref<pel::GameObject>> liGoButtons;
  pel::Ref<IslandManager> islandManager;
  pel::Ref<UiBuildingButtonManager> uiBuildingButtonManager;

  // Event hooks.
  pel::EventHook<> eventOnPreGame;
  pel::EventHook<> eventOnRoundStart;
  pel::EventHook<> eventOnGameOver;
  /// Raised for every pack earned except the first of an island.
  pel::EventHook<> eventOnNewBoosterPack;
  pel::EventHook<> eventOnBuildingChoiceActivate;
  /// Raised once before each building dealt from an opened pack.
  pel::EventHook<> eventOnInventoryRefill;
  /// Raised once for each building dealt; the building reaches the inventory when its flight lands.
  CustomEvents::GoEvent eventAddBuilding;

  // Properties.
  int IScore() const { return iScore; }
  /// Stores the score, then checks the pack thresholds and the island goal.
  void SetIScore(int value);
  EGameState GameState() const { return eGameState; }
  /// Runs the new state's side effects, then stores it; the current state is a no-op.
  void SetGameState(EGameState value);
  EGameMode GameMode() const { return eGameMode; }
  void SetGameMode(EGameMode value) { eGameMode = value; }
  bool BGamePaused() const { return bGamePaused; }
  void SetBGamePaused(bool value) { PauseGame(value); }
  pel::OrderedMap<pel::GameObject*, int>& DicBuildingInventory() { return dicBuildingInventory; }
  int IRequiredScoreForNextPack() const { return iRequiredScoreForNextPack; }
  void SetIRequiredScoreForNextPack(int v) { iRequiredScoreForNextPack = v; }
  int IScoreToNextPack() const { return iRequiredScoreForNextPack; }
  void SetIScoreToNextPack(int v) { iRequiredScoreForNextPack = v; }
  int IRequiredScoreForLastPack() const { return iRequiredScoreForLastPack; }
  void SetIRequiredScoreForLastPack(int v) { iRequiredScoreForLastPack = v; }
  int IScoreForLastPack() const { return iRequiredScoreForLastPack; }
  void SetIScoreForLastPack(int v) { iRequiredScoreForLastPack = v; }
  int IUnlockedBoosterPacks() const { return iUnlockedBoosterPacks; }
  void SetIUnlockedBoosterPacks(int v) { iUnlockedBoosterPacks = v; }
  float FBoosterPackProgress() const { return fBoosterPackProgress; }
  int IRequiredScoreForNextIsland() const { return iRequiredScoreForNextIsland; }
  void SetIRequiredScoreForNextIsland(int v) { iRequiredScoreForNextIsland = v; }
  int IScoreWhenEnteredThisIsland() const { return iScoreWhenEnteredThisIsland; }
  void SetIScoreWhenEnteredThisIsland(int v) { iScoreWhenEnteredThisIsland = v; }
  int ICurrentActiveIsland() const { return iCurrentActiveIsland; }
  void SetICurrentActiveIsland(int v) { iCurrentActiveIsland = v; }
  bool BNextIslandAvailable() const { return bNextIslandAvailable; }
  /// Progress from the island's entry score to its (adjusted) goal, 0..1.
  float FUnlockIslandProgress() const;

  // Inventory.
  /// Accepts negative amounts; works in both modes.
  void AddBuildingToInventory(pel::GameObject* _goAdd, int _iAmount);
  /// Nothing in sandbox mode; a template not held is inserted with a negative count.
  void SubstractBuildingFromInventory(pel::GameObject* _goSubstract, int _iAmount);
  /// 1 for every template in sandbox mode.
  int IBuildingsInInventory(pel::GameObject* _goCheck) const;
  /// The kind's button, created on first use; none when an old kind has lost its button.
  UiBuildingButton* EnsureBuildingButtonIsPresent(pel::GameObject* _goAdd);
  pel::GameObject* GetButton(pel::GameObject* _goOfInterest) const;

  // Packs.
  void CalculateBoosterPackProgress();
  void CheckForNewBoosterPack();
  void OpenBuildingChoice();
  void BuildingPackUnlocked();
  /// Deals _iAmount buildings once no choice screen or menu is shown.
  pel::Routine GetBuildings(int _iAmount);

  // Islands and runs.
  void CheckForNewIsland(bool _bOverrideAvailable);
  void TryTravelToNextIsland();
  bool BTryToTravelToNextIsland();
  void TravelToNextIsland();
  void NewGame();
  void StartRound();
  void GameModeToDefault();
  void GameModeToSandbox();
  void NewGameButCheckCurrentIslandForBeingEmpty(EGameMode previousGameMode);
  void SetGameModeWhenLoading(EGameMode _eGoToMode) { eGameMode = _eGoToMode; }
  void CheckForGameOver();
  void PauseGame(bool _bPause);
  /// Debug control: +200 without any pack or island check.
  void AddScore() { iScore += 200; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void CountBuildingsInInventoryForStats();
  pel::Routine DelayGameOverCheckUntilCoinsArrived();
  bool GameOverConditionsHold() const;
};
