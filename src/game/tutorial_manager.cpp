// TutorialManager: arming and stepping the tutorial.
#include "game/tutorial_manager.h"

#include "platform/content/registry.h"
#include "platform/core/engine.h"

PEL_RESET_HOOK(tutorial_manager) {
  TutorialManager::singleton = nullptr;
  TutorialManager::eTutorialState = TutorialManager::ETutorialState::DoneAndIgnore;
  TutorialManager::bTeachHowToRotateBuilding = false;
  TutorialManager::bTeachHowBuildingWorks = false;
  TutorialManager::bTeachLevelUp = false;
  TutorialManager::bTeachNextIsland = false;
}

void TutorialManager::Awake() { singleton = this; }

void TutorialManager::AfterLoad() {}

PEL_REGISTER_COMPONENT(TutorialManager) {}
