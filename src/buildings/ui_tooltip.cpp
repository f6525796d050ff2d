// UITooltip: requests, the pop-up delay, the background fit and following the pointer on the canvas.
#include "buildings/ui_tooltip.h"

#include <algorithm>

#include "game/local_game_manager.h"
#include "persistence/settings_manager.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_camera_space_helper.h"
#include "ui/ui_canvas_manager.h"

// Runs a single tooltip panel, reached through the shared singleton that this hook empties on a
// reset. A request stores the texts and restarts the timer; Update then counts up to the delay and
// shows the panel, while EnableImmediate skips the wait. While the panel is visible, each update
// fits the background to the description before placing the panel beside the pointer. SetShown is
// the one place that switches the panel on or off, and Disable also drops a request still waiting.
PEL_RESET_HOOK(ui_tooltip) { UITooltip::singleton = nullptr; }

// The first live instance wins; a later one destroys its whole game object, not just this
// component.
void UITooltip::Awake() {
  if (singleton && singleton.get() != this) {
    pel::Destroy(gameObject());
    return;
  }
  singleton = this;
}

void UITooltip::OnDestroy() {
  // A duplicate destroyed by Awake also gets here, and must not clear the reference to the
  // instance that stays.
  if (singleton.unchecked() == this) singleton = nullptr;
}

void UITooltip::Start() {
  // Rects that are already assigned are kept; only empty ones are taken from their image or text.
  if (!rtBackground && imgBackground) rtBackground = imgBackground->rectTransform();
  if (!rtHeader && textHeader) rtHeader = textHeader->rectTransform();
  if (!rtDescription && textDescription) rtDescription = textDescription->rectTransform();
}

bool UITooltip::BTooltipsEnabled() {
  const SettingsManager* settings = SettingsManager::singleton.get();
  return !settings || settings->currentData.gameplayData.enableTooltips;
}

void UITooltip::Enable(const std::string& _header, const std::string& _description) {
  if (!BTooltipsEnabled()) return;
  // A new request restarts the wait. If the panel is already up it stays up, and just its texts
  // change.
  fTimer = 0;
  bShow = true;
  if (textHeader) textHeader->text = _header;
  if (textDescription) textDescription->text = _description;
}

void UITooltip::EnableImmediate(const std::string& _header, const std::string& _description) {
  if (!BTooltipsEnabled()) return;
  Enable(_header, _description);
  // Fitted and placed before it is shown, so the panel does not appear with its last size or
  // position.
  FitBackground();
  FollowPointer();
  SetShown(true);
}

void UITooltip::Disable() {
  // Without this, a request still waiting for its delay would open the panel later.
  bShow = false;
  SetShown(false);
}

void UITooltip::DisableCurrent() {
  if (UITooltip* tooltip = singleton.get()) tooltip->Disable();
}

bool UITooltip::BShown() const { return goTarget && goTarget->activeSelf(); }

void UITooltip::SetShown(bool shown) {
  if (pel::GameObject* panel = goTarget.get(); panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

void UITooltip::FitBackground() {
  pel::RectTransform* background = rtBackground.get();
  if (!background) return;
  pel::Text* description = textDescription.get();
  pel::RectTransform* rect = rtDescription.get();
  if (description && rect && !description->text.empty()) {
    // The description grows with its text; the background reaches just below it.
    rect->SetHeight(description->preferredHeight());
    // Distance from the background's top to the description's (the description hangs from the top).
    const float top = -(rect->anchoredPosition().y + rect->height() * (1 - rect->pivot().y));
    // With the description at y -40, pivot y 1, height 50 and the default margin of 24, top is 40
    // and the background becomes 114 high.
    background->SetHeight(top + rect->height() + fDescriptionBottomMargin);
  } else {
    background->SetHeight(fHeaderOnlyHeight);
  }
}

void UITooltip::FollowPointer() {
  pel::GameObject* panel = goTarget.get();
  auto* rect = panel ? dynamic_cast<pel::RectTransform*>(panel->transform()) : nullptr;
  auto* area = rect ? dynamic_cast<pel::RectTransform*>(rect->parent()) : nullptr;
  if (!rect || !area) return;
  const pel::Vector3 onCanvas = pel::UICameraSpaceHelper::ScreenPointToCanvasPoint(pel::Input::mousePosition());
  const pel::Vector2 at = area->WorldToLocalPoint(onCanvas);
  // Flip the pivot so that the panel stays on the canvas; the offset flips with it, so a flipped
  // panel sits on the pointer's other side instead of under it or past the edge.
  const float halfWidth = area->width() * 0.5f;
  const float halfHeight = area->height() * 0.5f;
  // On an area 800 wide, a pointer at x 350 with offset 1 and a panel 100 wide would reach 451,
  // past 400, so the panel flips to the left and its right edge lands at 349.
  const bool left = at.x + v3Offset.x + rect->width() > halfWidth;
  const bool up = at.y + v3Offset.y - rect->height() < -halfHeight;
  rect->SetPivot(pel::Vector2(left ? 1.0f : 0.0f, up ? 0.0f : 1.0f));
  // On a canvas too narrow or too low for either side, the panel stops at the edge.
  const float x = at.x + (left ? -v3Offset.x : v3Offset.x), y = at.y + (up ? -v3Offset.y : v3Offset.y);
  const float minX = left ? -halfWidth + rect->width() : -halfWidth, maxX = left ? halfWidth : halfWidth - rect->width();
  const float minY = up ? -halfHeight : -halfHeight + rect->height(), maxY = up ? halfHeight - rect->height() : halfHeight;
  // std::clamp needs min <= max. A panel 900 wide on an 800 wide area gives -400 and -500, so that
  // axis is left unclamped.
  rect->SetLocalPosition(pel::Vector3(minX <= maxX ? std::clamp(x, minX, maxX) : x, minY <= maxY ? std::clamp(y, minY, maxY) : y,
                                      v3Offset.z));
}

void UITooltip::Update() {
  const UiCanvasManager* ui = UiCanvasManager::singleton.get();
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  if ((ui && ui->UIState() == UiCanvasManager::EUIState::ScreenshotMode) ||
      (gm && gm->GameMode() == LocalGameManager::EGameMode::Sandbox)) {
    // The early return also halts the timer, so a waiting request resumes its delay once the mode
    // ends.
    SetShown(false);
    return;
  }
  FitBackground();
  // The timer stops once it reaches the delay, so this opens the panel once per request and not on
  // each later frame.
  if (bShow && fTimer < fPopUpDelay) {
    fTimer += pel::Time::deltaTime;
    if (fTimer >= fPopUpDelay) SetShown(true);
  }
  if (BShown()) FollowPointer();
}

PEL_REGISTER_COMPONENT(UITooltip) {
  PEL_FIELD(fPopUpDelay);
  PEL_FIELD(v3Offset);
  PEL_FIELD(goTarget);
  PEL_FIELD(imgBackground);
  PEL_FIELD(rtBackground);
  PEL_FIELD(textHeader);
  PEL_FIELD(rtHeader);
  PEL_FIELD(textDescription);
  PEL_FIELD(rtDescription);
  PEL_FIELD(fHeaderOnlyHeight);
  PEL_FIELD(fDescriptionBottomMargin);
  PEL_METHOD(Disable);
}
