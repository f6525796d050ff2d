// LocalGameManager: the rules of a run.
#include "game/local_game_manager.h"

#include <algorithm>
#include <cmath>

#include "buildings/building.h"
#include "feedback/audio_manager.h"
#include "feedback/coin_manager.h"
#include "feedback/feedback_manager.h"
#include "game/buildorder_brain_b.h"
#include "game/stats_manager.h"
#include "islands/island_manager.h"
#include "islands/terrain_generator.h"
#include "persistence/save_load_manager.h"
#include "placement/ui_building_button.h"
#include "placement/ui_building_button_manager.h"
#include "placement/ui_building_choice.h"
#include "placement/ui_plus_buildings_button.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/input/cursor.h"
#include "ui/ui_canvas_manager.h"

namespace {

// The choice screen and the menu hold back dealing and the end of the run.
bool UiShowsChoiceOrMenu() {
  UiCanvasManager* ui = UiCanvasManager::singleton.get();
  // Without a canvas manager nothing counts as shown, so dealing and the end of the run are not
  // held back.
  if (!ui) return false;
  return ui->UIState() == UiCanvasManager::EUIState::InGamePicking ||
         ui->UIState() == UiCanvasManager::EUIState::MenuWithCurrent;
}

void RefreshPlusButton() {
  if (UIPlusBuildingsButton* plus = UIPlusBuildingsButton::singleton.get()) plus->UpdateButton();
}

int IslandScoreGoal(const IslandManager* islands, int index) {
  if (!islands || islands->liIslandsAndGoals.empty()) return 0;
  int last = static_cast<int>(islands->liIslandsAndGoals.size()) - 1;
  // Past the end of the list the last goal repeats: with four entries, island index 6 uses entry
  // 3. A missing or empty list was already answered with 0.
  return islands->liIslandsAndGoals[static_cast<size_t>(std::clamp(index, 0, last))].iScoreGoal;
}

}  // namespace

void LocalGameManager::Awake() { singleton = this; }

void LocalGameManager::Start() {
  StatsManager::OnGameStart();
  // The state is set before the event, so its listeners already see PreGame.
  eGameState = EGameState::PreGame;
  eventOnPreGame.Invoke();
  islandManager = IslandManager::singleton;
  CheckForNewBoosterPack();
  // Each placement reported by the button manager starts one delayed game-over check.
  if (UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get())
    controller->eventOnBuildingPlace.Add(this, [this] { CheckForGameOver(); });
  // Reads the islandManager fetched above, so it has to come after that assignment. Without a
  // manager the goal is 0.
  iRequiredScoreForNextIsland = IslandScoreGoal(islandManager.get(), 0);
  uiBuildingButtonManager = UiBuildingButtonManager::singleton;
#if defined(__linux__) && !defined(__ANDROID__)
  if (cursorTexture) pel::Cursor::SetImage(cursorTexture, {5, 2}, true);
#endif
}

void LocalGameManager::Update() {
  if (eGameState == EGameState::InGame && !SaveLoadManager::bInLoadTransition)
    StatsManager::statsMatch.fTotalTimePlayed += pel::Time::deltaTime;
}

// The score is stored first because both checks read it. The island flag only rises here: once the
// next island is available, a later drop in score does not take it back. CheckForNewIsland with
// its override can.
void LocalGameManager::SetIScore(int value) {
  iScore = value;
  CheckForNewBoosterPack();
  if (!bNextIslandAvailable) bNextIslandAvailable = FUnlockIslandProgress() >= 1.0f;
}

// The side effects of a transition run before eGameState changes, so event listeners still read
// the old state. Setting the current state again does nothing, which keeps the round start and
// game over effects from firing twice in a row.
void LocalGameManager::SetGameState(EGameState value) {
  if (value == eGameState) return;
  switch (value) {
    case EGameState::PreGame:
      break;
    case EGameState::InGame:
      eventOnRoundStart.Invoke();
      // eGameMode must already hold the new mode at this point. Sandbox starts from an emptied
      // inventory with one of each building; adding them also creates their buttons.
      if (eGameMode == EGameMode::Sandbox) {
        dicBuildingInventory.Clear();
        for (pel::GameObject* t : sandboxBuldings) AddBuildingToInventory(t, 1);
      }
      break;
    case EGameState::GameOver:
      if (AudioManager* audio = AudioManager::singleton.get()) audio->PlayGameOver();
      // The match is closed in the statistics before listeners hear of the game over, and the
      // autosave is deleted after them.
      StatsManager::OnMatchEnd();
      eventOnGameOver.Invoke();
      SaveLoadManager::DeleteAutosave();
      break;
  }
  eGameState = value;
}

