// Fixture: the game scene loaded headless at 1280 x 720, driven only through the input injector.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "buildings/building.h"
#include "feedback/coin_manager.h"
#include "feedback/feedback_manager.h"
#include "feedback/input_manager.h"
#include "game/local_game_manager.h"
#include "islands/island_manager.h"
#include "persistence/save_load_manager.h"
#include "persistence/settings_manager.h"
#include "placement/ui_building_button.h"
#include "placement/ui_building_button_manager.h"
#include "placement/ui_building_choice.h"
#include "placement/ui_plus_buildings_button.h"
#include "platform/content/asset_database.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_camera_space_helper.h"
#include "ui/ui_canvas_manager.h"
#include "ui/ui_smooth_layout_group.h"
#include "support/fixture_island.h"
#include "support/tutorial_done.h"
#include "support/world.h"

namespace pel::test {

class GameScene : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    // A game scene starts as a first start (no settings file or stored run left by an earlier one)
    // unless the fixture plays a restart of the same player.
    if (!keepStoredRun_) {
      std::filesystem::remove(SettingsManager::SaveFilePath());
      std::filesystem::remove(SaveLoadManager::StrSaveFileNameToFullPath("TheSaveV02", false));
      std::filesystem::remove(SaveLoadManager::StrSaveFileNameToFullPath("TheSaveV02_Backup", false));
    }
    InputInjector::SetScreenSize(1280, 720);
    auto roots = AssetDatabase::Main().LoadScene("scenes/game");
    ASSERT_TRUE(roots) << roots.error();
    OnSceneLoaded();
    Step(3);  // start, the starter pack dealt, the bar refreshed
    // Start-up makes the chosen island inside the load transition; scoring tests then swap in the
    // fixture island.
    WaitForTransition();
    ASSERT_TRUE(IslandManager::singleton->BCreateNewIslandDone());
    if (fixtureIsland_) {
      ReplaceIslandWithFixture();
      Step();
    }
    // The canvas takes no pointers until it shows, one frame and half a second after start.
    for (int i = 0; i < 120 && !UiCanvasManager::singleton->cnvs->enabled(); ++i) Step();
    ASSERT_TRUE(UiCanvasManager::singleton->cnvs->enabled());
    if (!tutorial_) FinishTutorial();
    if (playFromMenu_) {
      // The game opens on the menu: play starts through its button.
      ASSERT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::MenuNoCurrent);
      GameObject* play = Find("Play");
      for (int i = 0; i < 120 && play && !play->activeInHierarchy(); ++i) Step();  // the menu fades in
      ASSERT_TRUE(play && play->activeInHierarchy());
      ClickAt(ScreenOfUi(play));
      Step(2);
      ASSERT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::InGamePlaying);
    }
    gm = LocalGameManager::singleton.get();
    controller = UiBuildingButtonManager::singleton.get();
    coins = CoinManager::singleton.get();
    feedback = FeedbackManager::singleton.get();
    ASSERT_TRUE(gm && controller && coins && feedback);
    if (playFromMenu_) {
      // The starter pack waits behind the plus button; the village is offered first.
      OpenPackThroughThePlusButton();
      ChoosePack(0);
    }
    SettleFlights();  // the starter pack has flown into the bar
    SettleBar();
  }

  /// Runs after the scene's objects are created and before their first frame (subscribe here to
  /// see what start-up raises).
  virtual void OnSceneLoaded() {}

  /// Steps until the load transition has ended (at most `frames`).
  static void WaitForTransition(int frames = 5000) {
    for (int i = 0; i < frames && (SaveLoadManager::bInLoadTransition || !IslandManager::singleton->BCreateNewIslandDone());
         ++i)
      Step();
    ASSERT_FALSE(SaveLoadManager::bInLoadTransition) << "the load transition never ended";
  }

  /// Clicks the plus button and waits until every offered pack has popped in.
  void OpenPackThroughThePlusButton() {
    UIPlusBuildingsButton* plus = UIPlusBuildingsButton::singleton.get();
    ASSERT_NE(plus, nullptr);
    ASSERT_TRUE(plus->gameObject()->activeInHierarchy()) << "no pack is waiting";
    ClickAt(ScreenOfUi(plus->gameObject()));
    UIBuildingChoice* choice = UIBuildingChoice::singleton.get();
    ASSERT_NE(choice, nullptr);
    for (int i = 0; i < 120 && choice->crtDelayedActivation; ++i) Step();
    Step(30);  // the last pop-in ends
  }
  /// Clicks the offered pack at position `i`.
  void ChoosePack(size_t i) {
    UIBuildingChoice* choice = UIBuildingChoice::singleton.get();
    ASSERT_LT(i, choice->liCurrentButtons.size());
    ClickAt(ScreenOfUi(choice->liCurrentButtons[i].get()));
  }
  /// Waits until the building row has slid into its places (at most `frames`).
  void SettleBar(int frames = 300) {
    const auto* row = controller->transButtonParent ? controller->transButtonParent->gameObject()->GetComponent<UISmoothLayoutGroup>() : nullptr;
    for (int i = 0; i < frames && row && (row->doRebuild || row->fSmoothingTimer <= row->fSmoothTime); ++i) Step();
  }

  /// The screen pixel of a world point seen by the main camera.
  static Vector2 Screen(const Vector3& world) {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  /// The screen pixel of a UI object's centre.
  static Vector2 ScreenOfUi(const GameObject* go) {
    const auto* rect = dynamic_cast<const RectTransform*>(go->transform());
    Vector3 c[4];
    rect->GetWorldCorners(c);
    Vector3 s = UICameraSpaceHelper::CanvasPointToScreenPoint((c[0] + c[2]) * 0.5f);
    return {s.x, s.y};
  }
  /// A left click at a screen pixel: move there, press, release, one frame each.
  static void ClickAt(Vector2 pixel) {
    InputInjector::MoveMouse(pixel);
    Step();
    InputInjector::PressMouse(MouseButton::Left);
    Step();
    InputInjector::ReleaseMouse(MouseButton::Left);
    Step();
  }
  /// Taps the island at a world point (the preview moves there in the next frame).
  static void Tap(const Vector3& world) {
    ClickAt(Screen(world));
    Step();
  }
  static void PressKey(KeyCode key) {
    InputInjector::PressKey(key);
    Step();
    InputInjector::ReleaseKey(key);
    Step();
  }
  static GameObject* Find(const std::string& name) {
    for (GameObject* root : SceneManager::GetActiveScene()->roots())
      if (GameObject* go = FindUnder(root->transform(), name)) return go;
    return nullptr;
  }
  /// The first shown object called `name` at or under `t` (hidden branches are skipped).
  static GameObject* FindActive(Transform* t, const std::string& name) {
    if (!t->gameObject()->activeInHierarchy()) return nullptr;
    if (t->gameObject()->name == name) return t->gameObject();
    for (Transform* c : t->children())
      if (GameObject* go = FindActive(c, name)) return go;
    return nullptr;
  }
  static GameObject* FindUnder(Transform* t, const std::string& name) {
    if (t->gameObject()->name == name) return t->gameObject();
    for (Transform* c : t->children())
      if (GameObject* go = FindUnder(c, name)) return go;
    return nullptr;
  }
  /// The visible building button of a kind (by its template's name).
  UiBuildingButton* ButtonOf(const std::string& kind) const {
    for (const auto& b : controller->liBuildingButtonsExisting)
      if (b && b->goResourceBuilding && b->goResourceBuilding->name == kind) return b.get();
    return nullptr;
  }
  int Held(const std::string& kind) const {
    UiBuildingButton* b = ButtonOf(kind);
    return b ? gm->IBuildingsInInventory(b->goResourceBuilding.get()) : 0;
  }
  Building* Preview() const {
    GameObject* p = controller->GoBuildingPreview();
    return p ? p->GetComponent<Building>() : nullptr;
  }
  /// Presses the on-screen build button (it shows only while the preview is valid).
  void ClickBuild() {
    GameObject* build = controller->BuildPressButon.get();
    ASSERT_NE(build, nullptr);
    ClickAt(ScreenOfUi(build));
    Step();
  }
  /// Waits until no coin is in flight (at most `frames`).
  void SettleCoins(int frames = 600) {
    for (int i = 0; i < frames && (coins->IGetCoinTransitionBalance() != 0 || coins->BCoinBarFeedbackRunning() ||
                                    !coins->liGoCurrentCointPrefabs.empty());
         ++i)
      Step();
  }

  /// Waits until every dealt building has landed in the bar and its image is gone (at most `frames`).
  void SettleFlights(int frames = 900) {
    const Transform* images = feedback->transButtonsParent.get();
    for (int i = 0; i < frames && (feedback->IButtonsInTransition() > 0 || (images && images->childCount() > 0)); ++i)
      Step();
  }

  /// Fixtures that test the screens themselves stay on the menu.
  bool playFromMenu_ = true;
  /// True keeps the data folder's settings and stored run for this start (a restart).
  bool keepStoredRun_ = false;
  /// False keeps the island the game generated at start-up.
  bool fixtureIsland_ = true;
  /// True keeps the tutorial a new player gets (fixtures of other behaviour play without it).
  bool tutorial_ = false;
  LocalGameManager* gm = nullptr;
  UiBuildingButtonManager* controller = nullptr;
  CoinManager* coins = nullptr;
  FeedbackManager* feedback = nullptr;
};

}  // namespace pel::test
