// GreedyPlay: a player's road through the real game scene, on the generated island, by injected
// input only: buttons found by name, greedy placements from the preview, packs, undo, the screens
// seen on the way. Base is GameScene or a scene that draws (WindowScene).
#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "persistence/save_load_manager.h"
#include "support/game_scene.h"

namespace pel::test {

template <class Base>
class GreedyPlay : public Base {
 protected:
  using S = UiCanvasManager::EUIState;
  using G = GameScene;

  GreedyPlay() {
    this->fixtureIsland_ = false;
    this->playFromMenu_ = false;
  }

  static S State() { return UiCanvasManager::singleton->UIState(); }
  void See() { seen_.insert(State()); }
  void StepSeeing(int frames) {
    for (int i = 0; i < frames; ++i) {
      G::Step();
      See();
    }
  }
  /// Waits (at most `frames`) until `button` shows on `screen` (screens fade in), then clicks it.
  bool Click(const std::string& screen, const std::string& button, int frames = 240) {
    GameObject* b = nullptr;
    for (int i = 0; i < frames; ++i) {
      GameObject* root = G::Find(screen);
      if (root && (b = G::FindActive(root->transform(), button))) break;
      StepSeeing(1);
    }
    if (!b) {
      ADD_FAILURE() << screen << " / " << button << " is not shown in state " << static_cast<int>(State());
      return false;
    }
    G::ClickAt(G::ScreenOfUi(b));
    StepSeeing(2);
    return true;
  }
  void WaitSeeing(int frames = 5000) {
    for (int i = 0; i < frames && (SaveLoadManager::bInLoadTransition || !IslandManager::singleton->BCreateNewIslandDone());
         ++i)
      StepSeeing(1);
    ASSERT_FALSE(SaveLoadManager::bInLoadTransition);
  }
  /// Play from the menu; a new player's camera hints are skipped one by one.
  void PlayAndSkipHints() {
    ASSERT_TRUE(Click("Menu", "Play"));
    for (int i = 0; i < 8 && State() == S::InCamTutorial; ++i) Click("Camera Hints", "Skip");
    StepSeeing(5);
  }
  static void Deselect() {
    InputInjector::PressMouse(MouseButton::Right);
    G::Step();
    InputInjector::ReleaseMouse(MouseButton::Right);
    G::Step();
  }
  static void CtrlZ() {
    InputInjector::PressKey(KeyCode::LeftCtrl);
    G::Step();
    G::PressKey(KeyCode::Z);
    InputInjector::ReleaseKey(KeyCode::LeftCtrl);
    G::Step();
  }
  static bool PackWaiting() { return UIPlusBuildingsButton::singleton->gameObject()->activeInHierarchy(); }
  std::vector<UiBuildingButton*> Held() const {
    std::vector<UiBuildingButton*> out;
    for (const auto& b : this->controller->liBuildingButtonsExisting)
      if (b && b->goResourceBuilding && b->gameObject()->activeInHierarchy() &&
          this->gm->IBuildingsInInventory(b->goResourceBuilding.get()) > 0)
        out.push_back(b.get());
    return out;
  }
  int Inventory() const {
    int n = 0;
    for (const auto& [kind, count] : this->gm->DicBuildingInventory()) n += count;
    return n;
  }
  int Buildings() const { return static_cast<int>(this->controller->transBuildingParent->childCount()); }
  /// A pixel over the island's middle, from a fixed sequence (the bar covers the bottom).
  Vector2 NextSpot() {
    spot_ = spot_ * 1103515245u + 12345u;
    const float u = static_cast<float>((spot_ >> 8) % 1000) / 1000.0f;
    spot_ = spot_ * 1103515245u + 12345u;
    const float v = static_cast<float>((spot_ >> 8) % 1000) / 1000.0f;
    return {1280 * (0.2f + 0.6f * u), 720 * (0.3f + 0.45f * v)};
  }
  /// Taps a spot with the selected kind; the preview's validity and score, as the player sees them.
  bool Try(Vector2 pixel, int& score) {
    InputInjector::MoveMouse(pixel);
    G::Step();
    if (UiBuildingButtonManager::IsPointerOverGameObject()) return false;
    InputInjector::PressMouse(MouseButton::Left);
    G::Step();
    InputInjector::ReleaseMouse(MouseButton::Left);
    G::Step(2);
    score = this->controller->IScorePreview();
    return this->controller->BuildPressButon->activeInHierarchy() && this->controller->BBuildingPlacable();
  }
  /// Compares a few spots for up to two held kinds and builds the best with the build button.
  /// Returns the previewed score, or nullopt when nothing could be placed.
  std::optional<int> PlaceBest() {
    std::vector<UiBuildingButton*> held = Held();
    if (held.size() > 2) held.resize(2);
    UiBuildingButton* bestKind = nullptr;
    Vector2 bestSpot{};
    int best = 0;
    for (UiBuildingButton* kind : held) {
      G::ClickAt(G::ScreenOfUi(kind->gameObject()));
      G::Step(2);
      if (!this->controller->GoBuildingPreview()) continue;
      for (int i = 0; i < 14; ++i) {
        Vector2 p = NextSpot();
        int score = 0;
        if (Try(p, score) && (!bestKind || score > best)) bestKind = kind, bestSpot = p, best = score;
      }
      Deselect();
    }
    if (!bestKind) return std::nullopt;
    G::ClickAt(G::ScreenOfUi(bestKind->gameObject()));
    G::Step(2);
    int again = 0;
    if (!Try(bestSpot, again)) return std::nullopt;
    this->ClickBuild();
    See();
    Deselect();
    this->SettleCoins();
    this->SettleFlights();
    StepSeeing(2);
    return again;
  }
  void OpenAndChoose() {
    this->OpenPackThroughThePlusButton();
    See();
    this->ChoosePack(0);
    this->SettleFlights();
    this->SettleBar();
    See();
  }

  std::set<S> seen_;
  uint32_t spot_ = 7;
};

}  // namespace pel::test
