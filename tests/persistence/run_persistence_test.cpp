// Whole runs that end and start again: the stored run comes back field by field, the next offer is
// the one it would have been, travel keeps the run, and damaged files never cost the player a run.
#include <map>
#include <regex>

#include "persistence/on_transition_mid_destroy.h"
#include "persistence/run_persistence_fixture.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/storage/preferences.h"
#include "placement/ui_building_choice.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;

// Ids below 100 are buildings; the rest, such as the island's nature, start at 100. Ids 3, 57, 100
// and 214 would count as 2.
int BuildingsIn(const SaveGame& r) {
  return static_cast<int>(std::count_if(r.liIStructIds.begin(), r.liIStructIds.end(), [](int id) { return id < 100; }));
}

TEST_F(RunOnGeneratedIsland, AWholeRunComesBackFieldByFieldAfterTheGameEnds) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(PlaceOne()) << "placement " << i;
  // Three placements may or may not earn a pack, depending on their score, so one is opened just
  // when the plus button is shown.
  if (UIPlusBuildingsButton::singleton->gameObject()->activeInHierarchy()) OpenWaitingPack();
  ASSERT_TRUE(PlaceOne());
  const int scoreBeforeTravel = gm->IScore();
  TravelThroughTheUi();
  ASSERT_EQ(gm->ICurrentActiveIsland(), 1);
  // The arrival score is checked for a gain and for rounding. From 37, an arrival at 240 passes
  // both checks; 235 fails both. The steps of 5 that TravelThroughTheUi adds would by themselves
  // leave a score ending in 2 or 7.
  EXPECT_GE(gm->IScore(), scoreBeforeTravel + 200);
  EXPECT_EQ(gm->IScore() % 10, 0);
  OpenWaitingPack();  // the new island's first pack
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(PlaceOne()) << "placement on the second island " << i;
  // A placement's autosave counts its coins still in flight; when they cross a pack threshold the
  // pack is earned on arrival (and again by the load's own check), after that save. Save once
  // more with everything landed, as the next save point would, so the file is the whole state.
  SaveLoadManager::PerformAutosave();

  const SaveGame stored = Decoded(Autosave());
  ASSERT_EQ(stored.iCurrentActiveIsland, 1);
  ASSERT_FALSE(stored.liIPlaceableIds.empty()) << "the island is stored for rebuilding";
  // Read with no step after the save, so file and live game describe the same moment. Live holds
  // ids, counts and states instead of pointers into the scene, so it can be compared after Restart
  // has reset the engine.
  const Live before = ReadLive();

  Restart();
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::MenuWithCurrent);
  EXPECT_TRUE(IslandManager::singleton->bLastRebuiltFromRecord) << "rebuilt, not generated again";
  // Fills the record again from the rebuilt game. The comparison then covers the whole way from
  // file to live game and back, and a field that was read but never applied to the game shows up
  // as a difference.
  SaveLoadManager::saveGameCurrent.PopulateFile();
  ExpectSameRecord(stored, SaveLoadManager::saveGameCurrent);
  ExpectSameLive(before, ReadLive());

  // And it goes on: continuing from the menu, the next placement is stored on top.
  ClickShown("Continue");
  EXPECT_EQ(gm->GameState(), LocalGameManager::EGameState::InGame);
  ASSERT_TRUE(PlaceOne());
  // Autosave() waits for the save writer, so this reads the file the placement just caused. One
  // placement adds one structure id.
  EXPECT_EQ(Decoded(Autosave()).liIStructIds.size(), stored.liIStructIds.size() + 1);
}

TEST_F(RunOnGeneratedIsland, TheNextOfferAfterAReloadIsTheOneWithoutIt) {
  // Stops at the first pack earned. The limit of 12 makes a run that never earns one fail at the
  // assert below instead of looping on.
  for (int i = 0; i < 12 && !UIPlusBuildingsButton::singleton->gameObject()->activeInHierarchy(); ++i)
    ASSERT_TRUE(PlaceOne());
  ASSERT_TRUE(UIPlusBuildingsButton::singleton->gameObject()->activeInHierarchy()) << "a pack was earned";
  OpenPackThroughThePlusButton();
  const BuildorderBrainB* dealer = BuildorderBrainB::singleton.get();
  // The offer is kept as pack indices because the dealer and its packs belong to the scene that
  // Restart replaces. After it, the singletons are fetched again and their offer is turned into
  // indices the same way.
  const std::vector<int> offered = dealer->LiIBBPacksToIndecies(UIBuildingChoice::singleton->liBuildingPackSelection);
  ASSERT_FALSE(offered.empty());

  Restart();  // the choice was open, not made: the autosave is the placement's
  ClickShown("Continue");
  OpenPackThroughThePlusButton();
  EXPECT_EQ(BuildorderBrainB::singleton->LiIBBPacksToIndecies(UIBuildingChoice::singleton->liBuildingPackSelection),
            offered);
}

