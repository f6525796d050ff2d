// The tutorial in the game scene: arming from the statistics and settings, the camera hints, the play hints.
#include "game/tutorial_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "feedback/camera_controller.h"
#include "game/stats_manager.h"
#include "persistence/settings_manager.h"
#include "platform/storage/storage.h"
#include "platform/ui/button.h"
#include "support/game_scene.h"
#include "support/test_data_folder.h"

namespace pel::test {
namespace {

using TS = TutorialManager::ETutorialState;
using UI = UiCanvasManager::EUIState;

// Drives the camera's totals through the controller object itself (they are its own bookkeeping).
struct CameraTotals : CameraController {
  // The derived struct may name protected members of its base, and
  // &CameraTotals::fMovementWithKeys has the type "float CameraController::*", so it applies to a
  // plain CameraController without a cast. All four totals are overwritten on each call, so a
  // caller must pass again the ones it wants to keep.
  static void Set(CameraController* c, float movedKeys, float movedMouse, float turnedKeys, float turnedMouse) {
    c->*(&CameraTotals::fMovementWithKeys) = movedKeys;
    c->*(&CameraTotals::fMovementWithMouse) = movedMouse;
    c->*(&CameraTotals::fRotationWithKeys) = turnedKeys;
    c->*(&CameraTotals::fRotationWithMouse) = turnedMouse;
  }
};

class TutorialTest : public GameScene {
 protected:
  // The data folder and both flags are in place before GameScene::SetUp runs; the pointers can
  // only be fetched after it. A failed ASSERT here keeps the test body from running, so the tests
  // use tm, ui and camera without null checks.
  void SetUp() override {
    // A player who never played: an empty data folder of this test's own.
    dataDir_ = std::filesystem::path(PELVORIN_TEST_OUTPUT) / "tutorial" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an earlier run of the same test left behind, since a stored highscore would
    // change whether the tutorial arms. A folder that does not exist yet is no error.
    std::filesystem::remove_all(dataDir_);
    Storage::SetDataFolder(dataDir_);
    tutorial_ = true;
    playFromMenu_ = false;
    GameScene::SetUp();
    tm = TutorialManager::singleton.get();
    ui = UiCanvasManager::singleton.get();
    camera = CameraController::singleton.get();
    ASSERT_TRUE(tm && ui && camera);
    // The tests index the panels and the thresholds by the same hint number, 0 to 3. Extra
    // thresholds are tolerated, extra panels are not.
    ASSERT_EQ(tm->liGoCamTooltips.size(), 4u);
    ASSERT_GE(tm->liFTreshholds.size(), 4u);
  }
  void TearDown() override {
    // The scene goes down while storage still points at this test's folder; only then does the
    // shared folder come back for the tests that follow.
    GameScene::TearDown();
    Storage::SetDataFolder(TestDataFolder());
  }
  // Starts the match through a real click at the button's place on the screen. A failed ASSERT
  // leaves only this helper, and the calling test runs on to its own checks.
  void ClickPlay() {
    GameObject* play = Find("Play");
    ASSERT_TRUE(play && play->activeInHierarchy());
    ClickAt(ScreenOfUi(play));
    Step();
  }
  /// The camera hint panel on show (-1: none), and that at most one is.
  int CamPanel() const {
    // If several panels are active, the highest index is returned and the check below fails. That
    // check is an EXPECT because ASSERT macros cannot be used in a function that returns a value.
    int shown = -1;
    for (size_t i = 0; i < tm->liGoCamTooltips.size(); ++i)
      if (tm->liGoCamTooltips[i]->activeInHierarchy()) {
        EXPECT_EQ(shown, -1) << "two camera hints at once";
        shown = static_cast<int>(i);
      }
    return shown;
  }
  void ClickSkip() {
    const int panel = CamPanel();
    // Guards the index below: with no panel on show, CamPanel() gives -1.
    ASSERT_GE(panel, 0);
    Button* skip = tm->liGoCamTooltips[panel]->GetComponentInChildren<Button>();
    ASSERT_NE(skip, nullptr);
    ClickAt(ScreenOfUi(skip->gameObject()));
  }
  /// The scene's settings store, or one of the test's own where the scene has none.
  SettingsManager* Settings() {
    // The store is looked up once and then cached. One created here is also published as the
    // singleton, so that code reading the settings through it sees the values the test writes.
    if (!settings_ && SettingsManager::singleton) settings_ = SettingsManager::singleton.get();
    if (!settings_) {
      settings_ = GameObject::Create("Settings")->AddComponent<SettingsManager>();
      SettingsManager::singleton = settings_;
    }
    return settings_;
  }

