// The score, pack and travel progress, game-over and highscore displays, each on its own small object.
#include <gtest/gtest.h>

#include "game/local_game_manager.h"
#include "game/stats_manager.h"
#include "islands/island_manager.h"
#include "platform/i18n/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/steam_integration.h"
#include "support/world.h"
#include "ui/ui_float_to_text_updater.h"
#include "ui/ui_game_over_screen.h"
#include "ui/ui_highscore_panel.h"
#include "ui/ui_new_island_manager.h"
#include "ui/ui_progress_bar.h"
#include "ui/ui_score.h"

namespace pel::test {
namespace {

// Blue tells a gain from the resting colour (0.2 against 0.8) and green tells a loss from a gain
// (0.2 against 0.8). Both gaps are far wider than the tolerances below, so a wrong tint can't pass
// for the right one.
const Color kDefault{0.8f, 0.8f, 0.8f, 1};
const Color kPositive{1, 0.8f, 0.2f, 1};
const Color kNegative{1, 0.2f, 0.2f, 1};

/// Colours after a frame of fading are still within a few percent of where they started.
void ExpectNear(const Color& a, const Color& b, float eps = 0.04f) {
  // Alpha is left out. A linear fade over 30 frames moves a channel by at most 0.6 / 30 = 0.02 per
  // frame, so the default eps of 0.04 allows for one frame and still rejects the other colours.
  EXPECT_NEAR(a.r, b.r, eps);
  EXPECT_NEAR(a.g, b.g, eps);
  EXPECT_NEAR(a.b, b.b, eps);
}

// A small world with one island and a game manager whose first pack has been dealt. Each test adds
// one display, changes the manager's score or the global statistics, steps the world and reads the
// widgets. The displays follow the manager when the world steps, so a check before a Step sees
// only what a direct call or an activation wrote.
class ScoreDisplays : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    auto* islands = GameObject::Create("Islands")->AddComponent<IslandManager>();
    // The travel test measures its progress against this goal: 50 is half way and 100 opens
    // travel.
    islands->liIslandsAndGoals.push_back(IslandPlusScoreGoal{100});
    gm = GameObject::Create("Game")->AddComponent<LocalGameManager>();
    // The thresholds go in before the Step below deals the pack, because the tests start from that
    // pack's 0 and 20.
    gm->liIGetNewBuildingsAtScore = {0, 20};
    Step();  // the first pack: thresholds 0 and 20
  }
  /// Sets the score as coins do (threshold and island checks included).
  void Score(int s) { gm->SetIScore(s); }
  static float Time(int frames) { return static_cast<float>(frames) * pel::Time::fixedStep; }

  // Tests change the score through Score when the manager should react, and write iScore or the
  // thresholds straight to the fields to stage an undo or a load.
  LocalGameManager* gm = nullptr;
};

// The Text is added and coloured before UiScore. Nobody assigns tmpScoreDisplay, so the component
// has to find the label on its own object, and the label's colour is the one the flash later fades
// back to.
UiScore* MakeScore() {
  auto* go = GameObject::Create("Score");
  go->AddComponent<Text>()->color = kDefault;
  auto* score = go->AddComponent<UiScore>();
  score->colPositive = kPositive;
  score->colNegative = kNegative;
  return score;
}