TEST_F(RunOnGeneratedIsland, TravelArchivesResetsTheIslandAndStoresTheNewOne) {
  ASSERT_TRUE(PlaceOne());
  ASSERT_TRUE(PlaceOne());
  std::vector<std::string> events;
  SaveLoadManager* slm = SaveLoadManager::singleton.get();
  // The handlers capture locals of this test by reference. That holds because TravelThroughTheUi
  // waits for the transition to end before it returns.
  slm->eventOnTransitionStart.Add([&] { events.push_back("start"); });
  slm->eventOnTransitionMidEnd.Add([&] {
    events.push_back("mid");
    EXPECT_EQ(slm->ETransitionStateCurrent(), SaveLoadManager::EtransitionState::TransitionMid);
    // Reading the file inside the handler proves the order: Autosave() waits for what the writer
    // was already handed, so the new island's save must have been requested before this event
    // fires.
    EXPECT_EQ(Decoded(Autosave()).iCurrentActiveIsland, 1) << "the new island is stored before the camera comes down";
  });
  slm->eventOnTransitionEnd.Add([&] { events.push_back("end"); });
  int packsAnnounced = 0;
  // The flag adds 1 during a transition and 0 otherwise. TravelThroughTheUi raises the score
  // before it travels, and a pack announced by that is allowed.
  gm->eventOnNewBoosterPack.Add([&] { packsAnnounced += SaveLoadManager::bInLoadTransition; });
  // Has to be decoded before the travel, whose own save replaces this file. Later checks compare
  // its structure ids and not its score, which still climbs to the goal before the player leaves.
  const SaveGame lastOnOldIsland = Decoded(Autosave());

  TravelThroughTheUi();
  // Comparing the whole list checks the order and also that each event fired exactly once.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "mid", "end"}));
  EXPECT_EQ(slm->ETransitionStateCurrent(), SaveLoadManager::EtransitionState::NotInTransition);
  EXPECT_NE(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::MenuWithCurrent) << "travel stays in play";
  EXPECT_NE(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::InGameTransition);
  // What the old island held is gone; the new island's first pack waits, earned silently.
  for (const auto& [kind, count] : gm->dicBuildingInventory) EXPECT_EQ(count, 0);
  EXPECT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size(), 1u);
  EXPECT_EQ(gm->iUnlockedBoosterPacks, 1);
  EXPECT_EQ(packsAnnounced, 0);
  EXPECT_TRUE(BuildorderBrainB::singleton->liGoUnlockedBuildings.empty()) << "the dealer starts the island afresh";
  EXPECT_EQ(gm->iRequiredScoreForLastPack, gm->IScore()) << "the first pack's threshold is the arrival score";
  for (const auto& id : SaveLoadManager::liStructIDRegister) EXPECT_GE(id->iID, 100) << "no building came along";

  // The backup holds the state the player left; an archive of the old island was written.
  EXPECT_EQ(Decoded(Backup()).liIStructIds, lastOnOldIsland.liIStructIds);
  int archives = 0;
  for (const fs::path& file : Archives()) {
    const std::string name = file.filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex("Archi_[0-9]{17}\\.archi"))) << name;
    SaveGame archived = Decoded(file);
    EXPECT_TRUE(archived.bViewingArchivedIsland);
    // The folder can also hold the archive of the empty state that a first start writes. Matching
    // the island number and the structure ids picks out the archive of the island just left.
    if (archived.iCurrentActiveIsland == 0 && archived.liIStructIds == lastOnOldIsland.liIStructIds) ++archives;
  }
  EXPECT_EQ(archives, 1) << "the island left behind is archived";
}

