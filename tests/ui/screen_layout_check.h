// The layout check of the authored screens: shown texts inside their rects, shown buttons on the
// screen, apart from each other and at touch size on a phone.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/local_game_manager.h"
#include "placement/ui_building_button.h"
#include "platform/render/rect.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_camera_space_helper.h"
#include "ui/ui_canvas_manager.h"

namespace pel::test {

/// A screen the layout checks look at: a UI state in a game mode.
struct LayoutShot {
  const char* name;
  UiCanvasManager::EUIState state;
  LocalGameManager::EGameMode mode;
};
/// Every screen of play and the menus (the settings and screenshot mode are not among them).
inline std::vector<LayoutShot> PlayAndMenuShots() {
  using S = UiCanvasManager::EUIState;
  const auto D = LocalGameManager::EGameMode::Default, B = LocalGameManager::EGameMode::Sandbox;
  return {{"menu", S::MenuNoCurrent, D},        {"menu with game", S::MenuWithCurrent, D},
          {"play", S::InGamePlaying, D},        {"sandbox play", S::InGamePlaying, B},
          {"pack choice", S::InGamePicking, D}, {"new island", S::InGameNewIslandPrompt, D},
          {"new island sandbox", S::InGameNewIslandPrompt, B}, {"game over", S::GameOver, D},
          {"new game", S::NewGamePrompt, D},    {"mode", S::GameModeSelection, D}};
}

/// Laid-out rects in screen pixels.
inline Rect ScreenRect(const RectTransform* rt) {
  Vector3 c[4];
  rt->GetWorldCorners(c);
  const Vector3 a = UICameraSpaceHelper::CanvasPointToScreenPoint(c[0]);
  const Vector3 b = UICameraSpaceHelper::CanvasPointToScreenPoint(c[2]);
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}
/// Shown texts and pressables (plain buttons and building buttons).
inline void Collect(Transform* t, std::vector<Text*>& texts, std::vector<Component*>& buttons) {
  if (!t->gameObject()->activeInHierarchy()) return;
  if (Text* x = t->gameObject()->GetComponent<Text>(); x && x->enabled()) texts.push_back(x);
  if (Button* b = t->gameObject()->GetComponent<Button>(); b && b->enabled()) buttons.push_back(b);
  if (UiBuildingButton* b = t->gameObject()->GetComponent<UiBuildingButton>(); b && b->enabled()) buttons.push_back(b);
  for (Transform* c : t->children()) Collect(c, texts, buttons);
}

/// Words between spaces; ideographs wrap between any two characters, so their texts are not counted.
inline int Words(const std::string& s) {
  int n = 0;
  bool in = false;
  for (char c : s) {
    const bool space = c == ' ';
    n += !space && !in;
    in = !space;
  }
  return n;
}

struct LayoutCounts {
  int texts = 0;
  int buttons = 0;
};

/// Checks what shows under the canvas on a w x h screen; at 2340 pixels wide the screen is a
/// 6.4-inch phone, whose buttons must be 9 mm at least.
inline void CheckShownLayout(Transform* canvas, int w, int h, bool expectButtons, LayoutCounts& counts) {
  const float phoneDpi = 400;  // a 6.4-inch 2340 x 1080 phone
  const float minTouch = 9.0f / 25.4f * phoneDpi;
  std::vector<Text*> texts;
  std::vector<Component*> buttons;
  Collect(canvas, texts, buttons);
  if (expectButtons) {
    EXPECT_FALSE(buttons.empty());
  }
  for (Text* t : texts) {
    if (t->text.empty()) continue;
    const std::string who = t->gameObject()->name + " \"" + t->text + "\"";
    const Rect r = t->rectTransform()->rect();
    const Rect b = t->layout().bounds;
    EXPECT_GE(b.xMin(), r.xMin() - 1) << who << " overflows left";
    EXPECT_LE(b.xMax(), r.xMax() + 1) << who << " overflows right";
    EXPECT_GE(b.yMin(), r.yMin() - 1) << who << " overflows below";
    EXPECT_LE(b.yMax(), r.yMax() + 1) << who << " overflows above";
    EXPECT_GE(t->fontSize, 14) << who;
    if (!HasCharactersThatBreakAnywhere(t->text) && t->text.find('\n') == std::string::npos && t->text.find('<') == std::string::npos) {
      EXPECT_LE(static_cast<int>(t->layout().lines.size()), Words(t->text)) << who << " breaks inside a word";
    }
    if (t->font.find("Light") != std::string::npos) {
      EXPECT_GE(t->fontSize, 40) << who << ": Light only for large values";
    }
    ++counts.texts;
  }
  std::vector<Rect> rects;
  for (Component* b : buttons) {
    const Rect r = ScreenRect(dynamic_cast<RectTransform*>(b->transform()));
    const std::string who = b->gameObject()->name;
    EXPECT_GE(r.xMin(), -0.5f) << who << " leaves the screen";
    EXPECT_GE(r.yMin(), -0.5f) << who << " leaves the screen";
    EXPECT_LE(r.xMax(), w + 0.5f) << who << " leaves the screen";
    EXPECT_LE(r.yMax(), h + 0.5f) << who << " leaves the screen";
    if (w == 2340) {
      EXPECT_GE(r.width, minTouch) << who << " is under 9 mm on the phone";
      EXPECT_GE(r.height, minTouch) << who << " is under 9 mm on the phone";
    }
    for (size_t i = 0; i < rects.size(); ++i)
      EXPECT_FALSE(rects[i].Overlaps(r)) << who << " overlaps " << buttons[i]->gameObject()->name;
    rects.push_back(r);
    ++counts.buttons;
  }
}

}  // namespace pel::test