// The multiplier applies to the whole required score and the product is cut to an integer before
// the offset is added. A required score of 100, multiplier 1.5 and offset 10 give a target of 160.
// Entered at 40, a score of 100 is then (100 - 40) / (160 - 40) = 0.5. Without a terrain generator
// the required score itself is the target.
float LocalGameManager::FUnlockIslandProgress() const {
  int target = iRequiredScoreForNextIsland;
  if (const TerrainGenerator* terrain = TerrainGenerator::singleton.get())
    target = terrain->IScoreGoalOffset() +
             static_cast<int>(terrain->FScoreGoalMultiplyer() * static_cast<float>(iRequiredScoreForNextIsland));
  return pel::Clamp01(pel::InverseLerp(static_cast<float>(iScoreWhenEnteredThisIsland), static_cast<float>(target),
                                       static_cast<float>(iScore)));
}

// ---------------------------------------------------------------- inventory

void LocalGameManager::AddBuildingToInventory(pel::GameObject* _goAdd, int _iAmount) {
  // Creates the button if this building has none yet; the count is kept separately in the
  // dictionary.
  EnsureBuildingButtonIsPresent(_goAdd);
  // Find gives a pointer to the stored count, so the addition changes the entry in place. A null
  // building gets no new entry.
  if (int* count = dicBuildingInventory.Find(_goAdd))
    *count += _iAmount;
  else if (_goAdd)
    dicBuildingInventory.TryAdd(_goAdd, _iAmount);
  CountBuildingsInInventoryForStats();
  StatsManager::statsMatch.CheckForAchievements();
}

void LocalGameManager::SubstractBuildingFromInventory(pel::GameObject* _goSubstract, int _iAmount) {
  // Buildings are never used up in sandbox.
  if (eGameMode == EGameMode::Sandbox) return;
  if (int* count = dicBuildingInventory.Find(_goSubstract))
    *count -= _iAmount;
  else if (_goSubstract)
    dicBuildingInventory.TryAdd(_goSubstract, -_iAmount);
  CountBuildingsInInventoryForStats();
}

int LocalGameManager::IBuildingsInInventory(pel::GameObject* _goCheck) const {
  // Sandbox reports one of everything, whatever the dictionary holds, so the stock never looks
  // empty.
  if (eGameMode == EGameMode::Sandbox) return 1;
  const int* count = dicBuildingInventory.Find(_goCheck);
  return count ? *count : 0;
}

// Adds up every count, negative ones included, and keeps the highest total seen. Sandbox stock is
// left out of the record.
void LocalGameManager::CountBuildingsInInventoryForStats() {
  int sum = 0;
  for (const auto& [template_, count] : dicBuildingInventory) sum += count;
  if (eGameMode == EGameMode::Default && sum > StatsManager::statsMatch.iMaxBuildingsInInventoryInAnyOrThisRun)
    StatsManager::statsMatch.iMaxBuildingsInInventoryInAnyOrThisRun = sum;
}

// Each building is registered in liGoAddedBuildings once. A known building gets its existing
// button looked up, and never a second one; the result is null if no manager exists or the button
// is no longer listed.
UiBuildingButton* LocalGameManager::EnsureBuildingButtonIsPresent(pel::GameObject* _goAdd) {
  UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
  if (std::find(liGoAddedBuildings.begin(), liGoAddedBuildings.end(), _goAdd) != liGoAddedBuildings.end()) {
    if (!controller) return nullptr;
    for (const auto& button : controller->liBuildingButtonsExisting)
      if (button && button->goResourceBuilding.get() == _goAdd) return button.get();
    return nullptr;
  }
  // Registered before the button is made, so a building gets a single attempt even when there is
  // no prefab or instantiation yields nothing.
  liGoAddedBuildings.push_back(_goAdd);
  if (!goBuildingButtonPrefab) return nullptr;
  pel::Transform* parent = controller ? controller->transButtonParent.get() : nullptr;
  pel::GameObject* goButton = pel::Instantiate(goBuildingButtonPrefab.get(), parent);
  if (!goButton) return nullptr;
  pel::Transform* t = goButton->transform();
  t->SetSiblingIndex(std::max(0, t->childCount() - 1));
  liGoButtons.push_back(goButton);
  t->SetLocalScale(pel::vec3::one);
  t->SetLocalPosition(pel::vec3::zero);
  UiBuildingButton* button = goButton->GetComponent<UiBuildingButton>();
  if (!button) return nullptr;
  if (controller) {
    auto& existing = controller->liBuildingButtonsExisting;
    // The check prevents a double entry in case the button is already in the manager's list.
    if (std::find(existing.begin(), existing.end(), button) == existing.end()) existing.push_back(button);
  }
  if (_goAdd)
    if (const Building* building = _goAdd->GetComponent<Building>()) button->buildingName = building->strBuildingName;
  button->goResourceBuilding = _goAdd;
  return button;
}

