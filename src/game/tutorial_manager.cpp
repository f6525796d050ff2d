// TutorialManager: arming from the statistics and settings, the camera hint steps and the play hints.
#include "game/tutorial_manager.h"

#include <limits>

#include "feedback/camera_controller.h"
#include "game/local_game_manager.h"
#include "game/stats_manager.h"
#include "persistence/settings_manager.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "ui/ui_canvas_manager.h"

// Teaches a new player along two independent strands. AfterLoad arms them: the camera strand waits
// in LaunchInNextGame until Update sees a running match with no menu or transition in front, then
// moves one hint state at a time to DoneAndIgnore and calls ToStartMatch. The play hints are flags
// polled on each Update outside sandbox mode, whatever the camera strand is doing. Both strands
// reach the camera, game, UI and building managers through singletons, and test each for null
// before use.
PEL_RESET_HOOK(tutorial_manager) {
  TutorialManager::singleton = nullptr;
  TutorialManager::eTutorialState = TutorialManager::ETutorialState::DoneAndIgnore;
  TutorialManager::bTeachHowToRotateBuilding = false;
  TutorialManager::bTeachHowBuildingWorks = false;
  TutorialManager::bTeachLevelUp = false;
  TutorialManager::bTeachNextIsland = false;
}

namespace {

using S = TutorialManager::ETutorialState;
using UI = UiCanvasManager::EUIState;

// Players who have scored this much once, and runs that are this far, need no teaching.
constexpr int kExperiencedScore = 20;

bool SandboxMode() {
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  return gm && gm->GameMode() == LocalGameManager::EGameMode::Sandbox;
}

// Touches the object only when its state differs, so the hint code can call this every frame
// without repeated SetActive calls. An unassigned panel is skipped.
void SetShown(const pel::Ref<pel::GameObject>& go, bool shown) {
  if (pel::GameObject* panel = go.get(); panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

}  // namespace

void TutorialManager::Awake() { singleton = this; }

void TutorialManager::OnDestroy() {
  // Another instance may have taken the singleton in its own Awake before this one is destroyed;
  // that registration has to survive.
  if (singleton.unchecked() == this) singleton = nullptr;
}

void TutorialManager::AfterLoad() {
  if (SandboxMode()) return;
  bTeachNextIsland = false;
  CameraController* camera = CameraController::singleton.get();
  // The CamMoveMouse step turns mouse rotation off. A load in the middle of that step would leave
  // it off once the state goes back to LaunchInNextGame below.
  if (camera) camera->bAllowCamMouseRotation = true;
  const SettingsManager* settings = SettingsManager::singleton.get();
  const bool wanted = settings && settings->currentData.gameplayData.bShowTutorial;
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  const int score = gm ? gm->IScore() : 0;
  // The setting overrides the high score but not the running score. With a high score of 150 and a
  // score of 0, the tutorial is armed only if the setting is on; with a score of 20 it is not
  // armed either way.
  if ((StatsManager::statsGlobal.iHighscore < kExperiencedScore || wanted) && score < kExperiencedScore) {
    eTutorialState = S::LaunchInNextGame;
    if (camera) camera->ResetTutorialStats();
    bTeachHowToRotateBuilding = true;
    bTeachHowBuildingWorks = true;
    bTeachLevelUp = true;
  }
  // Armed apart from the score and the setting. The match is merged into the lifetime record only
  // when it ends, so a second island reached in the current run has to be looked up in statsMatch.
  if (StatsManager::statsGlobal.iMaxIslandsReachedInAnyOrThisRun <= 1 &&
      StatsManager::statsMatch.iMaxIslandsReachedInAnyOrThisRun <= 1)
    bTeachNextIsland = true;
}

float TutorialManager::Threshold(size_t index) const {
  // No finite movement exceeds infinity, so the comparisons in UpdateCameraHints stay false for a
  // step without an entry.
  return index < liFTreshholds.size() ? liFTreshholds[index] : std::numeric_limits<float>::infinity();
}

// Hides every panel before showing one, so at most one camera hint is visible. An index outside
// the list, such as the -1 passed after the last step, leaves them all hidden.
void TutorialManager::ShowCamPanel(int index) {
  for (const auto& panel : liGoCamTooltips) SetShown(panel, false);
  if (index >= 0 && static_cast<size_t>(index) < liGoCamTooltips.size()) SetShown(liGoCamTooltips[index], true);
}

// The one place where a camera step advances, used by the skip control and by UpdateCameraHints
// alike. In DoneAndIgnore and LaunchInNextGame it does nothing, so a stray call cannot start or
// restart the sequence.
void TutorialManager::SkipCameraTutorialStep() {
  switch (eTutorialState) {
    case S::CamMoveKey:
      eTutorialState = S::CamMoveMouse;
      ShowCamPanel(1);
      break;
    case S::CamMoveMouse:
      eTutorialState = S::CamRotateKey;
      // UpdateCameraHints holds mouse rotation off during the step that ends here. It has to come
      // back now, because the CamRotateMouse step waits for rotation with the mouse.
      if (CameraController* camera = CameraController::singleton.get()) camera->bAllowCamMouseRotation = true;
      ShowCamPanel(2);
      break;
    case S::CamRotateKey:
      eTutorialState = S::CamRotateMouse;
      ShowCamPanel(3);
      break;
    case S::CamRotateMouse:
      eTutorialState = S::DoneAndIgnore;
      ShowCamPanel(-1);
      if (UiCanvasManager* ui = UiCanvasManager::singleton.get()) ui->ToStartMatch();
      break;
    default: break;
  }
}

void TutorialManager::Update() {
  if (SandboxMode()) {
    SetShown(goPlayHints, false);
    return;
  }
  UiCanvasManager* ui = UiCanvasManager::singleton.get();
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  // The state stays at LaunchInNextGame until all of this holds, so a tutorial armed during
  // loading or behind a menu simply waits.
  if (eTutorialState == S::LaunchInNextGame && gm && gm->GameState() == LocalGameManager::EGameState::InGame && ui) {
    const UI state = ui->UIState();
    if (state != UI::MenuNoCurrent && state != UI::MenuWithCurrent && state != UI::InGameTransition) {
      if (gm->IScore() <= 0) {
        eTutorialState = S::CamMoveKey;
        ShowCamPanel(0);
      } else {
        // A match already under way is past what the tutorial teaches.
        eTutorialState = S::DoneAndIgnore;
        // Drops the three hints that were armed together with the camera tutorial.
        // bTeachNextIsland stays as it is, since it depends on islands reached and not on score.
        bTeachHowToRotateBuilding = false;
        bTeachHowBuildingWorks = false;
        bTeachLevelUp = false;
        ui->ToStartMatch();
      }
    }
  }
  // Comes after the launch check, so a tutorial started in this frame is already measured in it.
  UpdateCameraHints();
  SetShown(goPlayHints, ui && ui->UIState() == UI::InGamePlaying);
  UpdatePlayHints();
}

void TutorialManager::UpdateCameraHints() {
  CameraController* camera = CameraController::singleton.get();
  if (!camera) return;
  // One frame may pass several steps: each test sees the state the one before left.
  if (eTutorialState == S::CamMoveKey && camera->FMovementWithKeys() > Threshold(0)) SkipCameraTutorialStep();
  if (eTutorialState == S::CamMoveMouse) {
    // Must come before the threshold test. Passing the test calls SkipCameraTutorialStep, which
    // allows rotation again; in the reverse order this line would turn it off after the step had
    // ended.
    camera->bAllowCamMouseRotation = false;
    if (camera->FMovementWithMouse() > Threshold(1)) SkipCameraTutorialStep();
  }
  if (eTutorialState == S::CamRotateKey && camera->FRotationWithKeys() > Threshold(2)) SkipCameraTutorialStep();
  if (eTutorialState == S::CamRotateMouse && camera->FRotationWithMouse() > Threshold(3)) SkipCameraTutorialStep();
}

void TutorialManager::UpdatePlayHints() {
  UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  const UiCanvasManager* ui = UiCanvasManager::singleton.get();
  // Without a UI manager the state falls back to a menu state, which matches none of the states
  // tested below.
  const UI state = ui ? ui->UIState() : UI::MenuNoCurrent;
  const bool preview = controller && controller->GoBuildingPreview();
  const int score = gm ? gm->IScore() : 0;
  // Only the first pending one of these three is looked at in a frame.
  if (bTeachHowToRotateBuilding) {
    SetShown(goRotateBuildingTutorial, false);
    // A true preview implies that the controller exists. With 5 required steps, a count of 4 keeps
    // the lesson pending and 5 ends it; the next hint gets its turn on the following frame.
    if (preview && controller->IRotatedBuildingSteps() >= iRequiredRotationSteps) bTeachHowToRotateBuilding = false;
  } else if (bTeachHowBuildingWorks) {
    if (preview) {
      SetShown(goHowBuildingWorksTutorial, true);
    } else {
      SetShown(goHowBuildingWorksTutorial, false);
      // Tested only while no building preview is up, so the hint does not end in the middle of a
      // placement even if the score has already reached 20.
      if (score >= kExperiencedScore) {
        bTeachHowBuildingWorks = false;
        if (controller) controller->SetGoSelectedButton(nullptr);
      }
    }
  } else if (bTeachLevelUp) {
    SetShown(goLevelupTutorial, true);
    // A preview or the picking state ends this hint, in the same frame if need be, so the panel
    // switched on above may go straight off again.
    if (preview || state == UI::InGamePicking) {
      SetShown(goLevelupTutorial, false);
      bTeachLevelUp = false;
    }
  }
  // Stands outside the chain above, so this hint can be pending alongside any of the other three.
  if (bTeachNextIsland) {
    SetShown(goNextIslandTutorial, gm && gm->BNextIslandAvailable() && state == UI::InGamePlaying);
    if (state == UI::InGameNewIslandPrompt) {
      SetShown(goNextIslandTutorial, false);
      bTeachNextIsland = false;
    }
  }
}

PEL_REGISTER_COMPONENT(TutorialManager) {
  PEL_FIELD(liGoCamTooltips);
  PEL_FIELD(liFTreshholds);
  PEL_FIELD(goRotateBuildingTutorial);
  PEL_FIELD(goHowBuildingWorksTutorial);
  PEL_FIELD(goLevelupTutorial);
  PEL_FIELD(goNextIslandTutorial);
  PEL_FIELD(goPlayHints);
  PEL_FIELD(iRequiredRotationSteps);
  PEL_METHOD(SkipCameraTutorialStep);
}