TEST_F(RunOnGeneratedIsland, AStoredRunIsRebuiltOnItsOwnIslandWhateverTheChoiceBecameSince) {
  ASSERT_TRUE(PlaceOne());
  ASSERT_TRUE(PlaceOne());
  IslandManager* im = IslandManager::singleton.get();
  const std::string island = im->goCurrentIsland->name;
  const int played = im->iCurrentIslandId;
  const Live before = ReadLive();
  // Another island chosen just before the game was cut off: the choice is stored, its new game not.
  const int other = played == 4 ? 5 : 4;
  Preferences::SetInt("islandNumber", other);
  ASSERT_TRUE(Preferences::Save());

  Restart();
  // Fetched again because the earlier pointer belonged to the scene from before the restart.
  im = IslandManager::singleton.get();
  EXPECT_EQ(im->islandNumber, other) << "the choice itself stays for the next new game";
  EXPECT_EQ(im->iCurrentIslandId, played);
  EXPECT_EQ(im->goCurrentIsland->name, island);
  ExpectSameLive(before, ReadLive());

  // The next new game is made on the chosen island.
  gm->NewGame();
  WaitForTransition();
  EXPECT_EQ(IslandManager::singleton->iCurrentIslandId, other);
}

// Built on World directly: LoadGameScene steps until start-up's load is over, while this test has
// to look at the frames in between.
class FirstStart : public World {};

TEST_F(FirstStart, WritesAnArchiveOfTheEmptyStateThenTheAutosaveAndNoBackup) {
  InputInjector::SetScreenSize(1280, 720);
  ASSERT_TRUE(AssetDatabase::Main().LoadScene("scenes/game"));
  SaveLoadManager* slm = SaveLoadManager::singleton.get();
  ASSERT_NE(slm, nullptr);
  Step();
  EXPECT_TRUE(SaveLoadManager::bInLoadTransition);
  // The first transition starts at its middle: the first island shows without the rise.
  Step();
  EXPECT_TRUE(slm->animatorCamera->GetCurrentAnimatorStateInfo(0).IsName("IslandTransitionMid"));
  EXPECT_EQ(slm->ETransitionStateCurrent(), SaveLoadManager::EtransitionState::TransitionMid);
  ASSERT_NE(slm->particleSystemPrewarm.get(), nullptr);
  EXPECT_TRUE(slm->particleSystemPrewarm->isPlaying());
  EXPECT_GT(slm->particleSystemPrewarm->particleCount(), 20) << "the motes were pre-run, not just started";
  // Autosave() has waited for the writer, so a missing file here means that no save was requested
  // yet, not that one is still being written.
  const fs::path autosave = Autosave();
  EXPECT_FALSE(fs::exists(autosave)) << "a new game is stored once its island stands";
  const std::vector<fs::path> archives = Archives();
  ASSERT_EQ(archives.size(), 1u);
  auto archived = DecodeSaveGame(*Storage::ReadFile(archives[0]));
  ASSERT_TRUE(archived.ok());
  EXPECT_TRUE(archived->bViewingArchivedIsland);
  EXPECT_TRUE(archived->liIStructIds.empty());

  // The limit turns a transition that never ends into a failed assert instead of a hang.
  for (int i = 0; i < 5000 && SaveLoadManager::bInLoadTransition; ++i) Step();
  ASSERT_FALSE(SaveLoadManager::bInLoadTransition);
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::MenuNoCurrent);
  EXPECT_EQ(LocalGameManager::singleton->GameState(), LocalGameManager::EGameState::PreGame);
  // The path was taken earlier, so this wait is needed before looking for the file; the save may
  // still be with the writer when the transition ends.
  SaveLoadManager::WaitForSaves();
  ASSERT_TRUE(fs::exists(autosave));
  // A backup appears when a second save pushes the first autosave aside, and so far there has been
  // one.
  EXPECT_FALSE(fs::exists(Backup()));
  auto stored = DecodeSaveGame(*Storage::ReadFile(autosave));
  ASSERT_TRUE(stored.ok()) << stored.error();
  EXPECT_FALSE(stored->liIStructIds.empty()) << "the new island's nature";
  EXPECT_FALSE(stored->liIPlaceableIds.empty());
  EXPECT_NE(stored->randomStateIslandCreation, Random::State{});
}

