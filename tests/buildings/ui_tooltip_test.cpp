// The tooltip panel in the game scene: delay, settings flag, fit, pointer following, and its callers.
#include "buildings/ui_tooltip.h"

#include <gtest/gtest.h>

#include "buildings/ui_building_tooltip.h"
#include "game/bb_pack.h"
#include "placement/ui_building_choice_button.h"
#include "persistence/settings_manager.h"
#include "support/game_scene.h"

namespace pel::test {
namespace {

// Open grass in the middle of the fixture island.
const Vector3 kSpot{-1.5f, 0.6f, 0.0f};
// Three units along x from the first spot, which leaves room for a second house beside the first.
const Vector3 kSpotB{1.5f, 0.6f, 0.0f};

// Drives the scene's own tooltip panel through simulated input and frames. The tests measure time
// by counting frames, and reach the panel through the pointer taken in SetUp.
class TooltipTest : public GameScene {
 protected:
  // The base set-up has to run first, since it builds the scene that the singleton belongs to. A
  // failed ASSERT here keeps the test body from running with a null panel.
  void SetUp() override {
    GameScene::SetUp();
    tip = UITooltip::singleton.get();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->goTarget && tip->rtBackground && tip->textHeader && tip->textDescription);
    // Rest the pointer over the sea at the screen's top, where nothing answers it.
    InputInjector::MoveMouse({640, 700});
    Step();
  }
  // Asks for the state in the hierarchy, so a panel under a switched-off parent counts as hidden
  // too.
  bool Shown() const { return tip->goTarget->activeInHierarchy(); }
  RectTransform* Panel() const { return dynamic_cast<RectTransform*>(tip->goTarget->transform()); }
  /// Steps `seconds` of frames; true when the panel showed in any of them.
  bool ShowsWithin(float seconds) {
    bool shown = false;
    // Counts 60 frames to the second: 0.9 becomes 54 frames and 0.2 becomes 12. The loop does not
    // stop when the panel appears, so the same time passes whatever the result, and consecutive
    // calls add up.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Step();
      shown |= Shown();
    }
    return shown;
  }
  /// The scene's settings store, or one of the test's own where the scene has none.
  SettingsManager* Settings() {
    // The scene's store is preferred. One made here is also set as the singleton, so that code
    // reading the settings that way sees the flags a test changes. Later calls return the cached
    // pointer.
    if (!settings_ && SettingsManager::singleton) settings_ = SettingsManager::singleton.get();
    if (!settings_) {
      settings_ = GameObject::Create("Settings")->AddComponent<SettingsManager>();
      SettingsManager::singleton = settings_;
    }
    return settings_;
  }
  /// Places a house on a free spot of the fixture island and drops the selection.
  Building* PlaceHouse(const Vector3& spot = kSpot) {
    PressKey(KeyCode::Digit1);
    Tap(spot);
    // The preview is fetched before the build click because that same object becomes the placed
    // building, and afterwards the controller has no preview to ask for.
    GameObject* placed = controller->GoBuildingPreview();
    // EXPECT is used because ASSERT cannot leave a function that returns a value; callers check
    // for null themselves.
    EXPECT_NE(placed, nullptr);
    ClickBuild();
    // The key toggles the selection, so it is pressed again only if the button is still selected.
    // Pressing it otherwise would begin another placement.
    if (controller->GoSelectedButton()) PressKey(KeyCode::Digit1);
    Step();
    EXPECT_EQ(controller->GoBuildingPreview(), nullptr);
    return placed ? placed->GetComponent<Building>() : nullptr;
  }

  UITooltip* tip = nullptr;
  SettingsManager* settings_ = nullptr;
};