TEST_F(ScoreDisplays, TheScoreJumpsToItsValueAndOnlyItsColourFlashesAndFades) {
  UiScore* score = MakeScore();
  Text* text = score->tmpScoreDisplay.get();
  ASSERT_NE(text, nullptr);
  Score(40);
  Step(60);  // the first change has faded
  // Score(40) also passed the threshold of 20, so the next pack now stands at 60. CCCCCC is the
  // default grey: 0.8 * 255 = 204, which is CC in hex.
  EXPECT_EQ(text->text, "<color=#CCCCCC>40</color><font=OpenSans-Light SDF>/60");

  Score(52);
  Step();
  // The expected string borrows the display's own current colour, so this line checks only the
  // number and the threshold; the colour is checked on its own below.
  EXPECT_EQ(text->text, UiScore::Format(score->colCurrent, 52, 60)) << "52 at once";
  ExpectNear(score->colCurrent, kPositive);  // in the gain colour, one frame into its fade
  // 1 gives FF, 0.8 gives 204 or CC, and 0.2 gives 51 or 33.
  EXPECT_EQ(UiScore::HexRGB(kPositive), "FFCC33");
  Step(14);  // 15 frames of 30: halfway back
  // Blue carries this check: it goes from 0.2 back to 0.8 and is 0.5 at the middle, while green is
  // 0.8 in both colours.
  const Color mid = LerpColor(kPositive, kDefault, 0.5f);
  EXPECT_NEAR(score->colCurrent.g, mid.g, 0.02f);
  EXPECT_NEAR(score->colCurrent.b, mid.b, 0.02f);
  // 1 + 14 + 16 = 31 frames since the gain, one more than the fade needs.
  Step(16);
  EXPECT_EQ(text->text, UiScore::Format(kDefault, 52, 60)) << "back to the default after half a second";

  // Only the score field is written, so the threshold in the text stays at 60 while 52 drops to
  // 47.
  gm->iScore = 47;  // an undo takes points back
  Step();
  EXPECT_EQ(text->text, UiScore::Format(score->colCurrent, 47, 60));
  ExpectNear(score->colCurrent, kNegative);
}

TEST_F(ScoreDisplays, AfterALoadTheScoreShowsWithoutAFlash) {
  UiScore* score = MakeScore();
  Step(40);
  gm->iScore = 75;
  gm->iRequiredScoreForNextPack = 80;
  // It has to run after both fields are set and before the next Step; otherwise that Step would
  // meet 75 as an ordinary gain and flash.
  score->ForceUpdateImmediate();
  Step();
  EXPECT_EQ(score->tmpScoreDisplay->text, UiScore::Format(kDefault, 75, 80));
}

TEST_F(ScoreDisplays, ASecondScoreDisplayRemovesItself) {
  UiScore* first = MakeScore();
  UiScore* second = MakeScore();
  GameObject* secondObject = second->gameObject();
  // The Ref turns false once its object is destroyed. After the Step only the Ref is looked at,
  // since the raw pointers to the second display may dangle by then.
  Ref<GameObject> ref = secondObject;
  Step();
  EXPECT_EQ(UiScore::Singleton(), first);
  EXPECT_FALSE(ref);
}

// As with the score, the image is set up first and the bar finds it by itself. The image starts
// empty and in the default colour, which is where the tint must return.
UiProgressBar* MakeBar() {
  auto* go = GameObject::Create("Bar");
  auto* img = go->AddComponent<Image>();
  img->type = Image::Type::Filled;
  img->fillAmount = 0;
  img->color = kDefault;
  auto* bar = go->AddComponent<UiProgressBar>();
  bar->colValueRising = kPositive;
  bar->colValueSinking = kNegative;
  return bar;
}

TEST_F(ScoreDisplays, ThePackBarFillsBetweenTheThresholdsAndTintsWhileMoving) {
  UiProgressBar* bar = MakeBar();
  Image* img = bar->image.get();
  Step();
  // The fractions below are worked out from these two values, so the test stops here if the first
  // pack was dealt differently.
  ASSERT_EQ(gm->iRequiredScoreForLastPack, 0);
  ASSERT_EQ(gm->iRequiredScoreForNextPack, 20);
  Score(5);
  Step();
  // (5 - 0) / (20 - 0) = 0.25.
  EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
  ExpectNear(img->color, kPositive);
  Step(30);
  EXPECT_EQ(img->color, kDefault);

  // Both thresholds and the score change between two steps, so the bar sees a single move: (30 -
  // 20) / (40 - 20) = 0.5, up from 0.25 and therefore in the rising colour.
  gm->iRequiredScoreForLastPack = 20;
  gm->iRequiredScoreForNextPack = 40;
  gm->iScore = 30;
  Step();
  EXPECT_FLOAT_EQ(img->fillAmount, 0.5f) << "30 of 20..40";
  ExpectNear(img->color, kPositive);
  Step(30);
  gm->iScore = 25;  // an undo
  Step();
  // (25 - 20) / (40 - 20) = 0.25, below the 0.5 shown before, hence the sinking colour.
  EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
  ExpectNear(img->color, kNegative);

  // With a range of zero the plain fraction would divide by zero, so the bar must treat this as a
  // case of its own.
  gm->iRequiredScoreForLastPack = gm->iRequiredScoreForNextPack = 25;
  Step(31);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.0f) << "equal thresholds show empty";
}