// ---------------------------------------------------------------- damaged files

TEST_F(RunOnGeneratedIsland, AnAutosaveCutShortLoadsTheBackupAndQuotesTheDecoder) {
  // Two placements give the two files different contents: the backup holds the run after the
  // first, the autosave the run after the second.
  ASSERT_TRUE(PlaceOne());
  ASSERT_TRUE(PlaceOne());
  const SaveGame backup = Decoded(Backup());
  const std::vector<uint8_t> good = Bytes(Backup());
  ASSERT_EQ(backup.liIStructIds.size() + 1, Decoded(Autosave()).liIStructIds.size()) << "the backup is one save older";
  std::vector<uint8_t> cut = Bytes(Autosave());
  cut.resize(cut.size() / 2);
  ASSERT_TRUE(Storage::WriteFileAtomic(Autosave(), cut));
  // Decoding the same cut bytes here yields the exact error text to look for in the log, without
  // fixing its wording in the test.
  const std::string decoderSays = DecodeSaveGame(cut).error();

  // Capturing has to begin before Restart, since the warning is logged during its load.
  LogCapture log;
  Restart();
  int quoting = 0;
  for (const LogLine& line : log.lines())
    if (line.level == LogLevel::Warning && line.text.find(decoderSays) != std::string::npos) ++quoting;
  EXPECT_EQ(quoting, 1) << "one warning, quoting the decoder: " << decoderSays;
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::MenuWithCurrent);
  SaveLoadManager::saveGameCurrent.PopulateFile();
  ExpectSameRecord(backup, SaveLoadManager::saveGameCurrent);
  // The damaged file is kept aside; the good one it fell back on stays the backup of the next save.
  fs::path aside = Autosave();
  aside += ".damaged";
  EXPECT_EQ(Bytes(aside), cut);
  EXPECT_EQ(Bytes(Autosave()), good) << "the backup read stands as the autosave";
  ClickShown("Continue");
  // This save moves the current autosave to the backup. Had the cut file stayed in place as the
  // autosave, it would now replace the one good copy; instead the restored bytes move there, and
  // the new autosave has one building more.
  ASSERT_TRUE(PlaceOne());
  EXPECT_EQ(Bytes(Backup()), good) << "the backup is the state that was loaded, not the damaged file";
  EXPECT_EQ(Decoded(Autosave()).liIStructIds.size(), backup.liIStructIds.size() + 1);
}

TEST_F(RunOnGeneratedIsland, BothFilesDamagedStartANewGameAndAreKeptAside) {
  ASSERT_TRUE(PlaceOne());
  ASSERT_TRUE(fs::exists(Backup()));
  std::vector<uint8_t> autosaveCut = Bytes(Autosave());
  autosaveCut.resize(40);
  // The two files are damaged differently: the autosave is a save that breaks off, the backup was
  // never a save at all.
  const std::vector<uint8_t> backupJunk = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
  ASSERT_TRUE(Storage::WriteFileAtomic(Autosave(), autosaveCut));
  ASSERT_TRUE(Storage::WriteFileAtomic(Backup(), backupJunk));

  LogCapture log;
  Restart();
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::MenuNoCurrent) << "a new game";
  EXPECT_EQ(gm->IScore(), 0);
  for (const auto& id : SaveLoadManager::liStructIDRegister) EXPECT_GE(id->iID, 100) << "no building of the old run";
  fs::path autosaveAside = Autosave(), backupAside = Backup();
  // The += operator extends the file name itself, so the copy lies beside the original; /= would
  // have made a path inside it.
  autosaveAside += ".damaged";
  backupAside += ".damaged";
  EXPECT_EQ(Bytes(autosaveAside), autosaveCut) << "kept, byte for byte";
  EXPECT_EQ(Bytes(backupAside), backupJunk);
  bool named = false;
  for (const LogLine& line : log.lines())
    named |= line.level == LogLevel::Warning && line.text.find(Autosave().string()) != std::string::npos &&
             line.text.find(Backup().string()) != std::string::npos;
  EXPECT_TRUE(named) << "one warning names both files";
  // The new game's island is stored and readable, from a working random state.
  const SaveGame fresh = Decoded(Autosave());
  EXPECT_NE(fresh.randomStateIslandCreation, Random::State{});
  EXPECT_FALSE(fresh.liIStructIds.empty());
}