pel::GameObject* LocalGameManager::GetButton(pel::GameObject* _goOfInterest) const {
  // Buttons that no longer exist leave an empty reference in this list, so each entry is tested
  // before use.
  for (const auto& go : liGoButtons) {
    if (!go) continue;
    const UiBuildingButton* button = go->GetComponent<UiBuildingButton>();
    if (button && button->goResourceBuilding.get() == _goOfInterest) return go.get();
  }
  return nullptr;
}

// ---------------------------------------------------------------- packs

void LocalGameManager::CalculateBoosterPackProgress() {
  // Equal thresholds leave no span to interpolate over, so the score is compared directly and the
  // progress is either 0 or 1. Otherwise it is the position between the two: last 20, next 50 and
  // score 35 give 0.5.
  if (iRequiredScoreForNextPack == iRequiredScoreForLastPack)
    fBoosterPackProgress = iScore < iRequiredScoreForLastPack ? 0.0f : 1.0f;
  else
    fBoosterPackProgress = pel::Clamp01(pel::InverseLerp(static_cast<float>(iRequiredScoreForLastPack),
                                                         static_cast<float>(iRequiredScoreForNextPack),
                                                         static_cast<float>(iScore)));
}

void LocalGameManager::CheckForNewBoosterPack() {
  // Sandbox earns no packs.
  if (eGameMode == EGameMode::Sandbox) return;
  // At most 100 packs per check; a larger gain earns the rest at the next check.
  for (int pass = -99; pass <= 0; ++pass) {
    CalculateBoosterPackProgress();
    if (fBoosterPackProgress < 1.0f) return;
    // The counter is raised further down, so the very first pack arrives without this event.
    if (iUnlockedBoosterPacks != 0) eventOnNewBoosterPack.Invoke();
    // The curve is read at the number of packs unlocked before this one, so the first pack uses
    // the value at 0.
    int buildings = pel::RoundToInt(animCurveBuildingsPerPack.Evaluate(static_cast<float>(iUnlockedBoosterPacks)));
    int n = ++iUnlockedBoosterPacks;
    StatsManager::statsMatch.liIRequiredScoreForPack.push_back(iRequiredScoreForNextPack);
    // The old target becomes the lower end of the progress bar and must be saved before the new
    // target is written below.
    iRequiredScoreForLastPack = iRequiredScoreForNextPack;
    int count = static_cast<int>(liIGetNewBuildingsAtScore.size());
    // n already includes this pack, so the first one reads entry 1, or entry 0 if the list has
    // just one. Past the end the last entry repeats and the increase grows with each pack. With
    // the list 10, 20, 30, an increase of 5 and n = 4, the step is 30 plus 5 * (4 - 3), so a
    // threshold of 100 becomes 135.
    int step = count > 0 ? liIGetNewBuildingsAtScore[static_cast<size_t>(std::min(n, count - 1))] : 0;
    int next = iRequiredScoreForNextPack + step + iIncreaseRequiredScoreAfterList * std::max(n - count, 0);
    // Rounds down to a multiple of five: 137 becomes 135.
    iRequiredScoreForNextPack = static_cast<int>(std::floor(static_cast<float>(next) / 5.0f) * 5.0f);
    // One entry per pending pack, oldest first, holding the number of buildings it will deal. The
    // plus button is refreshed after the entry is in.
    liIPlusBuildingButtonsIncludingBuildingCounts.push_back(buildings);
    RefreshPlusButton();
  }
}

