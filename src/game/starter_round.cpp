// StarterRound: round start and pack opening.
#include "game/starter_round.h"

#include "game/buildorder_brain_b.h"
#include "game/local_game_manager.h"
#include "platform/content/registry.h"
#include "ui/ui_canvas_manager.h"

void StarterRound::Start() {
  LocalGameManager* gm = LocalGameManager::singleton.get();
  if (!gm) return;
}

void StarterRound::Update() {
  LocalGameManager* gm = LocalGameManager::singleton.get();
  if (!gm || gm->liIPlusBuildingButtonsIncludingBuildingCounts.empty()) return;
  if (gm->GameMode() == LocalGameManager::EGameMode::Sandbox) return;
  // Packs open in play, where the bar shows, as the plus button will open them.
  const UiCanvasManager* ui = UiCanvasManager::singleton.get();
  if (!ui || ui->UIState() != UiCanvasManager::EUIState::InGamePlaying) return;
  if (BuildorderBrainB* dealer = BuildorderBrainB::singleton.get()) {
    const BuildorderBrainB::PackList offer = dealer->LiBBPacksGetUnlockable(2);
    if (!offer.empty()) dealer->UnlockBBPack(offer.front());
  }
  gm->BuildingPackUnlocked();
  ++iPacksOpened;
}

PEL_REGISTER_COMPONENT(StarterRound) {}
