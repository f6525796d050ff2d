// SaveGame: gathering the record from the live game and applying it back across frames.
#include "persistence/save_game.h"

#include <string>

#include "buildings/building.h"
#include "buildings/structure_id.h"
#include "buildings/structure_id_translator.h"
#include "feedback/feedback_manager.h"
#include "game/buildorder_brain_b.h"
#include "game/local_game_manager.h"
#include "game/stats_manager.h"
#include "islands/asset_folder.h"
#include "islands/island_manager.h"
#include "islands/terrain_generator.h"
#include "persistence/save_load_manager.h"
#include "placement/ui_building_button.h"
#include "placement/ui_building_button_manager.h"
#include "placement/ui_building_choice.h"
#include "placement/ui_plus_buildings_button.h"
#include "platform/content/instantiate.h"
#include "ui/ui_progress_bar.h"
#include "ui/ui_score.h"

using Mode = SaveGame::ELoadMode;

namespace {
// Counts structures re-created per frame; removal allows twice as many, 500. A record of 600
// structures waits before the ones at index 250 and 500, so it is spread over three frames.
constexpr size_t kStructuresPerFrame = 250;
}  // namespace

// Writes exactly one id per entry, even for an empty reference, so position i of the ints is
// position i of the objects. PopulateFile relies on this to keep liIPlacedBuildings in step with
// liIPlacedBuildingsAmount.
void SaveGame::PopulateGoList(std::vector<int>& _liIFill, const std::vector<pel::Ref<pel::GameObject>>& _liGoRead) {
  _liIFill.clear();
  _liIFill.reserve(_liGoRead.size());
  for (const auto& go : _liGoRead) _liIFill.push_back(StructureIDTranslator::IGetIDFromGameObject(go.get()));
}

// Unknown ids are dropped, so the result can be shorter and later entries move up: three ids with
// the middle one unknown give two templates. Use it only for lists that stand alone; the received
// buildings, which have counts beside them, are restored by a loop of their own in ApplyFile.
void SaveGame::ApplyGoList(std::vector<pel::Ref<pel::GameObject>>& _liGoFill, const std::vector<int>& _liIRead) {
  _liGoFill.clear();
  for (int id : _liIRead)
    if (pel::GameObject* go = StructureIDTranslator::GoGetGameObjectFromID(id)) _liGoFill.emplace_back(go);
}

namespace {

// Pack indices one by one, so one index the dealer no longer knows costs only that pack.
BuildorderBrainB::PackList PacksFromIndices(const BuildorderBrainB& dealer, const std::vector<int>& indices) {
  BuildorderBrainB::PackList packs;
  for (int index : indices) {
    pel::Result<BuildorderBrainB::PackList> one = dealer.LiBBPackFromIndecies({index});
    if (one && !one->empty())
      packs.push_back(one->front());
    else
      pel::Log::Warning("[persistence] saved pack index " + std::to_string(index) + " names no pack; skipped");
  }
  return packs;
}

}  // namespace

