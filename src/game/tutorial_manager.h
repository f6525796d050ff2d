// TutorialManager: the camera tutorial and the play hints of a new player's first match.
#pragma once
#include "platform/core/core.h"

class TutorialManager : public pel::Component {
 public:
  enum class ETutorialState : int {
    DoneAndIgnore = 0,
    LaunchInNextGame = 1,
    CamMoveKey = 2,
    CamMoveMouse = 3,
    CamRotateKey = 4,
    CamRotateMouse = 5,
  };

  static inline pel::Ref<TutorialManager> singleton;
  // Progress lives for the whole application run, across reloads of the scene's content.
  static inline ETutorialState eTutorialState = ETutorialState::DoneAndIgnore;
  static inline bool bTeachHowToRotateBuilding = false;
  static inline bool bTeachHowBuildingWorks = false;
  static inline bool bTeachLevelUp = false;
  static inline bool bTeachNextIsland = false;

  /// Arms the tutorial after a game start or a finished load.
  static void AfterLoad();

 protected:
  void Awake() override;
};
