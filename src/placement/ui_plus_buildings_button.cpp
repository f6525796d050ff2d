// UIPlusBuildingsButton: singleton and the refresh entry point.
#include "placement/ui_plus_buildings_button.h"

#include "game/local_game_manager.h"
#include "platform/content/registry.h"

void UIPlusBuildingsButton::Awake() { singleton = this; }

void UIPlusBuildingsButton::UpdateButton() {
  if (LocalGameManager* gm = LocalGameManager::singleton.get())
    iAmount = static_cast<int>(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size());
  // Visibility, badge and animation come with the button bar.
}

PEL_REGISTER_COMPONENT(UIPlusBuildingsButton) { PEL_METHOD(UpdateButton); }
