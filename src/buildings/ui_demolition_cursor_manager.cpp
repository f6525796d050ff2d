// UIDemolitionCursorManager: per-frame choice between the default and the demolition cursor.
#include "buildings/ui_demolition_cursor_manager.h"

#include "buildings/demolition_controller.h"
#include "colour/color_baker.h"
#include "game/local_game_manager.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"
#include "platform/input/cursor.h"
#include "ui/ui_canvas_manager.h"

namespace {
// Swaps the mouse cursor while a building can be demolished in sandbox play. LateUpdate decides
// each frame, and showDemolitionCursor remembers the current choice so that the image is set on a
// change and not every frame.
bool InPlay() {
  const UiCanvasManager* ui = UiCanvasManager::singleton.get();
  return ui && ui->UIState() == UiCanvasManager::EUIState::InGamePlaying;
}
}  // namespace

void UIDemolitionCursorManager::SwitchToDefault() {
  showDemolitionCursor = false;
  // The software flag stays as the game set it: a drawn cursor on the desktop.
  pel::Cursor::SetImage(defaultCursor, v2DefaultCursorHotspot, pel::Cursor::software());
}

void UIDemolitionCursorManager::SwitchToDemolition() {
  // Returning before the flag is set leaves the default cursor recorded, so LateUpdate can try
  // again in a later frame.
  if (!InPlay() || DemolitionController::Locked()) return;
  showDemolitionCursor = true;
  pel::Cursor::SetImage(demolitionCursor, v2DemolitionCursorHotspot, pel::Cursor::software());
}

void UIDemolitionCursorManager::LateUpdate() {
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  const UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
  const bool sandbox = gm && gm->GameMode() == LocalGameManager::EGameMode::Sandbox;
  const bool selected = controller && controller->GoSelectedButton();
  // A selected building button means the player is placing, not demolishing, so the default cursor
  // returns.
  if (!sandbox || selected) {
    if (showDemolitionCursor) SwitchToDefault();
    return;
  }
  if (!InPlay() || DemolitionController::Locked()) {
    if (showDemolitionCursor) SwitchToDefault();
    return;
  }
  const ColorBaker* baker = ColorBaker::singleton.get();
  // This is the same lookup TriggerDemolish uses, so the cursor marks the building a tap would
  // remove.
  if (baker && baker->BuildingFindMouseOver()) {
    if (!showDemolitionCursor) SwitchToDemolition();
  } else if (showDemolitionCursor) {
    SwitchToDefault();
  }
}

PEL_REGISTER_COMPONENT(UIDemolitionCursorManager) {
  PEL_FIELD(defaultCursor);
  PEL_FIELD(demolitionCursor);
  PEL_FIELD(v2DefaultCursorHotspot);
  PEL_FIELD(v2DemolitionCursorHotspot);
}
