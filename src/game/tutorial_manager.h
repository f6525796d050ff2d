// TutorialManager: the camera tutorial and the play hints of a new player's first match.
#pragma once
#include <vector>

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

  /// The four camera hint panels, in the order of the states CamMoveKey .. CamRotateMouse.
  std::vector<pel::Ref<pel::GameObject>> liGoCamTooltips;
  /// Camera movement that completes each camera hint, same order (a missing entry: skip only).
  std::vector<float> liFTreshholds;
  pel::Ref<pel::GameObject> goRotateBuildingTutorial;
  pel::Ref<pel::GameObject> goHowBuildingWorksTutorial;
  pel::Ref<pel::GameObject> goLevelupTutorial;
  pel::Ref<pel::GameObject> goNextIslandTutorial;
  /// Holds the play hints; shown only during default-mode play, so a pending hint never covers a menu.
  pel::Ref<pel::GameObject> goPlayHints;
  /// Rotation inputs after which turning a building counts as learnt.
  int iRequiredRotationSteps = 5;

  /// Arms the tutorial after a game start or a finished load.
  static void AfterLoad();
  /// Ends the current camera hint and shows the next one (the panels' skip control).
  void SkipCameraTutorialStep();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowCamPanel(int index);
  float Threshold(size_t index) const;
  void UpdateCameraHints();
  void UpdatePlayHints();
};
