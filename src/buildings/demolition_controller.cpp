// DemolitionController: the lock over frames and the tap that demolishes in sandbox play.
#include "buildings/demolition_controller.h"

#include "buildings/building.h"
#include "colour/color_baker.h"
#include "game/local_game_manager.h"
#include "persistence/save_load_manager.h"
#include "placement/ui_building_bar_background.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"
#include "ui/ui_canvas_manager.h"

PEL_RESET_HOOK(demolition_controller) {
  DemolitionController::locked = false;
  DemolitionController::unlockNextFrame = false;
  DemolitionController::lockedThisFrame = false;
  DemolitionController::bBuildingWasJustCreatedAndShouldNotBeRemoved = false;
}

void DemolitionController::Lock() {
  lockedThisFrame = true;
  locked = true;
  unlockNextFrame = false;
}

void DemolitionController::Unlock() {
  // Moving from one locking element straight onto another stays locked, whichever event comes first.
  if (!lockedThisFrame) unlockNextFrame = true;
}

void DemolitionController::Start() { uiManager = UiCanvasManager::singleton; }

void DemolitionController::LateUpdate() {
  if (!uiManager) uiManager = UiCanvasManager::singleton;
  const bool playing = uiManager && uiManager->UIState() == UiCanvasManager::EUIState::InGamePlaying;
  correctUIState = playing && bPlayingLastFrame_;
  bPlayingLastFrame_ = playing;

  if (!locked && correctUIState) {
    const InputManager* input = InputManager::Singleton();
    inputData = input ? input->inputDataCurrent : InputManager::InputData{};
    using BS = InputManager::ButtonState;
    const BS place = inputData.bsBuildingPlace;
    const UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
    const LocalGameManager* gm = LocalGameManager::singleton.get();
    const bool nothingSelected = !controller || !controller->GoSelectedButton();
    const bool sandbox = gm && gm->GameMode() == LocalGameManager::EGameMode::Sandbox;
    if (nothingSelected && sandbox) {
      const pel::Vector2 pointer = inputData.v2PointerScreenPosNormalizedFromHeight;
      if (place == BS::Down) {
        fMouseDraggedDistanceLeft = 0;
        v2MouseDownPositionLeft = pointer;
        v2LastPointer_ = pointer;
      } else if (place == BS::Pressed || place == BS::Up) {
        fMouseDraggedDistanceLeft += glm::length(pointer - v2LastPointer_);
        v2LastPointer_ = pointer;
      }
      if (place == BS::Up && !bBuildingWasJustCreatedAndShouldNotBeRemoved && !UIBuildingBarBackground::BMouseOver() &&
          fMouseDraggedDistanceLeft < fMouseMoveTreshholdLeft)
        TriggerDemolish();
    }
  }
  // Any release ends the placing press, also one over a locking element (the build button): kept
  // longer, the flag would swallow the player's next real tap.
  const InputManager* input = InputManager::Singleton();
  if (input && input->inputDataCurrent.bsBuildingPlace == InputManager::ButtonState::Up)
    bBuildingWasJustCreatedAndShouldNotBeRemoved = false;
  if (unlockNextFrame) {
    unlockNextFrame = false;
    locked = false;
  }
  lockedThisFrame = false;
}

void DemolitionController::TriggerDemolish() {
  const ColorBaker* baker = ColorBaker::singleton.get();
  Building* building = baker ? baker->BuildingFindMouseOver() : nullptr;
  if (!building) return;
  // The building is destroyed at the end of the frame; undo must not reach for it before that.
  if (SaveLoadManager* slm = SaveLoadManager::singleton.get())
    if (slm->buildingLastBuiltForUndo.get() == building) slm->buildingLastBuiltForUndo = nullptr;
  building->Demolish(true);
  SaveLoadManager::PerformAutosave();
}

PEL_REGISTER_COMPONENT(DemolitionController) {
  PEL_FIELD(fMouseMoveTreshholdLeft);
  PEL_METHOD(TriggerDemolish);
}
