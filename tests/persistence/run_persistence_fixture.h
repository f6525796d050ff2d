// Fixture: a run on the game scene's own generated island, played through injected input, that can
// end and start again on the same data folder (the scene loaded anew after a full engine reset).
#pragma once
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "buildings/structure_id.h"
#include "buildings/structure_id_translator.h"
#include "game/buildorder_brain_b.h"
#include "game/stats_manager.h"
#include "islands/island_placement_summary.h"
#include "islands/terrain_generator.h"
#include "persistence/game_files.h"
#include "persistence/record_json.h"
#include "persistence/save_load_manager.h"
#include "platform/storage/storage.h"
#include "platform/ui/button.h"
#include "support/game_scene.h"

namespace pel::test {

// The files as they are once the save writer has finished what it was handed.
inline std::filesystem::path Autosave() {
  SaveLoadManager::WaitForSaves();
  return SaveLoadManager::StrSaveFileNameToFullPath("TheSaveV02", false);
}
inline std::filesystem::path Backup() {
  SaveLoadManager::WaitForSaves();
  return SaveLoadManager::StrSaveFileNameToFullPath("TheSaveV02_Backup", false);
}
/// The archive files, oldest name first.
inline std::vector<std::filesystem::path> Archives() {
  SaveLoadManager::WaitForSaves();
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Storage::DataFolder() / SaveLoadManager::ARCHIVE_FOLDER, ec))
    out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

class RunOnGeneratedIsland : public GameScene {
 protected:
  RunOnGeneratedIsland() { fixtureIsland_ = false; }

  /// A child process's start: the game scene on a data folder its parent keeps (no first-start
  /// cleaning), through start-up's load, with the managers found.
  void StartOnKeptFolder(const std::filesystem::path& folder) {
    World::SetUp();
    Storage::SetDataFolder(folder);  // the first use sweeps what a killed writer left
    LoadGameScene();
  }
  /// Loads the game scene, waits for start-up's load and finds the managers.
  void LoadGameScene() {
    InputInjector::SetScreenSize(1280, 720);
    auto roots = AssetDatabase::Main().LoadScene("scenes/game");
    ASSERT_TRUE(roots) << roots.error();
    Step(3);
    WaitForTransition();
    gm = LocalGameManager::singleton.get();
    controller = UiBuildingButtonManager::singleton.get();
    coins = CoinManager::singleton.get();
    feedback = FeedbackManager::singleton.get();
    ASSERT_TRUE(gm && controller && coins && feedback);
  }

  static std::vector<uint8_t> Bytes(const std::filesystem::path& p) {
    auto r = Storage::ReadFile(p);
    return r ? *r : std::vector<uint8_t>{};
  }
  static SaveGame Decoded(const std::filesystem::path& p) {
    auto r = DecodeSaveGame(Bytes(p));
    EXPECT_TRUE(r.ok()) << p << ": " << (r ? std::string() : r.error());
    return r ? *r : SaveGame();
  }

  /// Places the first kind of the bar on the first open spot of a spiral around the island's
  /// middle, then deselects and lets coins and flights settle. False when nothing could be placed.
  bool PlaceOne() {
    PressKey(KeyCode::Digit1);
    if (!controller->GoBuildingPreview()) return false;
    for (float r = 0; r <= 9.0f; r += 1.5f)
      for (int k = 0, n = r == 0 ? 1 : static_cast<int>(r * 4); k < n; ++k) {
        const float a = static_cast<float>(k) * 6.2831853f / static_cast<float>(n) + r;
        const Vector3 spot(r * std::cos(a), 0.6f, r * std::sin(a));
        Tap(spot);
        if (!controller->BBuildingPlacable()) continue;
        ClickBuild();
        Deselect();
        SettleCoins();
        SettleFlights();
        Step(2);
        return true;
      }
    Deselect();
    return false;
  }
  static void Deselect() {
    InputInjector::PressMouse(MouseButton::Right);
    Step();
    InputInjector::ReleaseMouse(MouseButton::Right);
    Step();
  }
  /// Opens a waiting pack through the plus button and takes the first offer.
  void OpenWaitingPack() {
    OpenPackThroughThePlusButton();
    ChoosePack(0);
    SettleFlights();
    SettleBar();
  }
  /// Reaches the island's goal (as arriving coins would) and travels through the HUD and its prompt.
  void TravelThroughTheUi() {
    for (int i = 0; i < 200 && !gm->BNextIslandAvailable(); ++i) gm->SetIScore(gm->IScore() + 5);
    ASSERT_TRUE(gm->BNextIslandAvailable());
    ClickShown("New Island");
    ClickShown("Yes");
    ASSERT_TRUE(SaveLoadManager::bInLoadTransition) << "travel starts a transition";
    WaitForTransition();
    SettleFlights();
    Step(30);  // the HUD fades back in
  }
  /// Clicks the shown button of that name, waiting for it to fade in (at most two seconds).
  void ClickShown(const std::string& name) {
    GameObject* b = nullptr;
    for (int i = 0; i < 120 && !b; ++i, b ? void() : Step())
      for (GameObject* root : SceneManager::GetActiveScene()->roots())
        if ((b = FindShownButton(root->transform(), name))) break;
    ASSERT_NE(b, nullptr) << name << " is not shown";
    ClickAt(ScreenOfUi(b));
    Step(2);
  }
  static GameObject* FindShownButton(Transform* t, const std::string& name) {
    if (!t->gameObject()->activeInHierarchy()) return nullptr;
    if (t->gameObject()->name == name && t->gameObject()->GetComponent<Button>()) return t->gameObject();
    for (Transform* c : t->children())
      if (GameObject* go = FindShownButton(c, name)) return go;
    return nullptr;
  }