TEST_F(ScoreDisplays, AJumpAfterALoadFillsWithoutATint) {
  UiProgressBar* bar = MakeBar();
  Step(40);
  gm->iScore = 15;
  // The fill is checked before any Step, so Jump itself must write it: 15 / 20 = 0.75. The Step
  // after it shows that the jump isn't later taken for a rise.
  bar->Jump();
  EXPECT_FLOAT_EQ(bar->image->fillAmount, 0.75f);
  Step();
  EXPECT_EQ(bar->image->color, kDefault);
}

TEST_F(ScoreDisplays, TheTravelButtonFillsTowardTheGoalAndUnlocksTheFrameAfterTravelOpens) {
  auto* go = GameObject::Create("Travel");
  auto* button = go->AddComponent<Button>();
  auto* outline = go->AddComponent<Image>();
  auto* fill = GameObject::Create("Fill", go->transform())->AddComponent<Image>();
  auto* overlay = GameObject::Create("Locked", go->transform())->AddComponent<Image>();
  auto* travel = go->AddComponent<UiNewIslandManager>();
  travel->travelButton = button;
  travel->imgButton = {fill};
  // While locked, the fill is 0.1 + 0.6 * score / goal: 0.1 at 0 points, 0.4 at 50 and 0.22 at 20.
  travel->fillRange = {0.1f, 0.7f};
  travel->imgOutline = outline;
  travel->imgInactiveOverlay = overlay;
  travel->colOutlineActive = kPositive;
  travel->colOutlineInactive = kNegative;
  Step();
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(outline->color, kNegative);
  EXPECT_TRUE(overlay->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.1f);

  Score(50);  // half of the goal of 100
  Step();
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.4f);
  EXPECT_FALSE(button->interactable());

  Score(100);
  // The manager opens travel within SetIScore, but the button only follows when the world next
  // steps.
  ASSERT_TRUE(gm->BNextIslandAvailable());
  EXPECT_FALSE(button->interactable()) << "not in the same frame";
  Step();
  EXPECT_TRUE(button->interactable());
  EXPECT_TRUE(travel->unlocked);
  EXPECT_EQ(outline->color, kPositive);
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
  // The range alone would end at 0.7 here; the unlocked state overrides it.
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f) << "full, whatever the range says";

  // The flag and the score are both lowered, as the lock follows the flag and the fill follows the
  // score.
  gm->bNextIslandAvailable = false;  // a travel or an undo closes it again
  gm->iScore = 20;
  Step();
  EXPECT_FALSE(button->interactable());
  EXPECT_FALSE(travel->unlocked);
  EXPECT_TRUE(overlay->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.22f);
}

// With active false, the labels are in place before the screen is first activated. With active
// true, the component is added to a live object before its labels exist, so the caller starts the
// count through Activate.
UIGameOverScreen* MakeGameOver(bool active) {
  auto* go = GameObject::Create("Game Over");
  go->SetActive(active);
  auto* screen = go->AddComponent<UIGameOverScreen>();
  screen->tmpScoreDisplay = GameObject::Create("Score", go->transform())->AddComponent<Text>();
  screen->tmpBestDisplay = GameObject::Create("Best", go->transform())->AddComponent<Text>();
  screen->tmpRankDisplay = GameObject::Create("Rank", go->transform())->AddComponent<Text>();
  return screen;
}