  std::filesystem::path dataDir_;
  TutorialManager* tm = nullptr;
  UiCanvasManager* ui = nullptr;
  CameraController* camera = nullptr;
  SettingsManager* settings_ = nullptr;
};

TEST_F(TutorialTest, ANewPlayersMatchOpensOnTheCameraHintsAndEachClosesAfterItsAuthoredMovement) {
  EXPECT_EQ(TutorialManager::eTutorialState, TS::LaunchInNextGame) << "the game's start armed it";
  EXPECT_EQ(CamPanel(), -1) << "nothing shows over the menu";
  ClickPlay();
  EXPECT_EQ(ui->UIState(), UI::InCamTutorial);
  EXPECT_EQ(TutorialManager::eTutorialState, TS::CamMoveKey);
  EXPECT_EQ(CamPanel(), 0);
  EXPECT_FALSE(controller->transButtonParent->gameObject()->activeInHierarchy()) << "no bar during the hints";

  // The menu toggle does nothing meanwhile.
  PressKey(KeyCode::Escape);
  EXPECT_EQ(ui->UIState(), UI::InCamTutorial);

  // Each hint: just at its threshold it stays, past it the next one shows.
  const std::vector<float>& t = tm->liFTreshholds;
  // The trailing underscore keeps this type from hiding the fixture's Step(), which the loop below
  // calls.
  struct Step_ {
    TS state;
    int panel;
    float totals[4];
  };
  // In each row the earlier totals lie 1 past their thresholds, the current one exactly on its
  // threshold and the later ones at 0. Only the current hint can therefore decide whether the
  // state moves on.
  const Step_ steps[] = {
      {TS::CamMoveKey, 0, {t[0], 0, 0, 0}},
      {TS::CamMoveMouse, 1, {t[0] + 1, t[1], 0, 0}},
      {TS::CamRotateKey, 2, {t[0] + 1, t[1] + 1, t[2], 0}},
      {TS::CamRotateMouse, 3, {t[0] + 1, t[1] + 1, t[2] + 1, t[3]}},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step_& s = steps[i];
    CameraTotals::Set(camera, s.totals[0], s.totals[1], s.totals[2], s.totals[3]);
    // Several frames, so that a hint closing late at its exact threshold would be noticed as well.
    Step(3);
    EXPECT_EQ(TutorialManager::eTutorialState, s.state) << "at the threshold of hint " << i;
    EXPECT_EQ(CamPanel(), s.panel);
    EXPECT_EQ(camera->bAllowCamMouseRotation, s.state != TS::CamMoveMouse) << "mouse turning waits out the drag hint";
    float past[4] = {s.totals[0], s.totals[1], s.totals[2], s.totals[3]};
    // The margin has a fixed and a relative part: a threshold of 0 gets 0.01, one of 5 gets 0.06.
    // The relative part keeps the step from being lost in float rounding when a threshold is
    // large.
    past[i] += 0.01f + t[i] * 0.01f;
    CameraTotals::Set(camera, past[0], past[1], past[2], past[3]);
    Step();
    // The last hint has no successor in the table; its end is checked after the loop.
    if (i + 1 < std::size(steps)) {
      EXPECT_EQ(TutorialManager::eTutorialState, steps[i + 1].state) << "past the threshold of hint " << i;
      EXPECT_EQ(CamPanel(), steps[i + 1].panel);
    }
  }
  EXPECT_EQ(TutorialManager::eTutorialState, TS::DoneAndIgnore);
  EXPECT_EQ(CamPanel(), -1);
  EXPECT_EQ(ui->UIState(), UI::InGamePlaying) << "then the match";
}

TEST_F(TutorialTest, TheSkipControlWalksThroughTheFourHintsToTheMatch) {
  ClickPlay();
  for (int panel = 0; panel < 4; ++panel) {
    ASSERT_EQ(CamPanel(), panel);
    EXPECT_EQ(ui->UIState(), UI::InCamTutorial);
    ClickSkip();
    Step();
  }
  EXPECT_EQ(TutorialManager::eTutorialState, TS::DoneAndIgnore);
  EXPECT_EQ(CamPanel(), -1);
  EXPECT_EQ(ui->UIState(), UI::InGamePlaying);
  // Done stays done: a skip now changes nothing.
  tm->SkipCameraTutorialStep();
  // Called directly, because no panel is left whose button could be clicked.
  EXPECT_EQ(TutorialManager::eTutorialState, TS::DoneAndIgnore);
  EXPECT_EQ(ui->UIState(), UI::InGamePlaying);
}

TEST_F(TutorialTest, TotalsPastEveryThresholdPassSeveralHintsInOneFrame) {
  ClickPlay();
  ASSERT_EQ(TutorialManager::eTutorialState, TS::CamMoveKey);
  const std::vector<float>& t = tm->liFTreshholds;
  // The fourth total stays at 0, so the chain has to stop at the last hint. The single Step() then
  // shows that the three passed thresholds are worked through within one frame, not one per frame.
  CameraTotals::Set(camera, t[0] + 1, t[1] + 1, t[2] + 1, 0);
  Step();
  EXPECT_EQ(TutorialManager::eTutorialState, TS::CamRotateMouse) << "three hints in one frame";
  EXPECT_EQ(CamPanel(), 3);
}

TEST_F(TutorialTest, AMatchAlreadyUnderWayEndsTheTutorialAtOnce) {
  // Set after the scene's start has armed the tutorial and before Play. A score of 5 is still low
  // enough for arming, so it is the launch itself that has to turn the tutorial down and clear the
  // three play hints checked below.
  gm->iScore = 5;
  ClickPlay();
  EXPECT_EQ(TutorialManager::eTutorialState, TS::DoneAndIgnore);
  EXPECT_EQ(ui->UIState(), UI::InGamePlaying);
  EXPECT_EQ(CamPanel(), -1);
  EXPECT_FALSE(TutorialManager::bTeachHowToRotateBuilding || TutorialManager::bTeachHowBuildingWorks ||
               TutorialManager::bTeachLevelUp);
}

TEST_F(TutorialTest, ArmingFollowsTheHighscoreTheSettingAndTheRunsScore) {
  struct Case {
    int highscore;
    bool wanted;
    int score;
    bool armed;
  };
  // The rule behind the rows: armed when the run's score is below 20 and either the highscore is
  // below 20 or the setting is on. So {19, false, 19} arms, {20, false, 0} fails on the highscore,
  // {50, true, 19} is rescued by the setting, and {0, true, 35} fails on the score alone.
  const Case cases[] = {
      {0, false, 0, true},   {19, false, 19, true}, {20, false, 0, false}, {50, false, 0, false},
      {20, true, 0, true},   {50, true, 19, true},  {0, false, 20, false}, {50, true, 20, false},
      {0, true, 35, false},
  };
  for (const Case& c : cases) {
    // Every row starts from the finished tutorial, so an armed row cannot pass on what the row
    // before it left.
    FinishTutorial();
    // The 1s are markers: after AfterLoad a 0 means the totals were reset, a 1 that they were left
    // alone.
    CameraTotals::Set(camera, 1, 1, 1, 1);
    StatsManager::statsGlobal.iHighscore = c.highscore;
    Settings()->currentData.gameplayData.bShowTutorial = c.wanted;
    gm->iScore = c.score;
    TutorialManager::AfterLoad();
    const std::string what = "highscore " + std::to_string(c.highscore) + ", setting " + (c.wanted ? "on" : "off") +
                             ", score " + std::to_string(c.score);
    EXPECT_EQ(TutorialManager::eTutorialState, c.armed ? TS::LaunchInNextGame : TS::DoneAndIgnore) << what;
    EXPECT_EQ(TutorialManager::bTeachHowBuildingWorks, c.armed) << what;
    EXPECT_EQ(TutorialManager::bTeachLevelUp, c.armed) << what;
    EXPECT_EQ(TutorialManager::bTeachHowToRotateBuilding, c.armed) << what;
    EXPECT_EQ(camera->FMovementWithKeys(), c.armed ? 0.0f : 1.0f) << what << ": armed, the totals start again";
  }
  // A player past the tutorial starts a match without it.
  FinishTutorial();
  StatsManager::statsGlobal.iHighscore = 20;
  Settings()->currentData.gameplayData.bShowTutorial = false;
  gm->iScore = 0;
  TutorialManager::AfterLoad();
  ClickPlay();
  EXPECT_EQ(ui->UIState(), UI::InGamePlaying);
  EXPECT_EQ(CamPanel(), -1);
}

TEST_F(TutorialTest, TheNextIslandHintIsOfferedOnlyBeforeAnyRunGotPastTheFirstIsland) {
  struct Case {
    int global, match;
    bool teach;
  };
  for (const Case& c : {Case{0, 0, true}, Case{1, 1, true}, Case{2, 1, false}, Case{1, 2, false}}) {
    // Preset to the opposite of the expected value, so the check passes only if AfterLoad really
    // writes the flag.
    TutorialManager::bTeachNextIsland = !c.teach;
    // Both records count: {1, 1} still teaches, while a 2 in either one alone, as in {2, 1} or {1,
    // 2}, ends it.
    StatsManager::statsGlobal.iMaxIslandsReachedInAnyOrThisRun = c.global;
    StatsManager::statsMatch.iMaxIslandsReachedInAnyOrThisRun = c.match;
    TutorialManager::AfterLoad();
    EXPECT_EQ(TutorialManager::bTeachNextIsland, c.teach) << c.global << "/" << c.match;
  }
}

TEST_F(TutorialTest, SandboxArmsNothingAndShowsNothing) {
  FinishTutorial();
  gm->SetGameMode(LocalGameManager::EGameMode::Sandbox);
  TutorialManager::AfterLoad();
  EXPECT_EQ(TutorialManager::eTutorialState, TS::DoneAndIgnore);
  EXPECT_FALSE(TutorialManager::bTeachLevelUp || TutorialManager::bTeachNextIsland);
  // Pending hints stay pending and hidden in sandbox play.
  TutorialManager::bTeachLevelUp = true;
  gm->StartRound();
  Step(5);
  EXPECT_FALSE(tm->goLevelupTutorial->activeInHierarchy());
  EXPECT_TRUE(TutorialManager::bTeachLevelUp);
  gm->SetGameMode(LocalGameManager::EGameMode::Default);
}

// Counts how often each play hint comes into view.
class PlayHintsTest : public TutorialTest {
 protected:
  // Counts changes from hidden to visible, frame by frame: off, on, on, off, on makes 2. Frames
  // advanced with a plain Step() go unseen, so a hint that comes and goes between two Watch calls
  // is not counted.
  void Watch(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Step();
      for (auto& [go, seen] : shown_) {
        const bool now = go->activeInHierarchy();
        if (now && !seen.second) ++seen.first;
        seen.second = now;
      }
    }
  }
  int Appearances(const Ref<GameObject>& go) { return shown_[go.get()].first; }
  // Every hint starts as "not seen", so one already on show when tracking begins counts as an
  // appearance at the next Watch.
  void Track() {
    for (const Ref<GameObject>& go : {tm->goRotateBuildingTutorial, tm->goHowBuildingWorksTutorial,
                                      tm->goLevelupTutorial, tm->goNextIslandTutorial})
      shown_[go.get()] = {0, false};
  }
  void Select() {
    PressKey(KeyCode::Digit1);
    Watch();
  }
  void Deselect() {
    // The same key selects and deselects, so pressing it with nothing in hand would pick a
    // building up instead.
    if (controller->GoSelectedButton()) PressKey(KeyCode::Digit1);
    Watch(2);
  }
  // For each hint, the number of appearances and whether it was visible in the last watched frame.
  std::map<GameObject*, std::pair<int, bool>> shown_;
};

TEST_F(PlayHintsTest, EachPlayHintAppearsOnceAtItsMomentAndNeverAgain) {
  ClickPlay();
  for (int i = 0; i < 4; ++i) {
    ClickSkip();
    Step();
  }
  ASSERT_EQ(ui->UIState(), UI::InGamePlaying);
  // The starter pack into the bar; the level-up hint waits behind the ones before it meanwhile.
  OpenPackThroughThePlusButton();
  ChoosePack(0);
  SettleFlights();
  SettleBar();
  Track();
  ASSERT_TRUE(TutorialManager::bTeachHowToRotateBuilding && TutorialManager::bTeachHowBuildingWorks &&
              TutorialManager::bTeachLevelUp && TutorialManager::bTeachNextIsland);

  // First the building must have been turned a few steps; that hint has no panel of its own.
  Select();
  ASSERT_NE(controller->GoBuildingPreview(), nullptr);
  Watch(10);
  EXPECT_EQ(Appearances(tm->goHowBuildingWorksTutorial), 0) << "not before the turning is learnt";
  // The flag is checked before each notch: with 3 required steps it must still be set after 0, 1
  // and 2 notches, and it may fall only after the third.
  for (int i = 0; i < tm->iRequiredRotationSteps; ++i) {
    EXPECT_TRUE(TutorialManager::bTeachHowToRotateBuilding) << "after " << i << " wheel notches";
    InputInjector::Scroll(1.0f);  // a wheel notch turns the building one step
    Watch();
  }
  // One more frame for the manager to register the last notch before the flag is read.
  Watch();
  EXPECT_FALSE(TutorialManager::bTeachHowToRotateBuilding);

  // How a building scores: shown while a building is in hand, until the score reaches 20.
  EXPECT_TRUE(tm->goHowBuildingWorksTutorial->activeInHierarchy());
  Deselect();
  EXPECT_FALSE(tm->goHowBuildingWorksTutorial->activeInHierarchy());
  EXPECT_TRUE(TutorialManager::bTeachHowBuildingWorks) << "still below 20";
  // Reached with empty hands, so the hint is learnt by the score alone. The Watch after it is also
  // where the level-up hint gets its one appearance, before Select() ends it.
  gm->SetIScore(20);  // earns a pack as well
  Watch(2);
  EXPECT_FALSE(TutorialManager::bTeachHowBuildingWorks);
  Select();
  Watch(5);
  EXPECT_FALSE(tm->goHowBuildingWorksTutorial->activeInHierarchy()) << "learnt: not again";
  EXPECT_EQ(Appearances(tm->goHowBuildingWorksTutorial), 1);

  // The level-up hint: it showed once nothing was in hand, a building in hand ends it.
  EXPECT_FALSE(TutorialManager::bTeachLevelUp);
  EXPECT_EQ(Appearances(tm->goLevelupTutorial), 1);
  Deselect();
  Watch(5);
  EXPECT_EQ(Appearances(tm->goLevelupTutorial), 1);

  // The next-island hint: while travel is open in play, until the travel prompt opened once.
  gm->bNextIslandAvailable = true;
  // The flag is set directly, so no island has to be played through to open travel.
  Watch(2);
  EXPECT_TRUE(tm->goNextIslandTutorial->activeInHierarchy());
  ui->ToMenuWithCurrent();
  Watch(2);
  EXPECT_FALSE(tm->goNextIslandTutorial->activeInHierarchy()) << "not over the menu";
  ui->ToPreviousIngame();
  Watch(2);
  EXPECT_TRUE(tm->goNextIslandTutorial->activeInHierarchy());
  // Opening the prompt is what ends this hint; coming back to play afterwards shows that it stays
  // away although travel is still open.
  ui->ToNewIslandPrompt();
  Watch(2);
  ui->ToPreviousIngame();
  Watch(5);
  EXPECT_FALSE(TutorialManager::bTeachNextIsland);
  EXPECT_FALSE(tm->goNextIslandTutorial->activeInHierarchy());
  EXPECT_EQ(Appearances(tm->goNextIslandTutorial), 2) << "shown, hidden by the menu, shown again, then learnt";
  EXPECT_EQ(Appearances(tm->goRotateBuildingTutorial), 0) << "the turning hint has no panel on show";
}

TEST_F(PlayHintsTest, TheLevelUpHintEndsWhenThePackChoiceOpens) {
  // Leaves the level-up hint with nothing ahead of it: no camera hints, no turning and no scoring
  // hint. This has to happen before Play, which would otherwise launch the armed tutorial.
  TutorialManager::eTutorialState = TS::DoneAndIgnore;
  TutorialManager::bTeachHowToRotateBuilding = false;
  TutorialManager::bTeachHowBuildingWorks = false;
  ClickPlay();
  Track();
  Watch(2);
  ASSERT_EQ(ui->UIState(), UI::InGamePlaying);
  EXPECT_TRUE(tm->goLevelupTutorial->activeInHierarchy()) << "the first pack waits behind the plus button";
  OpenPackThroughThePlusButton();
  Watch();
  EXPECT_FALSE(TutorialManager::bTeachLevelUp);
  ChoosePack(0);
  Watch(10);
  EXPECT_EQ(ui->UIState(), UI::InGamePlaying);
  EXPECT_EQ(Appearances(tm->goLevelupTutorial), 1);
  EXPECT_FALSE(tm->goLevelupTutorial->activeInHierarchy());
}

}  // namespace
}  // namespace pel::test