  /// The process ends and a new one starts the game scene on the same data folder.
  void Restart() {
    Engine::Reset();
    LoadGameScene();
  }

  /// What a reload must bring back, read from the live game.
  struct Live {
    uint64_t uPlacementHash = 0;
    int iScore = 0;
    std::vector<std::pair<int, int>> liInventory;             ///< structure id, count
    std::vector<std::pair<int, int>> liBar;                   ///< kind, count shown
    std::vector<int> liDealerRemaining, liDealerUnlocked, liDealerGuaranteed, liDealerReceived, liDealerPacks;
    Random::State stateCreation, stateColors, stateNextChoice;
  };
  static Live ReadLive() {
    Live l;
    IslandManager* im = IslandManager::singleton.get();
    const TerrainGenerator* gen = im->goCurrentIsland ? im->goCurrentIsland->GetComponentInChildren<TerrainGenerator>(true) : nullptr;
    EXPECT_NE(gen, nullptr);
    if (gen) l.uPlacementHash = IslandPlacementSummary::Of(*gen).uHash;
    LocalGameManager* gm = LocalGameManager::singleton.get();
    l.iScore = gm->IScore();
    for (const auto& [kind, count] : gm->dicBuildingInventory)
      l.liInventory.emplace_back(StructureIDTranslator::IGetIDFromGameObject(kind), count);
    for (const auto& b : UiBuildingButtonManager::singleton->liBuildingButtonsExisting)
      if (b) l.liBar.emplace_back(StructureIDTranslator::IGetIDFromGameObject(b->goResourceBuilding.get()),
                                  gm->IBuildingsInInventory(b->goResourceBuilding.get()));
    const BuildorderBrainB* dealer = BuildorderBrainB::singleton.get();
    SaveGame::PopulateGoList(l.liDealerRemaining, dealer->liGoRemaining);
    SaveGame::PopulateGoList(l.liDealerUnlocked, dealer->liGoUnlockedBuildings);
    SaveGame::PopulateGoList(l.liDealerGuaranteed, dealer->liGoGuaranteedNext);
    SaveGame::PopulateGoList(l.liDealerReceived, dealer->inventoryReceivedBuildings.liT);
    l.liDealerPacks = dealer->LiIBBPacksToIndecies(dealer->liBBPackUnlockableRemaining);
    l.stateCreation = im->randomStateCreation;
    l.stateColors = SaveLoadManager::saveGameCurrent.randomStateBeforeColorGen;
    l.stateNextChoice = dealer->randomStateForNextChoice;
    return l;
  }
  static void ExpectSameLive(const Live& a, const Live& b) {
    EXPECT_EQ(a.uPlacementHash, b.uPlacementHash) << "placement hash";
    EXPECT_EQ(a.iScore, b.iScore) << "score";
    EXPECT_EQ(a.liInventory, b.liInventory) << "inventory";
    EXPECT_EQ(a.liBar, b.liBar) << "bar";
    EXPECT_EQ(a.liDealerRemaining, b.liDealerRemaining) << "dealer deck";
    EXPECT_EQ(a.liDealerUnlocked, b.liDealerUnlocked) << "dealer unlocked kinds";
    EXPECT_EQ(a.liDealerGuaranteed, b.liDealerGuaranteed) << "dealer queue";
    EXPECT_EQ(a.liDealerReceived, b.liDealerReceived) << "dealer received";
    EXPECT_EQ(a.liDealerPacks, b.liDealerPacks) << "dealer packs";
    EXPECT_EQ(a.stateCreation, b.stateCreation) << "island creation state";
    EXPECT_EQ(a.stateColors, b.stateColors) << "colour state";
    EXPECT_EQ(a.stateNextChoice, b.stateNextChoice) << "next offer state";
  }

  /// Field by field, each named; `skip` lists fields left out on purpose.
  static void ExpectSameRecord(const SaveGame& a, const SaveGame& b, const std::vector<std::string>& skip = {}) {
    const nlohmann::ordered_json ja = RecordJson(GameFile(a)), jb = RecordJson(GameFile(b));
    for (auto it = ja.begin(); it != ja.end(); ++it) {
      if (std::find(skip.begin(), skip.end(), it.key()) != skip.end()) continue;
      EXPECT_EQ(it.value(), jb[it.key()]) << "field " << it.key();
    }
  }
};

}  // namespace pel::test