// Overwrites the record in place, section by section. A section whose manager is absent mostly
// keeps what the record held before. The placeable lists, iCurrendIslandGenID and
// randomStateBeforeColorGen are not touched here, so call this on the record of the running
// island, not on a fresh one, or they are lost from the file.
void SaveGame::PopulateFile() {
  liIStructIds.clear();
  liSeriTransformsOfStructIds.clear();

  if (const IslandManager* im = IslandManager::singleton.get()) {
    // ApplyFile puts this number back into iCurrentIslandIndex before it starts CreateNewIsland,
    // so the value stored is the one creation starts from: a live index of 3 is saved as 2.
    iDebugLinearIndexIslandGenerator = im->iCurrentIslandIndex - 1;
    randomStateIslandCreation = im->randomStateCreation;
    liIIslandsInThisRun = im->liIIslandsInThisRun;
  }

  const auto& ids = SaveLoadManager::liStructIDRegister;
  const auto& gos = SaveLoadManager::liGoStructIDRegister;
  liIStructIds.reserve(ids.size());
  liSeriTransformsOfStructIds.reserve(ids.size());
  // The two registers run in parallel: entry i of both describes the same structure. The loop ends
  // with the shorter one.
  for (size_t i = 0; i < ids.size() && i < gos.size(); ++i) {
    const StructureID* id = ids[i].get();
    const pel::GameObject* go = gos[i].get();
    // An entry that has lost its id component or its object is left out of both lists, which keeps
    // id and transform at the same index for ApplyFile.
    if (!id || !go) continue;
    const Building* building = Building::Of(go);
    liIStructIds.push_back(id->iID);
    // Variation 0 is only a filler for terrain assets; ApplyFile reads the variation back for
    // buildings alone.
    liSeriTransformsOfStructIds.emplace_back(*go->transform(), building ? building->iVariation : 0);
  }

  LocalGameManager* gm = LocalGameManager::singleton.get();
  if (gm) {
    iGameVersion = gm->iGameVersionCurrentlyPlayingOn;
    iScore = gm->iScore;
    iCurrentActiveIsland = gm->iCurrentActiveIsland;
    iRequiredScoreForNextPack = gm->iRequiredScoreForNextPack;
    iRequiredScoreForLastPack = gm->iRequiredScoreForLastPack;
    iUnlockedBoosterPacks = gm->iUnlockedBoosterPacks;
    iRequiredScoreForNextIsland = gm->iRequiredScoreForNextIsland;
    iScoreWhenEnteredThisIsland = gm->iScoreWhenEnteredThisIsland;
    iLastGottenBuildingAmountSave = gm->iLastGottenBuildingAmountSave;
    liIPlusBuildingButtonsIncludingBuildingCounts = gm->liIPlusBuildingButtonsIncludingBuildingCounts;
    iGameMode = static_cast<int>(gm->eGameMode);
    bViewingArchivedIsland = gm->bViewingArchivedIsland;

    // Buildings still flying to the bar are already the player's: the file counts them as held.
    // Counted on the flattened copy, so the live inventory is never touched.
    liIBuildingInventory.clear();
    // Remembers which object each pair stands for: kinds[k] belongs to the id at index 2k and the
    // count at 2k + 1. Every push to kinds must therefore go with two pushes to the inventory.
    std::vector<pel::GameObject*> kinds;
    for (const auto& [kind, count] : gm->dicBuildingInventory) {
      kinds.push_back(kind);
      liIBuildingInventory.push_back(StructureIDTranslator::IGetIDFromGameObject(kind));
      liIBuildingInventory.push_back(count);
    }
    if (const FeedbackManager* feedback = FeedbackManager::singleton.get())
      for (const auto& flying : feedback->liGoResorcesInTransition) {
        pel::GameObject* kind = flying.get();
        if (!kind) continue;
        size_t at = 0;
        while (at < kinds.size() && kinds[at] != kind) ++at;
        // A kind that is in flight but not held yet gets a new pair with count 0, which the
        // increment below raises to 1.
        if (at == kinds.size()) {
          kinds.push_back(kind);
          liIBuildingInventory.push_back(StructureIDTranslator::IGetIDFromGameObject(kind));
          liIBuildingInventory.push_back(0);
        }
        // For the third kind, at is 2 and its count sits at index 5. With 4 held and 2 in flight,
        // the file says 6.
        ++liIBuildingInventory[at * 2 + 1];
      }
  }

  const BuildorderBrainB* dealer = BuildorderBrainB::singleton.get();
  if (dealer) {
    bBBrainShuffled = dealer->bShuffled;
    liIBBPackUnlockableRemaining = dealer->LiIBBPacksToIndecies(dealer->liBBPackUnlockableRemaining);
    PopulateGoList(liGoUnlockedBuildings, dealer->liGoUnlockedBuildings);
    PopulateGoList(liGoRemaining, dealer->liGoRemaining);
    PopulateGoList(liGoGuaranteedNext, dealer->liGoGuaranteedNext);
    PopulateGoList(liIPlacedBuildings, dealer->inventoryReceivedBuildings.liT);
    liIPlacedBuildingsAmount = LiCopy(dealer->inventoryReceivedBuildings.liIAmount);
    randomStateNextBuildingChoice = dealer->randomStateForNextChoice;
  }

  // Cleared before the manager is looked up, so a scene without buttons does not save the seeds of
  // an earlier one.
  liIBuildingButtonVariations.clear();
  liIBuildingButtonVariationsNext.clear();
  if (const UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get()) {
    PopulateGoList(liIBuildingButtonBuildings, controller->LiGoGetBuildingsOfExistingButtons());
    for (const auto& button : controller->liBuildingButtonsExisting) {
      if (!button) continue;
      // Both seed lists grow together, one entry per button. ApplyFile matches them by index with
      // liIBuildingButtonBuildings, so the order of the buttons matters.
      liIBuildingButtonVariations.push_back(button->iBuildingSeed);
      liIBuildingButtonVariationsNext.push_back(button->iBuildingSeedNext);
    }
  } else {
    liIBuildingButtonBuildings.clear();
  }

  const UIBuildingChoice* choice = UIBuildingChoice::singleton.get();
  if (choice && dealer)
    liIBBPacksCurrentChoice = dealer->LiIBBPacksToIndecies(choice->liBBPacksSave);
  else
    liIBBPacksCurrentChoice.clear();

  statsMatch = StatsManager::statsMatch;
}