namespace pel::test {
namespace {

// Plays the hints with injected keys and mouse moves instead of written totals, so the way from
// input to the camera's bookkeeping is covered too. The helpers are static so that the captureless
// lambdas in the table can call them.
class TutorialByHandTest : public TutorialTest {
 protected:
  static void HoldKey(KeyCode key, int frames) {
    InputInjector::PressKey(key);
    Step(frames);
    InputInjector::ReleaseKey(key);
    Step();
  }
  static void Drag(MouseButton button, Vector2 from, Vector2 to, int frames) {
    // The pointer gets a frame at the start point with the button still up, so the jump there is
    // not part of the drag.
    InputInjector::MoveMouse(from);
    Step();
    InputInjector::PressMouse(button);
    Step();
    for (int i = 1; i <= frames; ++i) {
      // Moves in equal parts and lands exactly on the end point: from y 420 to 400 in 5 frames is
      // 4 units a frame. Without the cast, i / frames would be an integer division, 0 until the
      // last frame.
      InputInjector::MoveMouse(from + (to - from) * (static_cast<float>(i) / frames));
      Step();
    }
    InputInjector::ReleaseMouse(button);
    Step();
  }
};

TEST_F(TutorialByHandTest, EachCameraHintClosesOnceThePlayerHasTriedItsControlEnough) {
  ClickPlay();
  ASSERT_EQ(CamPanel(), 0);
  struct Try {
    const char* what;
    std::function<void()> little, more;
  };
  // The order matches the hints, as one index picks the attempt, the total and the panel in the
  // loop below.
  const Try tries[] = {
      {"panning with W", [] { HoldKey(KeyCode::W, 20); }, [] { HoldKey(KeyCode::W, 60); }},
      {"dragging with the left button", [] { Drag(MouseButton::Left, {640, 420}, {640, 400}, 5); },
       [] { Drag(MouseButton::Left, {640, 460}, {640, 260}, 20); }},
      {"turning with E", [] { HoldKey(KeyCode::E, 20); }, [] { HoldKey(KeyCode::E, 60); }},
      {"dragging with the right button", [] { Drag(MouseButton::Right, {560, 420}, {640, 420}, 10); },
       [] { Drag(MouseButton::Right, {400, 420}, {900, 420}, 30); }},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(tries[i].what);
    tries[i].little();
    const float totals[] = {camera->FMovementWithKeys(), camera->FMovementWithMouse(), camera->FRotationWithKeys(),
                            camera->FRotationWithMouse()};
    // Rules out that the hint stayed open merely because the input never reached the camera.
    EXPECT_GT(totals[i], 0) << "the camera felt it";
    EXPECT_EQ(CamPanel(), i) << "a little is not enough";
    EXPECT_EQ(ui->UIState(), UI::InCamTutorial);
    tries[i].more();
    EXPECT_EQ(CamPanel(), i + 1 < 4 ? i + 1 : -1) << "enough closes it";
  }
  EXPECT_EQ(TutorialManager::eTutorialState, TS::DoneAndIgnore);
  EXPECT_EQ(ui->UIState(), UI::InGamePlaying);
}

}  // namespace
}  // namespace pel::test