TEST_F(TooltipTest, ARequestShowsAfterTheDelayAndADisableWithinTheDelayNeverShowsIt) {
  // The times used below only make sense with a delay of one second, so the scene's value is
  // checked first.
  ASSERT_FLOAT_EQ(tip->fPopUpDelay, 1.0f);
  tip->Enable("Header", "Text");
  EXPECT_FALSE(ShowsWithin(0.9f)) << "not before the delay";
  // 54 frames have passed already; these 12 make 66 and cross the delay at 60.
  EXPECT_TRUE(ShowsWithin(0.2f));
  EXPECT_EQ(tip->textHeader->text, "Header");
  EXPECT_EQ(tip->textDescription->text, "Text");
  tip->Disable();
  EXPECT_FALSE(Shown());

  tip->Enable("Header", "Text");
  EXPECT_FALSE(ShowsWithin(0.5f));
  tip->Disable();
  // Watches 120 frames, twice the delay, so a request that was still pending would have shown by
  // then.
  EXPECT_FALSE(ShowsWithin(2.0f)) << "a request withdrawn within the delay never shows";

  tip->EnableImmediate("Now", "");
  EXPECT_TRUE(Shown()) << "at once, without a frame";
  // A change of screen hides it.
  UiCanvasManager::singleton->ToMenuWithCurrent();
  EXPECT_FALSE(Shown());
}

TEST_F(TooltipTest, WithTooltipsSwitchedOffNoRequestShowsThePanel) {
  Settings()->currentData.gameplayData.enableTooltips = false;
  tip->Enable("Header", "Text");
  // Tries the immediate road besides the delayed one, since each has to respect the flag.
  tip->EnableImmediate("Header", "Text");
  EXPECT_FALSE(ShowsWithin(2.0f));
  // Nor the road through a building button.
  ClickAt(ScreenOfUi(ButtonOf("House")->gameObject()));
  EXPECT_FALSE(ShowsWithin(1.5f));

  Settings()->currentData.gameplayData.enableTooltips = true;
  tip->EnableImmediate("Header", "Text");
  EXPECT_TRUE(Shown()) << "switched on again, the same request shows";
}

TEST_F(TooltipTest, TheBackgroundFitsTheDescriptionAndHasItsOwnHeightWithoutOne) {
  auto heightFor = [&](const std::string& description) {
    tip->EnableImmediate("House", description);
    // The height is read after a frame, once the panel has had a chance to lay out the new text.
    Step();
    return tip->rtBackground->height();
  };
  EXPECT_FLOAT_EQ(heightFor(""), tip->fHeaderOnlyHeight);
  const float one = heightFor("One line.");
  std::string words;
  // 400 characters without a line break, so extra height can come only from wrapping.
  for (int i = 0; i < 40; ++i) words += "neighbour ";
  const float many = heightFor(words);
  EXPECT_GT(one, tip->fHeaderOnlyHeight);
  EXPECT_GT(many, one + 60) << "a long description wraps onto more lines";
  // The description ends inside the background.
  Vector3 d[4], b[4];
  tip->rtDescription->GetWorldCorners(d);
  tip->rtBackground->GetWorldCorners(b);
  // Corner 0 serves as the lower edge of each rectangle; the small margin absorbs rounding.
  EXPECT_GE(d[0].y, b[0].y - 1e-3f);
}

