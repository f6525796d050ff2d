// Tests of other behaviour play as someone past the tutorial: no camera hints, no play hints.
#pragma once
#include "game/tutorial_manager.h"

namespace pel::test {

/// Clears what the game's start armed for a new player (the test data folder holds no statistics).
inline void FinishTutorial() {
  TutorialManager::eTutorialState = TutorialManager::ETutorialState::DoneAndIgnore;
  TutorialManager::bTeachHowToRotateBuilding = false;
  TutorialManager::bTeachHowBuildingWorks = false;
  TutorialManager::bTeachLevelUp = false;
  TutorialManager::bTeachNextIsland = false;
}

}  // namespace pel::test