namespace {

// Where a re-created structure lives: buildings with the placed ones, terrain assets with the island.
pel::Transform* ParentForStructure(const pel::GameObject* _goTemplate) {
  // The choice is made on the template, before an instance exists. A missing manager, island or
  // generator gives null, which goes to Instantiate as the parent. For terrain the island must
  // already be created, which is why ApplyFile waits for it first.
  if (_goTemplate->GetComponent<Building>()) {
    const UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
    return controller ? controller->transBuildingParent.get() : nullptr;
  }
  const IslandManager* im = IslandManager::singleton.get();
  const pel::GameObject* island = im ? im->goCurrentIsland.get() : nullptr;
  const TerrainGenerator* gen = island ? island->GetComponentInChildren<TerrainGenerator>(true) : nullptr;
  return gen ? gen->transTerrainParent.get() : nullptr;
}

}  // namespace

// The routine works on this record's own members across many frames, so the record must stay alive
// and must not be replaced until BApplyFileDone is true. The order of the steps counts: the island
// gives structures their parent, and scores and inventory are in place before the displays
// refresh.
pel::Routine SaveGame::ApplyFile(ELoadMode _eLoadMode) {
  // 1. Start.
  bApplyFileDone = false;
  // Held as references because objects may go away between frames; the later steps ask for the
  // pointer again after each wait.
  pel::Ref<LocalGameManager> gm = LocalGameManager::singleton;
  pel::Ref<IslandManager> im = IslandManager::singleton;
  const bool fresh = _eLoadMode == Mode::NewGame || _eLoadMode == Mode::NextIsland;
  // SaveIslandObjectToCurrentSaveFile only appends to the placeable lists, so entries left from an
  // earlier island would stay in the record beside the new ones.
  if (fresh) {
    // A new island is generated, not rebuilt.
    liIPlaceableIds.clear();
    liSeriTransOfPlaceables.clear();
    randomStateBeforeColorGen = pel::Random::State{};
  }
  if (im) {
    // The next island of a running game takes neither branch and keeps the live list.
    if (_eLoadMode == Mode::Normal) im->liIIslandsInThisRun = liIIslandsInThisRun;
    if (_eLoadMode == Mode::NewGame) im->liIIslandsInThisRun.clear();
  }
  if (UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get())
    controller->SetGoSelectedButton(nullptr);
  // A fresh record holds -1. Resolving it here means step 4 hands the manager a real goal; without
  // any island list it stays negative.
  if (iRequiredScoreForNextIsland < 0 && im && !im->liIslandsAndGoals.empty())
    iRequiredScoreForNextIsland = im->liIslandsAndGoals.front().iScoreGoal;
  if (gm)
    gm->iGameVersionCurrentlyPlayingOn =
        _eLoadMode == Mode::Normal ? iGameVersion : LocalGameManager::iGameVersionInstalled;
  if (im) {
    // A stored run stands on the template it was played on; the choice may have moved on since
    // (a choice made just before the game was cut off, say).
    im->iIslandIdForNextCreation = _eLoadMode == Mode::Normal ? iCurrendIslandGenID : -1;
    // Index and random state are set before the routine starts, with the state last, so that
    // nothing draws a number between restoring it and creating the island.
    im->iCurrentIslandIndex = iDebugLinearIndexIslandGenerator;
    pel::Random::SetState(randomStateIslandCreation);
    im->StartRoutine(im->CreateNewIsland());
  }

  // 2. The island.
  while (im && !im->BCreateNewIslandDone()) co_await pel::Wait::Frame();

  // 3. Structures, re-created from the record (the island's rebuilt ones too: the record is the truth
  // about what still stands).
  if (_eLoadMode == Mode::Normal) {
    // Last to first, a fixed count per frame; each frame's share goes at its end.
    std::vector<pel::Ref<pel::GameObject>> standing = SaveLoadManager::liGoStructIDRegister;
    // Walks a copy, so changes to the register during the waits cannot shift the indices. The test
    // comes before the decrement, so three entries visit 2, 1, 0 and an empty list visits none.
    for (size_t i = standing.size(), k = 0; i-- > 0; ++k) {
      if (k > 0 && k % (2 * kStructuresPerFrame) == 0) co_await pel::Wait::Frame();
      if (pel::GameObject* go = standing[i].get()) pel::Destroy(go);
    }
    // Lets the last share of removals take effect before the new structures appear.
    co_await pel::Wait::Frame();
    const size_t n = std::min(liIStructIds.size(), liSeriTransformsOfStructIds.size());
    if (liIStructIds.size() != liSeriTransformsOfStructIds.size())
      pel::Log::Warning("[persistence] the save holds " + std::to_string(liIStructIds.size()) + " structures but " +
                        std::to_string(liSeriTransformsOfStructIds.size()) + " placements; the extra ones are skipped");
    for (size_t i = 0; i < n; ++i) {
      // A big island would stall one frame behind the clouds; a fixed count per frame keeps the
      // frames short and the load the same on every machine.
      if (i > 0 && i % kStructuresPerFrame == 0) co_await pel::Wait::Frame();
      pel::GameObject* goTemplate = StructureIDTranslator::GoGetGameObjectFromID(liIStructIds[i]);
      if (!goTemplate) {
        pel::Log::Warning("[persistence] saved structure " + std::to_string(i) + " has id " +
                          std::to_string(liIStructIds[i]) + ", which names no template; skipped");
        continue;
      }
      const SeriTransform& st = liSeriTransformsOfStructIds[i];
      pel::GameObject* go = pel::Instantiate(goTemplate, ParentForStructure(goTemplate), st.V3GetPosition(),
                                             st.QGetRotation());
      if (!go) continue;
      go->transform()->SetLocalScale(st.V3GetScale());
      // Template and variation are set before PlaceQuick, so the building is already the saved one
      // when it is placed.
      if (Building* building = go->GetComponent<Building>()) {
        building->goOritinalPrefab = goTemplate;
        building->SelectVariation(st.iVariation);
        building->PlaceQuick();
      }
    }
    co_await pel::Wait::Frame();
  }

  // 4. The game manager.
  if (LocalGameManager* g = gm.get()) {
    // Ends whatever the manager was still running, so it cannot go on over the values restored
    // below. ApplyFile itself must for this reason run on another component.
    g->StopAllRoutines();
    if (_eLoadMode == Mode::Normal) {
      // Read back too, so the next save of a continued run stores it again rather than 0.
      g->iLastGottenBuildingAmountSave = iLastGottenBuildingAmountSave;
      g->liIPlusBuildingButtonsIncludingBuildingCounts = LiCopy(liIPlusBuildingButtonsIncludingBuildingCounts);
      g->bViewingArchivedIsland = bViewingArchivedIsland;
      // Changes the record, not the manager, so the shared assignments further down carry these
      // values over. It has to stay ahead of them and of the eGameMode line.
      if (bViewingArchivedIsland) {
        // An archive is looked at, not played on.
        iScore = 0;
        iRequiredScoreForNextPack = 20;
        iRequiredScoreForLastPack = 0;
        liIBuildingInventory.clear();
        iUnlockedBoosterPacks = 0;
        g->liIPlusBuildingButtonsIncludingBuildingCounts.clear();
        iGameMode = static_cast<int>(LocalGameManager::EGameMode::Sandbox);
      }
      g->eGameMode = static_cast<LocalGameManager::EGameMode>(iGameMode);
    } else {
      g->liIPlusBuildingButtonsIncludingBuildingCounts.clear();
      g->bViewingArchivedIsland = false;
    }
    // On the next island the record is fresh, and copying it would reset the running score and its
    // thresholds to defaults.
    if (_eLoadMode != Mode::NextIsland) {
      g->iScore = iScore;
      g->iCurrentActiveIsland = iCurrentActiveIsland;
      g->iRequiredScoreForNextPack = iRequiredScoreForNextPack;
      g->iRequiredScoreForLastPack = iRequiredScoreForLastPack;
      g->iRequiredScoreForNextIsland = iRequiredScoreForNextIsland;
      g->iScoreWhenEnteredThisIsland = iScoreWhenEnteredThisIsland;
    }
    g->dicBuildingInventory.Clear();
    if (liIBuildingInventory.size() % 2 != 0)
      pel::Log::Warning("[persistence] the saved inventory has an odd length; its last entry is skipped");
    // Comparing i + 1 with the size avoids an unsigned underflow on an empty list. With five
    // entries, i takes 0 and 2 and the fifth is left.
    for (size_t i = 0; i + 1 < liIBuildingInventory.size(); i += 2) {
      pel::GameObject* kind = StructureIDTranslator::GoGetGameObjectFromID(liIBuildingInventory[i]);
      if (!kind) {
        pel::Log::Warning("[persistence] saved inventory id " + std::to_string(liIBuildingInventory[i]) +
                          " names no template; skipped");
        continue;
      }
      // Pairs that lead to the same template are added up: counts 2 and 1 give 3.
      if (int* count = g->dicBuildingInventory.Find(kind))
        *count += liIBuildingInventory[i + 1];
      else
        g->dicBuildingInventory.TryAdd(kind, liIBuildingInventory[i + 1]);
      g->EnsureBuildingButtonIsPresent(kind);
    }
    // Set before the progress calculation and the checks that follow, together with the scores
    // above.
    g->iUnlockedBoosterPacks = iUnlockedBoosterPacks;
    g->CalculateBoosterPackProgress();
    g->CheckForNewIsland(true);
    if (UIPlusBuildingsButton* plus = UIPlusBuildingsButton::singleton.get()) plus->UpdateButton();
  }
  co_await pel::Wait::Frame();

  // 5. The dealer.
  if (BuildorderBrainB* dealer = BuildorderBrainB::singleton.get()) {
    dealer->bShuffled = bBBrainShuffled;
    dealer->liBBPackUnlockableRemaining = PacksFromIndices(*dealer, liIBBPackUnlockableRemaining);
    ApplyGoList(dealer->liGoUnlockedBuildings, liGoUnlockedBuildings);
    ApplyGoList(dealer->liGoRemaining, liGoRemaining);
    ApplyGoList(dealer->liGoGuaranteedNext, liGoGuaranteedNext);
    // Item and count lists stay index-aligned: an unknown id drops its count too.
    dealer->inventoryReceivedBuildings.Clear();
    for (size_t i = 0; i < liIPlacedBuildings.size(); ++i) {
      pel::GameObject* kind = StructureIDTranslator::GoGetGameObjectFromID(liIPlacedBuildings[i]);
      if (!kind) continue;
      dealer->inventoryReceivedBuildings.liT.emplace_back(kind);
      // A count missing from the file becomes 0. If the second of three ids is unknown, counts 1,
      // 2, 3 become 1, 3 beside the first and third kinds.
      dealer->inventoryReceivedBuildings.liIAmount.push_back(i < liIPlacedBuildingsAmount.size() ? liIPlacedBuildingsAmount[i] : 0);
    }
    // A fresh record has only a default state here, so a new run or island takes the generator's
    // current one.
    dealer->randomStateForNextChoice =
        _eLoadMode == Mode::Normal ? randomStateNextBuildingChoice : pel::Random::GetState();
  }
  co_await pel::Wait::Frame();

  // 6. Buttons.
  if (LocalGameManager* g = gm.get())
    for (size_t i = 0; i < liIBuildingButtonBuildings.size(); ++i) {
      pel::GameObject* kind = StructureIDTranslator::GoGetGameObjectFromID(liIBuildingButtonBuildings[i]);
      if (!kind) continue;
      UiBuildingButton* button = g->EnsureBuildingButtonIsPresent(kind);
      if (!button) continue;
      // The index counts saved positions, so a skipped building does not shift the seeds of those
      // after it. A button beyond the end of a seed list keeps the seed it has.
      if (i < liIBuildingButtonVariations.size()) button->iBuildingSeed = liIBuildingButtonVariations[i];
      if (!liIBuildingButtonVariationsNext.empty() && i < liIBuildingButtonVariationsNext.size())
        button->iBuildingSeedNext = liIBuildingButtonVariationsNext[i];
    }
  co_await pel::Wait::Frame();

  // 7. Displays and statistics.
  if (UiProgressBar* bar = UiProgressBar::singleton.get()) bar->Jump();
  if (UiScore* score = UiScore::Singleton()) score->ForceUpdateImmediate();
  if (_eLoadMode == Mode::Normal) {
    StatsManager::statsMatch = statsMatch;
  } else if (_eLoadMode == Mode::NewGame) {
    // A new game resets both the record and the live statistics; the next island leaves the live
    // ones running.
    statsMatch = Stats(false);
    StatsManager::statsMatch = Stats(false);
  }
  if (LocalGameManager* g = gm.get()) g->CheckForNewBoosterPack();
  co_await pel::Wait::Frame();

  // 8. Done.
  AssetFolder::UnpackAll();
  // Set before the last wait, so the transition that polls it may go on while this routine still
  // has one frame to finish.
  bApplyFileDone = true;
  co_await pel::Wait::Frame();
}