TEST_F(TooltipTest, ThePanelFollowsThePointerAndFlipsItsPivotToStayOnTheScreen) {
  // Pointer positions are pixels on a 1280 by 720 screen with y pointing up. Pivot (0, 1) is the
  // usual one, with the panel to the right of and below the pointer; x turns to 1 near the right
  // edge and y to 0 near the bottom.
  struct Case {
    Vector2 pointer;
    Vector2 pivot;
  };
  const Case cases[] = {
      {{640, 360}, {0, 1}},
      {{1270, 360}, {1, 1}},
      {{640, 12}, {0, 0}},
      {{1270, 12}, {1, 0}},
      {{8, 712}, {0, 1}},
  };
  std::string words;
  for (int i = 0; i < 20; ++i) words += "neighbour ";
  tip->EnableImmediate("House", words);
  for (const Case& c : cases) {
    InputInjector::MoveMouse(c.pointer);
    Step(2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Panel()->pivot(), c.pivot) << c.pointer.x << "," << c.pointer.y;
    Vector3 corners[4];
    Panel()->GetWorldCorners(corners);
    for (const Vector3& corner : corners) {
      const Vector3 s = UICameraSpaceHelper::CanvasPointToScreenPoint(corner);
      // One pixel of slack on each side of the screen allows for rounding in the conversion.
      EXPECT_GE(s.x, -1);
      EXPECT_LE(s.x, 1281);
      EXPECT_GE(s.y, -1);
      EXPECT_LE(s.y, 721);
    }
    // The pivot sits at the pointer plus the offset (canvas units, so scaled to pixels), mirrored
    // along with a flipped pivot.
    const Vector3 pivot = UICameraSpaceHelper::CanvasPointToScreenPoint(Panel()->position());
    const float scale = UICameraSpaceHelper::Cnvs->scaleFactor();
    // The offset changes sign on an axis only when that axis is flipped, so x is tested against 1
    // and y against 0. With an offset of 10 and a scale of 2, an unflipped pivot would sit 20
    // pixels right of the pointer and a flipped one 20 pixels left.
    const float dx = c.pivot.x == 1 ? -tip->v3Offset.x : tip->v3Offset.x;
    const float dy = c.pivot.y == 0 ? -tip->v3Offset.y : tip->v3Offset.y;
    EXPECT_NEAR(pivot.x, c.pointer.x + dx * scale, 1.0f);
    EXPECT_NEAR(pivot.y, c.pointer.y + dy * scale, 1.0f);
    // The pointer itself stays uncovered.
    EXPECT_FALSE(Panel()->ContainsWorldPoint(UICameraSpaceHelper::ScreenPointToCanvasPoint(Vector3(c.pointer, 0))));
  }
}

TEST_F(TooltipTest, SandboxPlayShowsNoTooltip) {
  gm->SetGameMode(LocalGameManager::EGameMode::Sandbox);
  tip->Enable("Header", "Text");
  EXPECT_FALSE(ShowsWithin(1.5f));
  tip->EnableImmediate("Header", "Text");
  // In this mode the immediate request is taken back by the panel's next frame, so the check needs
  // one frame to pass first.
  Step();
  EXPECT_FALSE(Shown()) << "hidden again in the next frame";
  gm->SetGameMode(LocalGameManager::EGameMode::Default);
}

TEST_F(TooltipTest, ABuildingButtonExplainsItsTableAndATapOnTheIslandHidesIt) {
  UiBuildingButton* house = ButtonOf("House");
  ASSERT_NE(house, nullptr);
  ClickAt(ScreenOfUi(house->gameObject()));
  EXPECT_TRUE(ShowsWithin(1.2f));
  // The expected text comes from the building template the button refers to, so the test holds
  // whatever values the table has.
  const Building* building = house->goResourceBuilding->GetComponent<Building>();
  EXPECT_EQ(tip->textHeader->text, "House");
  EXPECT_EQ(tip->textDescription->text, building->strToolTip());
  // Matching texts alone would also pass if both were empty; this makes sure there is real
  // content.
  EXPECT_NE(tip->textDescription->text.find("Base value"), std::string::npos);
  Tap(kSpot);
  EXPECT_FALSE(Shown()) << "tapping the island hides it";

  tip->EnableImmediate("House", "x");
  controller->BuildAngleRotationTurnLeft();
  EXPECT_FALSE(Shown()) << "so does a turn button";
}