void LocalGameManager::OpenBuildingChoice() {
  if (liIPlusBuildingButtonsIncludingBuildingCounts.empty()) return;
  // Opening the choice drops the building remembered for undo.
  if (SaveLoadManager* slm = SaveLoadManager::singleton.get()) slm->buildingLastBuiltForUndo = nullptr;
  eventOnBuildingChoiceActivate.Invoke();
  if (UIBuildingChoice* choice = UIBuildingChoice::singleton.get()) choice->Activate();
}

void LocalGameManager::BuildingPackUnlocked() {
  // The quotas must be in the guaranteed queue before GetBuildings starts, because the dealer
  // serves that queue first.
  if (BuildorderBrainB* dealer = BuildorderBrainB::singleton.get()) dealer->SetNextGuaranteedBuilings();
  // Only called while a pack is pending; an empty queue would have nothing to deal.
  if (liIPlusBuildingButtonsIncludingBuildingCounts.empty()) return;
  // The oldest pending pack is the one being opened. Its count is copied out because the entry is
  // erased before the routine uses it.
  int count = liIPlusBuildingButtonsIncludingBuildingCounts.front();
  if (eGameMode == EGameMode::Default) {
    StatsManager::statsMatch.iReceivedBuildings += count;
    StatsManager::statsMatch.liIReceivedBuildings.push_back(count);
    ++StatsManager::statsMatch.iBuildingPacksUnlocked;
  }
  liIPlusBuildingButtonsIncludingBuildingCounts.erase(liIPlusBuildingButtonsIncludingBuildingCounts.begin());
  StartRoutine(GetBuildings(count));
}

pel::Routine LocalGameManager::GetBuildings(int _iAmount) {
  iLastGottenBuildingAmountSave = _iAmount;
  // Checks once per frame until the choice screen and the menu are gone. After that the loop below
  // has no waits, so the whole pack is dealt in one go.
  if (UIBuildingChoice::singleton)
    while (UiShowsChoiceOrMenu()) co_await pel::Wait::Frame();
  for (int i = 0; i < _iAmount; ++i) {
    eventOnInventoryRefill.Invoke();
    BuildorderBrainB* dealer = BuildorderBrainB::singleton.get();
    // A null result skips this building only; the loop goes on and the refill event still fires
    // for each step. The building is handed on through eventAddBuilding, and this routine does not
    // touch the inventory itself.
    pel::GameObject* building = dealer ? dealer->GoGetBuilding() : nullptr;
    if (building) eventAddBuilding.Invoke(building);
  }
}

// ---------------------------------------------------------------- islands and runs

void LocalGameManager::CheckForNewIsland(bool _bOverrideAvailable) {
  // Without the override this can only switch the flag on. With it the progress is computed
  // afresh, so the flag can also go back to false.
  if (!bNextIslandAvailable || _bOverrideAvailable) bNextIslandAvailable = FUnlockIslandProgress() >= 1.0f;
}

void LocalGameManager::TryTravelToNextIsland() {
  if (bNextIslandAvailable) TravelToNextIsland();
}

bool LocalGameManager::BTryToTravelToNextIsland() {
  if (!bNextIslandAvailable) return false;
  TravelToNextIsland();
  return true;
}