TEST_F(RunOnGeneratedIsland, GameOverDeletesTheAutosaveButNotTheBackupAndTheNextStartIsANewGame) {
  ASSERT_TRUE(PlaceOne());
  gm->SetGameState(LocalGameManager::EGameState::GameOver);
  // No step runs between the state change and this check, so the deletion has to be part of
  // SetGameState or of what it triggers at once.
  EXPECT_FALSE(fs::exists(Autosave()));
  EXPECT_TRUE(fs::exists(Backup()));
  Restart();
  // The backup is still there, yet a new game starts: a missing autosave means the run is over,
  // unlike a damaged one, which falls back on the backup.
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::MenuNoCurrent);
  EXPECT_EQ(gm->IScore(), 0);
}


TEST_F(RunOnGeneratedIsland, ANewGameFromTheMenuEndsInPlayOnAFreshRun) {
  ASSERT_TRUE(PlaceOne());
  ASSERT_TRUE(PlaceOne());
  ClickShown("Menu Button");
  ClickShown("New Game");
  ClickShown("Yes");
  EXPECT_TRUE(SaveLoadManager::bInLoadTransition);
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::InGameTransition);
  WaitForTransition();
  Step(30);
  // Either state is accepted, because a fresh run may open with the camera tutorial before normal
  // play.
  const auto state = UiCanvasManager::singleton->UIState();
  EXPECT_TRUE(state == UiCanvasManager::EUIState::InGamePlaying || state == UiCanvasManager::EUIState::InCamTutorial)
      << "in play (or its camera tutorial), not left in the transition: " << static_cast<int>(state);
  EXPECT_EQ(gm->GameState(), LocalGameManager::EGameState::InGame);
  EXPECT_EQ(gm->IScore(), 0);
  EXPECT_EQ(gm->ICurrentActiveIsland(), 0);
  EXPECT_EQ(gm->iUnlockedBoosterPacks, 1) << "the new island's first pack";
  EXPECT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size(), 1u);
  for (const auto& [kind, count] : gm->dicBuildingInventory) EXPECT_EQ(count, 0);
  EXPECT_EQ(StatsManager::statsMatch.iBuildingsBuilt, 0) << "fresh match statistics";
  const SaveGame stored = Decoded(Autosave());
  // Counts buildings instead of expecting an empty list, since the new island's nature is stored
  // among the same ids.
  EXPECT_EQ(BuildingsIn(stored), 0);
  EXPECT_EQ(stored.iScore, 0);
}

TEST_F(RunOnGeneratedIsland, AnArchiveLoadedAsTheAutosaveIsShownAsAnArchivedSandboxIsland) {
  ASSERT_TRUE(PlaceOne());
  ASSERT_TRUE(PlaceOne());
  SaveLoadManager::ArchiveIsland();
  const std::vector<fs::path> archives = Archives();
  ASSERT_FALSE(archives.empty());
  // Archives() sorts by name, and the names differ in a number of fixed width, so the last is the
  // one just written and not one from start-up.
  const fs::path archive = archives.back();
  const SaveGame archived = Decoded(archive);
  ASSERT_TRUE(archived.bViewingArchivedIsland);
  ASSERT_EQ(BuildingsIn(archived), 2);
  // An archive is encoded like an autosave, so its bytes can stand in for one. What tells the load
  // to treat it differently is the bViewingArchivedIsland flag inside the record.
  ASSERT_TRUE(Storage::WriteFileAtomic(Autosave(), Bytes(archive)));
  Restart();
  EXPECT_EQ(gm->GameMode(), LocalGameManager::EGameMode::Sandbox);
  EXPECT_EQ(gm->IScore(), 0);
  EXPECT_EQ(gm->iRequiredScoreForNextPack, 20);
  EXPECT_EQ(gm->iRequiredScoreForLastPack, 0);
  EXPECT_TRUE(gm->liIPlusBuildingButtonsIncludingBuildingCounts.empty());
  EXPECT_TRUE(gm->dicBuildingInventory.empty());
  int buildings = 0;
  for (const auto& id : SaveLoadManager::liStructIDRegister) buildings += id->iID < 100;
  EXPECT_EQ(buildings, 2) << "its buildings stand";
}