TEST_F(ScoreDisplays, TheGameOverCountUpEasesFromZeroToTheFinalScore) {
  UIGameOverScreen* screen = MakeGameOver(false);
  gm->iScore = 300;
  StatsManager::statsGlobal.iHighscore = 720;
  screen->gameObject()->SetActive(true);  // shown: the count starts
  // Read before any Step, so the activation itself must have written the 0. From here on, shown[i]
  // is the text after i frames.
  std::vector<int> shown = {std::stoi(screen->tmpScoreDisplay->text)};
  for (int i = 0; i < 70; ++i) {
    Step();
    shown.push_back(std::stoi(screen->tmpScoreDisplay->text));
  }
  EXPECT_EQ(shown.front(), 0) << "starts at 0";
  EXPECT_LE(shown[1], 1) << "and hardly more in the next frame";
  // The configured count time, in frames, divided by two gives the index of the middle sample. The
  // easing is symmetric, so about half of 300 is due there.
  const int half = static_cast<int>(screen->fCurrentScoreCountTime / pel::Time::fixedStep / 2);
  EXPECT_NEAR(shown[static_cast<size_t>(half)], 150, 8) << "about half at half the time";
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << i;
  EXPECT_EQ(shown.back(), 300) << "ends on the score exactly";
  EXPECT_EQ(screen->iCurrentScore, 300);
  EXPECT_EQ(screen->tmpBestDisplay->text, "720");
  EXPECT_EQ(screen->tmpRankDisplay->text, "---");
  EXPECT_EQ(UIGameOverScreen::IShownAt(300, 0.5f), 150);
  // Ordinary rounding would give 3, so this pins the rounding mode.
  EXPECT_EQ(UIGameOverScreen::IShownAt(5, 0.5f), 2) << "2.5 rounds to even";
  // Progress beyond 1 is clamped and can't overshoot the score.
  EXPECT_EQ(UIGameOverScreen::IShownAt(300, 1.5f), 300);

  // Shown again: counts from 0 again.
  screen->gameObject()->SetActive(false);
  // The score changes while the screen is hidden, so the next activation has to read it afresh
  // instead of resuming from 300.
  gm->iScore = 40;
  screen->gameObject()->SetActive(true);
  Step();
  EXPECT_LT(std::stoi(screen->tmpScoreDisplay->text), 5);
  Step(70);
  EXPECT_EQ(screen->tmpScoreDisplay->text, "40");
}

TEST_F(ScoreDisplays, HidingTheGameOverScreenStopsTheCount) {
  UIGameOverScreen* screen = MakeGameOver(true);
  gm->iScore = 500;
  screen->Activate();
  Step(10);
  const std::string atHide = screen->tmpScoreDisplay->text;
  // If the count had already finished, the comparison at the end would prove nothing.
  ASSERT_NE(atHide, "500");
  // Only the component is disabled; the object and its label stay active, so the text can still be
  // read. The 80 frames that follow outlast the 70 in which a full count ends.
  screen->SetEnabled(false);
  Step(80);
  EXPECT_EQ(screen->tmpScoreDisplay->text, atHide) << "the stopped count never finished";
}

TEST_F(ScoreDisplays, TheHighscorePanelShowsTheBestOfTheLifetimeAndTheRun) {
  ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
  auto* go = GameObject::Create("Highscore");
  // Kept inactive so that each case below begins with a fresh activation, which is when the panel
  // reads the statistics.
  go->SetActive(false);
  auto* text = go->AddComponent<Text>();
  auto* panel = go->AddComponent<UIHighscorePanel>();
  const std::string light = Localization::Get("Fonts/Font Tag Light");
  // Builds the whole expected markup around one best score, with the rank left at its placeholder.
  auto line = [&](const std::string& best) {
    return light + Localization::Get("HIGH SCORE") + ": <font=OpenSans-Bold SDF>" + best + light +
           "<size=35><space=1em>|<space=1em><size=22>" + Localization::Get("ONLINE RANK") +
           ": <font=OpenSans-Bold SDF>---";
  };
  struct Case {
    int global, match;
    const char* shown;
  };
  // The larger of the two values wins: 450 against 120 shows 450, and 450 against 600 shows 600.
  for (const Case c : {Case{0, 0, "0"}, Case{450, 120, "450"}, Case{450, 600, "600"}}) {
    StatsManager::statsGlobal.iHighscore = c.global;
    StatsManager::statsMatch.iHighscore = c.match;
    go->SetActive(true);
    // The number is buffered by the activation itself, while the text is only checked after a
    // Step.
    EXPECT_EQ(panel->bufferedHighscore, std::stoi(c.shown));
    Step();
    EXPECT_EQ(text->text, line(c.shown));
    go->SetActive(false);
  }
  // The expected lines use the looked-up tag, so a wrong localization entry would be wrong on both
  // sides; this comparison with a literal catches it.
  EXPECT_EQ(light, "<font=OpenSans-Light SDF>");
  panel->SetText("12", "");
  EXPECT_EQ(text->text, line("12")) << "an empty rank shows as ---";
}