void LocalGameManager::TravelToNextIsland() {
  // The island is archived before the score, thresholds and island index below change.
  SaveLoadManager::ArchiveIsland();
  // Runs before iScore is read into old, so that any score still settled by finishing the coins is
  // included in it.
  if (CoinManager* coins = CoinManager::singleton.get()) coins->InstantlyFinishOffAllCoinTransitions();
  IslandManager* islands = islandManager ? islandManager.get() : IslandManager::singleton.get();
  if (islands) islands->BlockCurrentIslandFromAppearingAgain();

  int old = iScore;
  // Adds the bonus and rounds up to the next ten: 123 with a bonus of 50 makes 173, then 180, a
  // gain of 57. The score is assigned directly because SetIScore would run the pack and island
  // checks against the thresholds of the island being left.
  iScore = static_cast<int>(std::ceil(static_cast<double>(old + iNextIslandBonusScore) / 10.0)) * 10;
  Stats& stats = StatsManager::statsMatch;
  if (eGameMode == EGameMode::Default) {
    int gain = iScore - old;
    stats.iHighscore += gain;
    stats.iTotalScore += gain;
    stats.liIPlacedBuildings.push_back(-1);  // a travel is booked as a pseudo-placement
    // Pushed together with the -1 above, so that both lists grow by one entry and their indices
    // keep matching.
    stats.liIScorePerBuilding.push_back(gain);
    stats.liIWentToNextIslandAtScores.push_back(old);
  }
  if (BuildorderBrainB* dealer = BuildorderBrainB::singleton.get()) dealer->Reset();

  // With both thresholds equal to the score, the progress counts as 1 and the next pack check
  // grants a pack at once. iUnlockedBoosterPacks is not reset, so the steps between packs continue
  // from where they were.
  iRequiredScoreForNextPack = iScore;
  iRequiredScoreForLastPack = iScore;
  ++iCurrentActiveIsland;
  iScoreWhenEnteredThisIsland = iScore;
  // Uses the index raised just above, so this is the new island's goal, counted from the score on
  // arrival.
  iRequiredScoreForNextIsland = iScore + IslandScoreGoal(islands, iCurrentActiveIsland);
  // Without this the flag of the old island would allow another journey straight away.
  bNextIslandAvailable = false;

  if (eGameMode == EGameMode::Default) {
    ++stats.iMaxIslandsReachedInAnyOrThisRun;
    ++stats.iTotalIslandsReached;
  }
  stats.CheckForAchievements();
  // Loading comes last, when score, thresholds and statistics already describe the new island.
  SaveLoadManager::Load(SaveGame::ELoadMode::NextIsland, iCurrentActiveIsland, "");
}

void LocalGameManager::NewGame() {
  SaveLoadManager::ArchiveIsland();
  if (CoinManager* coins = CoinManager::singleton.get()) coins->InstantlyFinishOffAllCoinTransitions();
  // The running match is closed in the statistics before the load for the new game begins.
  StatsManager::OnMatchEnd();
  SaveLoadManager::Load(SaveGame::ELoadMode::NewGame, 0, "");
  SetGameState(EGameState::InGame);
  if (UiCanvasManager* ui = UiCanvasManager::singleton.get()) ui->ToTransition();
}

void LocalGameManager::StartRound() {
  SetGameState(EGameState::InGame);
  if (UiCanvasManager* ui = UiCanvasManager::singleton.get()) ui->ToStartMatch();
  // A round may begin with nothing to place, so the end conditions are checked right away.
  CheckForGameOver();
}

void LocalGameManager::GameModeToDefault() {
  // The old mode is remembered because the decision below depends on it. The new mode is set
  // before the round starts, since SetGameState reads it to decide on the sandbox inventory.
  EGameMode previous = eGameMode;
  eGameMode = EGameMode::Default;
  NewGameButCheckCurrentIslandForBeingEmpty(previous);
}

void LocalGameManager::GameModeToSandbox() {
  EGameMode previous = eGameMode;
  eGameMode = EGameMode::Sandbox;
  NewGameButCheckCurrentIslandForBeingEmpty(previous);
}

void LocalGameManager::NewGameButCheckCurrentIslandForBeingEmpty(EGameMode previousGameMode) {
  // Leaving sandbox always starts a new game, and so does a run with something built. Only a
  // default run with no buildings built goes on to StartRound.
  if (previousGameMode == EGameMode::Sandbox || StatsManager::statsMatch.iBuildingsBuilt != 0)
    NewGame();
  else
    StartRound();  // a default run with nothing built yet keeps its island
}

// ---------------------------------------------------------------- game over and pause

void LocalGameManager::CheckForGameOver() {
  if (eGameMode == EGameMode::Sandbox) return;
  // Each call starts its own routine, so several can be waiting together. Once one has ended the
  // run, the others find GameOver set and do nothing.
  StartRoutine(DelayGameOverCheckUntilCoinsArrived());
}

pel::Routine LocalGameManager::DelayGameOverCheckUntilCoinsArrived() {
  co_await pel::Wait::Frame();
  for (;;) {
    CoinManager* coins = CoinManager::singleton.get();
    // Coins still on their way can raise the score and with it bring a pack or the next island, so
    // the verdict waits for them. A balance of zero or less counts as arrived, and without a coin
    // manager there is nothing to wait for.
    if (!coins || (!coins->BCoinBarFeedbackRunning() && coins->iCoinsInTransitionBalance <= 0)) break;
    co_await pel::Wait::Frame();
  }
  co_await pel::Wait::Frame();
  // The conditions are read only now, after the waits, because the inventory, the pending packs or
  // the open screen may have changed meanwhile.
  if (GameOverConditionsHold()) SetGameState(EGameState::GameOver);
}