TEST_F(TooltipTest, APlacedBuildingNamesItselfUnderThePointerButNotWhilePlacingOrOverTheMenu) {
  Building* house = PlaceHouse();
  ASSERT_NE(house, nullptr);
  ASSERT_NE(house->GetComponent<UIBuildingTooltip>(), nullptr);
  // Aims 0.4 above the building's origin, so that the pointer is over its body and not the ground
  // at its foot.
  const Vector2 over = Screen(house->transform()->position() + Vector3(0, 0.4f, 0));
  const Vector2 away{640, 700};

  InputInjector::MoveMouse(over);
  EXPECT_FALSE(ShowsWithin(0.9f));
  EXPECT_TRUE(ShowsWithin(0.3f)) << "resting on it shows its name after the delay";
  EXPECT_EQ(tip->textHeader->text, "House");
  EXPECT_EQ(tip->textDescription->text, "");
  InputInjector::MoveMouse(away);
  Step();
  EXPECT_FALSE(Shown()) << "leaving it hides the name at once";

  // A press on it shows the name at once.
  InputInjector::MoveMouse(over);
  Step();
  InputInjector::PressMouse(MouseButton::Left);
  Step();
  // Only two frames have passed since the pointer arrived, far fewer than the 60 of the delay, so
  // the press must be what shows the name.
  InputInjector::ReleaseMouse(MouseButton::Left);
  EXPECT_TRUE(Shown());
  InputInjector::MoveMouse(away);
  Step();
  EXPECT_FALSE(Shown());

  // A building taken away under the pointer takes its name with it.
  Building* second = PlaceHouse(kSpotB);
  ASSERT_NE(second, nullptr);
  const Vector2 overSecond = Screen(second->transform()->position() + Vector3(0, 0.4f, 0));
  InputInjector::MoveMouse(overSecond);
  ASSERT_TRUE(ShowsWithin(1.2f));
  // The pointer stays where it is, so hiding cannot depend on the pointer leaving the building.
  Destroy(second->gameObject());
  Step();
  EXPECT_FALSE(Shown());
  InputInjector::MoveMouse(away);
  Step();

  // While a building is being placed the world keeps quiet.
  PressKey(KeyCode::Digit1);
  ASSERT_NE(controller->GoBuildingPreview(), nullptr);
  // The first house still stands here and would answer the pointer if no preview were active.
  InputInjector::MoveMouse(over);
  EXPECT_FALSE(ShowsWithin(1.5f));
  PressKey(KeyCode::Digit1);
  InputInjector::MoveMouse(away);
  Step(2);

  // And over the menu.
  UiCanvasManager::singleton->ToMenuWithCurrent();
  Step();
  InputInjector::MoveMouse(over);
  EXPECT_FALSE(ShowsWithin(1.5f));
}

TEST_F(TooltipTest, APackCardDescribesItsPackWhileThePointerRestsOnIt) {
  // Gives exactly the score the next pack needs; the frames after it let the game offer the pack.
  gm->SetIScore(gm->IRequiredScoreForNextPack());
  Step(2);
  OpenPackThroughThePlusButton();
  UIBuildingChoice* choice = UIBuildingChoice::singleton.get();
  ASSERT_FALSE(choice->liCurrentButtons.empty());
  GameObject* card = choice->liCurrentButtons.front().get();
  const auto* button = card->GetComponent<UIBuildingChoiceButton>();
  ASSERT_TRUE(button && button->bbPack);
  InputInjector::MoveMouse(ScreenOfUi(card));
  EXPECT_FALSE(ShowsWithin(0.9f));
  EXPECT_TRUE(ShowsWithin(0.3f));
  const BBPack& pack = *button->bbPack;
  const bool lone = pack.liGoBuildings.size() < 2;
  // Stays null for a pack of two or more buildings, and is read below only when the pack has a
  // single one. Such a pack is described as its building, a larger one by its own name and
  // description.
  const Building* only = lone ? pack.liGoBuildings.front()->GetComponent<Building>() : nullptr;
  EXPECT_EQ(tip->textHeader->text, lone ? only->strBuildingName.Get() : pack.StrPackName());
  EXPECT_EQ(tip->textDescription->text, lone ? only->strToolTip() : pack.StrPackDescription());
  InputInjector::MoveMouse({5, 700});
  Step();
  EXPECT_FALSE(Shown()) << "leaving the card hides it";
  // The pointer has left the card, so the panel is put up directly and only the choice can take it
  // down.
  tip->EnableImmediate("x", "y");
  ChoosePack(0);
  EXPECT_FALSE(Shown()) << "choosing hides it";
}

}  // namespace
}  // namespace pel::test