TEST_F(ScoreDisplays, TheHighscorePanelTakesTheOnlineBestAndShowsThePlaceOnlyWithAScore) {
  ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
  auto* steam = GameObject::Create("Steam")->AddComponent<SteamIntegration>();
  auto* go = GameObject::Create("Highscore");
  go->SetActive(false);
  auto* text = go->AddComponent<Text>();
  auto* panel = go->AddComponent<UIHighscorePanel>();
  const std::string tail = Localization::Get("ONLINE RANK") + ": <font=OpenSans-Bold SDF>";
  struct Case {
    int onlineScore, onlineRank, global;
    int shown;
    const char* rank;
  };
  // A place shows even when the local best is higher (300 online, 450 local), a higher online
  // score replaces the local one (900), and a place without a score stays hidden (rank 7, score
  // 0).
  for (const Case c : {Case{0, 0, 0, 0, "---"}, Case{0, 0, 450, 450, "---"}, Case{300, 12, 450, 450, "#12"},
                       Case{900, 12, 450, 900, "#12"}, Case{0, 7, 0, 0, "---"}}) {
    SCOPED_TRACE(c.shown);
    steam->currentHighscoreEntry.m_nScore = c.onlineScore;
    steam->currentHighscoreEntry.m_nGlobalRank = c.onlineRank;
    StatsManager::statsGlobal.iHighscore = c.global;
    // The statistics are static, so a value left from earlier could win the comparison.
    StatsManager::statsMatch.iHighscore = 0;
    go->SetActive(true);
    EXPECT_EQ(panel->bufferedHighscore, c.shown);
    Step();
    // Everything after the last rank heading is compared, so nothing may follow the rank in the
    // label.
    const size_t at = text->text.rfind(tail);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text->text.substr(at + tail.size()), c.rank);
    // The closing "<" makes the whole number match; without it a search for 45 would also accept
    // 450.
    EXPECT_NE(text->text.find("<font=OpenSans-Bold SDF>" + std::to_string(c.shown) + "<"), std::string::npos);
    go->SetActive(false);
  }
}

TEST_F(ScoreDisplays, AFloatLabelCountsTowardItsTargetLargerWhileFar) {
  auto* go = GameObject::Create("Count");
  auto* text = go->AddComponent<Text>();
  // The first Step must read the starting value out of this text, for the current value and the
  // target alike.
  text->text = "10";
  text->color = kDefault;
  auto* count = go->AddComponent<UiFloatToTextUpdater>();
  count->colTextValueRising = kPositive;
  count->colTextValueSinking = kNegative;
  Step();
  EXPECT_FLOAT_EQ(count->fCurrentValue, 10);
  EXPECT_FLOAT_EQ(count->fTargetValue, 10);
  count->fTargetValue = 20;
  count->UpdateText();  // 10 away: full effect, then one step of 50/s
  ExpectNear(text->color, kPositive, 1e-5f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().z, 1.0f);
  EXPECT_NEAR(count->fCurrentValue, 10 + 50 * pel::Time::fixedStep, 1e-4);
  // The remaining 9.2 would be covered in about 12 calls, so most of the 30 run at the target and
  // would expose an overshoot.
  for (int i = 0; i < 30; ++i) count->UpdateText();
  EXPECT_FLOAT_EQ(count->fCurrentValue, 20) << "never passes the target";
  count->UpdateText();
  EXPECT_EQ(text->text, "20");
  EXPECT_EQ(text->color, kDefault);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
  count->fTargetValue = 17.5f;  // 2.5 below: half the shrink, in the falling colour
  count->UpdateText();
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.9f);
  // Half way from the default's 0.8 to the loss colour's 0.2, green is 0.5.
  EXPECT_NEAR(text->color.g, LerpColor(kDefault, kNegative, 0.5f).g, 1e-4);
}

}  // namespace
}  // namespace pel::test