bool LocalGameManager::GameOverConditionsHold() const {
  // A single building left in stock keeps the run alive; counts of zero or below do not.
  for (const auto& [template_, count] : dicBuildingInventory)
    if (count > 0) return false;
  if (const FeedbackManager* feedback = FeedbackManager::singleton.get())
    if (feedback->IButtonsInTransition() > 0) return false;
  // A pending pack or an available island still gives the player a way to go on, and an open
  // choice or menu postpones the verdict.
  return eGameState != EGameState::GameOver && !UiShowsChoiceOrMenu() && !bNextIslandAvailable &&
         liIPlusBuildingButtonsIncludingBuildingCounts.empty();
}

void LocalGameManager::PauseGame(bool _bPause) {
  if (bGamePaused == _bPause) return;
  bGamePaused = _bPause;
  // Resuming sets the time scale to 1, not to the value it had before the pause. The check above
  // makes repeated calls with the same value harmless to a scale set elsewhere.
  pel::Time::timeScale = _bPause ? 0.0f : 1.0f;
}

PEL_RESET_HOOK(local_game_manager) { LocalGameManager::iGameVersionInstalled = 1; }

PEL_REGISTER_ENUM(LocalGameManager::EGameState) {
  PEL_VALUE(PreGame);
  PEL_VALUE(InGame);
  PEL_VALUE(GameOver);
}
PEL_REGISTER_ENUM(LocalGameManager::EGameMode) {
  PEL_VALUE(Default);
  PEL_VALUE(Sandbox);
}
PEL_REGISTER_COMPONENT(LocalGameManager) {
  PEL_FIELD(goBuildingButtonPrefab);
  PEL_FIELD(liIGetNewBuildingsAtScore);
  PEL_FIELD(iIncreaseRequiredScoreAfterList);
  PEL_FIELD(animCurveBuildingsPerPack);
  PEL_FIELD(iNextIslandBonusScore);
  PEL_FIELD(sandboxBuldings);
  PEL_FIELD(cursorTexture);
  // From here on the list covers the state of the run as well as authored settings. The building
  // inventory and the button lists are not part of it.
  PEL_FIELD(eGameState);
  PEL_FIELD(eGameMode);
  PEL_FIELD(bGamePaused);
  PEL_FIELD(iScore);
  PEL_FIELD(iRequiredScoreForNextPack);
  PEL_FIELD(iRequiredScoreForLastPack);
  PEL_FIELD(iUnlockedBoosterPacks);
  PEL_FIELD(fBoosterPackProgress);
  PEL_FIELD(liIPlusBuildingButtonsIncludingBuildingCounts);
  PEL_FIELD(iLastGottenBuildingAmountSave);
  PEL_FIELD(iRequiredScoreForNextIsland);
  PEL_FIELD(iScoreWhenEnteredThisIsland);
  PEL_FIELD(iCurrentActiveIsland);
  PEL_FIELD(bNextIslandAvailable);
  PEL_FIELD(bViewingArchivedIsland);
  PEL_FIELD(iGameVersionCurrentlyPlayingOn);
  PEL_FIELD(eventOnPreGame);
  PEL_FIELD(eventOnRoundStart);
  PEL_FIELD(eventOnGameOver);
  PEL_FIELD(eventOnNewBoosterPack);
  PEL_FIELD(eventOnBuildingChoiceActivate);
  PEL_FIELD(eventOnInventoryRefill);
  PEL_FIELD(eventAddBuilding);
  PEL_METHOD(OpenBuildingChoice);
  PEL_METHOD(BuildingPackUnlocked);
  PEL_METHOD(TryTravelToNextIsland);
  PEL_METHOD(TravelToNextIsland);
  PEL_METHOD(NewGame);
  PEL_METHOD(StartRound);
  PEL_METHOD(GameModeToDefault);
  PEL_METHOD(GameModeToSandbox);
  PEL_METHOD(CheckForGameOver);
  PEL_METHOD(CheckForNewBoosterPack);
  PEL_METHOD(PauseGame);
  PEL_METHOD(AddScore);
}
