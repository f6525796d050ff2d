// The game scene: every authored reference resolves, and start-up runs in the game's order.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "buildings/structure_id.h"
#include "buildings/structure_id_translator.h"
#include "feedback/audio_manager.h"
#include "feedback/feedback_manager.h"
#include "feedback/main_camera.h"
#include "game/buildorder_brain_b.h"
#include "persistence/save_load_manager.h"
#include "platform/content/registry.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "placement/ui_building_choice.h"
#include "placement/ui_building_choice_button.h"
#include "placement/ui_plus_buildings_button.h"
#include "support/game_scene.h"

namespace pel::test {
namespace {

using nlohmann::json;

json SceneJson() {
  std::ifstream f(Storage::ContentRoot() / "scenes" / "game.json");
  return json::parse(f);
}

// Collects ids and, per id, the component types of its object.
void CollectIds(const json& objects, std::map<std::string, std::set<std::string>>& ids) {
  for (const json& o : objects) {
    if (o.contains("id") && o.contains("template")) {
      // A template child: its id names the copy of the template's root.
      std::ifstream f(Storage::ContentRoot() / (o["template"].get<std::string>().substr(1) + ".json"));
      const json root = json::parse(f);
      auto& types = ids[o["id"].get<std::string>()];
      types.insert({"GameObject", root.contains("transform") && root["transform"].contains("type") ? "RectTransform" : "Transform"});
      if (root.contains("components"))
        for (const json& c : root["components"]) types.insert(c["type"].get<std::string>());
    } else if (o.contains("id")) {
      auto& types = ids[o["id"].get<std::string>()];
      types.insert("GameObject");
      types.insert(o.contains("transform") && o["transform"].contains("type") ? "RectTransform" : "Transform");
      if (o.contains("components"))
        for (const json& c : o["components"]) types.insert(c["type"].get<std::string>());
    }
    if (o.contains("children")) CollectIds(o["children"], ids);
  }
}

// Every string of the file except colours ("color" and the col... fields: "#RRGGBBAA").
void Strings(const json& j, const std::function<void(const std::string&)>& fn) {
  if (j.is_string()) {
    fn(j.get<std::string>());
  } else if (j.is_array()) {
    for (const json& v : j) Strings(v, fn);
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key().rfind("col", 0) != 0) Strings(it.value(), fn);
  }
}

TEST(GameSceneFile, EveryAuthoredReferenceNamesSomethingThatExists) {
  const json scene = SceneJson();
  std::map<std::string, std::set<std::string>> ids;
  CollectIds(scene["objects"], ids);
  int local = 0, assets = 0;
  Strings(scene, [&](const std::string& s) {
    if (s.size() > 1 && s[0] == '#') {
      ++local;
      const size_t slash = s.find('/');
      const std::string id = s.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
      ASSERT_TRUE(ids.count(id)) << s << ": no object with that id";
      if (slash != std::string::npos) {
        EXPECT_TRUE(ids[id].count(s.substr(slash + 1))) << s << ": no such component";
      }
    } else if (s.size() > 1 && s[0] == '@') {
      ++assets;
      const std::filesystem::path file = Storage::ContentRoot() / (s.substr(1) + ".json");
      EXPECT_TRUE(std::filesystem::exists(file)) << s;
    }
  });
  EXPECT_GE(local, 9);
  EXPECT_GT(assets, 40);
}

class GameSceneStartUp : public World {};

TEST_F(GameSceneStartUp, ManagersWakeWiredAndStartInTheGamesOrder) {
  InputInjector::SetScreenSize(1280, 720);
  auto roots = AssetDatabase::Main().LoadScene("scenes/game");
  ASSERT_TRUE(roots) << roots.error();

  // Creation: singletons are there before any start; the save/load manager, woken first, set the
  // translator and emptied the register. No island is authored in the scene: start-up makes one.
  LocalGameManager* gm = LocalGameManager::singleton.get();
  UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
  CoinManager* coins = CoinManager::singleton.get();
  ASSERT_TRUE(gm && controller && coins && SaveLoadManager::singleton && BuildorderBrainB::singleton &&
              InputManager::Singleton() && AudioManager::singleton && FeedbackManager::singleton);
  ASSERT_NE(StructureIDTranslator::singleton, nullptr);
  EXPECT_TRUE(SaveLoadManager::liStructIDRegister.empty());
  IslandManager* im = IslandManager::singleton.get();
  ASSERT_NE(im, nullptr);
  EXPECT_EQ(im->GoCurrentIsland(), nullptr);

  // The wiring resolved to live objects.
  EXPECT_TRUE(controller->transButtonParent && controller->transBuildingParent && controller->BuildPressButon);
  EXPECT_TRUE(coins->goCoinParticlePrefab && coins->goCNegativeCoinParticlePrefab && coins->transCoinTargetPosInUI);
  EXPECT_TRUE(gm->goBuildingButtonPrefab);
  ASSERT_TRUE(gm->cursorTexture);
  EXPECT_GT(gm->cursorTexture->width(), 0) << "the cursor picture loaded";
  EXPECT_EQ(BuildorderBrainB::singleton->liBBPacksAll.size(), 13u);
  for (const auto& pack : BuildorderBrainB::singleton->liBBPacksAll) EXPECT_TRUE(pack);
  for (Button* b : FindObjectsOfType<Button>()) {
    ASSERT_FALSE(b->onClick.calls.empty()) << b->gameObject()->name;
    for (const HookCall& call : b->onClick.calls) EXPECT_TRUE(call.target) << b->gameObject()->name;
  }
  ASSERT_NE(MainCamera::Cam(), nullptr);
  Canvas* canvas = UICameraSpaceHelper::Cnvs.get();
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(canvas->worldCamera.get(), nullptr);
  EXPECT_EQ(canvas->worldCamera->transform()->parent(), MainCamera::Cam()->transform())
      << "the UI camera rides on the main camera, so bar coins end on the score";
  EXPECT_FLOAT_EQ(canvas->worldCamera->fieldOfView, MainCamera::Cam()->fieldOfView);

  // Start: with no autosave the save/load manager begins a new game (which starts a round) behind
  // the camera transition and puts the game back into PreGame; the game manager then enters PreGame
  // with score 0. The new island's first pack is earned by the load, silently, and the transition
  // ends on the menu without a current game.
  std::vector<std::string> order;
  gm->eventOnPreGame.Add([&] {
    order.push_back("pre-game");
    EXPECT_EQ(gm->IScore(), 0);
  });
  gm->eventOnRoundStart.Add([&] {
    order.push_back("round");
  });
  gm->eventAddBuilding.Add([&](GameObject*) {
    if (order.back() != "dealt") order.push_back("dealt");
  });
  int packsAnnounced = 0;
  gm->eventOnNewBoosterPack.Add([&] { ++packsAnnounced; });
  Step(3);
  EXPECT_EQ(order, (std::vector<std::string>{"round", "pre-game"}));
  EXPECT_TRUE(SaveLoadManager::bInLoadTransition);
  for (int i = 0; i < 5000 && SaveLoadManager::bInLoadTransition; ++i) Step();
  ASSERT_FALSE(SaveLoadManager::bInLoadTransition);
  EXPECT_EQ(order, (std::vector<std::string>{"round", "pre-game"})) << "nothing is dealt during the load";
  EXPECT_EQ(gm->GameState(), LocalGameManager::EGameState::PreGame);
  EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::MenuNoCurrent);
  EXPECT_EQ(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size(), 1u) << "the island's first pack";
  EXPECT_EQ(packsAnnounced, 0) << "an island's first pack comes silently";
  FinishTutorial();  // as a player past the tutorial, whose round opens on the bar
  gm->StartRound();  // the menu's play button
  Step(3);
  EXPECT_EQ(order, (std::vector<std::string>{"round", "pre-game", "round"})) << "the first pack waits behind the plus button";
  ASSERT_NE(UIPlusBuildingsButton::singleton.get(), nullptr);
  EXPECT_TRUE(UIPlusBuildingsButton::singleton->gameObject()->activeInHierarchy());
  gm->OpenBuildingChoice();  // the plus button
  for (int i = 0; i < 120 && UIBuildingChoice::singleton->liCurrentButtons.empty(); ++i) Step();
  ASSERT_FALSE(UIBuildingChoice::singleton->liCurrentButtons.empty());
  UIBuildingChoice::singleton->liCurrentButtons.front()->GetComponent<UIBuildingChoiceButton>()->Press();
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"round", "pre-game", "round", "dealt"}));
  EXPECT_EQ(gm->GameState(), LocalGameManager::EGameState::InGame);
  EXPECT_EQ(controller->liBuildingButtonsExisting.size(), 2u) << "the first pack: houses and fountains";

  // The placement hook's subscribers start in scene order: the game-over check, then the coins,
  // then sound and the placement effect.
  auto rootIndex = [&](const Component* c) {
    const auto& r = SceneManager::GetActiveScene()->roots();
    return std::find(r.begin(), r.end(), c->transform()->root()->gameObject()) - r.begin();
  };
  EXPECT_LT(rootIndex(gm), rootIndex(coins));
  EXPECT_LT(rootIndex(coins), rootIndex(AudioManager::singleton.get()));
  EXPECT_LT(rootIndex(AudioManager::singleton.get()), rootIndex(FeedbackManager::singleton.get()));
  EXPECT_EQ(controller->eventOnBuildingPlace.Count(), 4u) << "the game-over check, the coins, the sound and the squash";

  // The island the player chose was made through the island manager, with its nature registered.
  for (int i = 0; i < 5000 && !im->BCreateNewIslandDone(); ++i) Step();
  ASSERT_TRUE(im->BCreateNewIslandDone());
  const GameObject* island = im->GoCurrentIsland();
  ASSERT_NE(island, nullptr);
  EXPECT_EQ(im->iCurrentIslandId, im->islandNumber);
  EXPECT_EQ(island->name.substr(0, 9), im->liGoAllIslandPrefabs[im->islandNumber]->name.substr(0, 9));
  EXPECT_EQ(island->transform()->position(), im->v3OriginIslandSpawnPos);
  int structures = 0;
  for (StructureID* id : FindObjectsOfType<StructureID>()) {
    if (!id->enabled()) continue;
    ++structures;
    EXPECT_TRUE(id->transform()->IsChildOf(island->transform())) << id->gameObject()->name;
  }
  EXPECT_GT(structures, 15);
  EXPECT_EQ(static_cast<int>(SaveLoadManager::liStructIDRegister.size()), structures)
      << "every natural structure of the island registered";
}

}  // namespace
}  // namespace pel::test