TEST_F(RunOnGeneratedIsland, ALoadAskedForDuringATransitionIsDropped) {
  gm->NewGame();
  ASSERT_TRUE(SaveLoadManager::bInLoadTransition);
  const int island = gm->ICurrentActiveIsland();
  // Asks for index 5 while the new game's transition is running. A request that was accepted or
  // queued would show below as index 5, a changed island number or a transition still under way.
  SaveLoadManager::Load(SaveGame::ELoadMode::NextIsland, 5, "");
  WaitForTransition();
  EXPECT_EQ(SaveLoadManager::saveGameCurrent.iDebugLinearIndexIslandGenerator, 0) << "the new game's island, not 5";
  EXPECT_EQ(gm->ICurrentActiveIsland(), island);
  EXPECT_FALSE(SaveLoadManager::bInLoadTransition);
}

TEST_F(RunOnGeneratedIsland, BuildingsStillFlyingToTheBarAreSavedAsHeldAndTheLiveInventoryStaysAsItIs) {
  ASSERT_TRUE(PlaceOne());
  // Adds a waiting pack directly instead of placing until the score earns one. UpdateButton
  // follows so that the plus button takes notice of it before it is clicked.
  gm->liIPlusBuildingButtonsIncludingBuildingCounts.push_back(4);
  UIPlusBuildingsButton::singleton->UpdateButton();
  Step();
  OpenPackThroughThePlusButton();
  ChoosePack(0);
  Step(3);
  // The steps are few on purpose, and SettleFlights is not called. With nothing in flight,
  // expected would equal live and the test would prove nothing.
  ASSERT_GE(feedback->liGoResorcesInTransition.size(), 2u) << "buildings in flight";
  std::map<int, int> live, expected;
  for (const auto& [kind, count] : gm->dicBuildingInventory) live[StructureIDTranslator::IGetIDFromGameObject(kind)] = count;
  expected = live;
  // Each flying object adds one to its kind. With one of kind 7 held, and two of kind 7 and one of
  // kind 9 in flight, live is {7: 1} and expected is {7: 3, 9: 1}.
  for (const auto& flying : feedback->liGoResorcesInTransition) ++expected[StructureIDTranslator::IGetIDFromGameObject(flying.get())];
  SaveLoadManager::PerformAutosave();
  std::map<int, int> stored, after;
  const SaveGame saved = Decoded(Autosave());
  // The record stores the inventory as a flat list of id and count: 7, 3, 9, 1 reads as three of
  // kind 7 and one of kind 9. The i + 1 bound keeps the read inside the list if its length is odd.
  for (size_t i = 0; i + 1 < saved.liIBuildingInventory.size(); i += 2) stored[saved.liIBuildingInventory[i]] = saved.liIBuildingInventory[i + 1];
  for (const auto& [kind, count] : gm->dicBuildingInventory) after[StructureIDTranslator::IGetIDFromGameObject(kind)] = count;
  for (auto& [id, n] : expected) EXPECT_EQ(stored[id], n) << "kind " << id;
  // Read after the save, so a save that added the flying buildings to the live counts, and not
  // just to the record, would fail here.
  EXPECT_EQ(after, live) << "the live inventory is untouched";
}

TEST_F(RunOnGeneratedIsland, AOneShotObjectGoesWhenTheNextTransitionHasItsIslandReady) {
  GameObject* oneShot = GameObject::Create("One Shot");
  oneShot->AddComponent<OnTransitionMidDestroy>();
  // The Ref turns false once the object is destroyed, which the raw pointer could not show.
  Ref<GameObject> ref = oneShot;
  Step(2);
  bool goneAtMidEnd = false;
  SaveLoadManager::singleton->eventOnTransitionMidEnd.Add([&] { goneAtMidEnd = true; });
  gm->NewGame();
  // The object is checked before each step, up to and including the one in which the event fires;
  // the step after the loop leaves time for the destruction to take effect.
  for (int i = 0; i < 5000 && !goneAtMidEnd; ++i) {
    EXPECT_TRUE(ref) << "still there before the mid-end";
    Step();
  }
  Step();
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace pel::test
