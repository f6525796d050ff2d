// UISettingsMenu: tab switching and the background's size animation.
#include "ui/ui_settings_menu.h"

#include <algorithm>

#include "platform/content/registry.h"
#include "platform/core/time.h"

// Shows one settings page at a time and moves the background toward that page's size. Awake
// gathers the contents and tabs into lists and opens Gameplay. SwitchState picks the tab, page and
// authored size, sets what is active, and starts a delayed measurement that replaces the target
// width. Update reads the target anew each frame, so an animation under way bends toward the
// measured width without starting over.
void UISettingsMenu::Awake() {
  // The revert button is listed among the contents so that SwitchState hides it on every page but
  // Controls.
  contentObjs = {gameplayContent, videoContent, audioContent, controlsContent, inputRevertButton, creditsContent};
  tabs = {gameplayTab, videoTab, audioTab, controlsTab, creditsTab};
  // The first switch animates from where the background stands.
  state = static_cast<SettingsState>(-1);
  SwitchState(SettingsState::Gameplay);
}

// Zeroing the clock is what sets Update animating. The origin is the size at this moment, so a
// switch in the middle of an animation goes on from there without a jump.
void UISettingsMenu::ForceResize() {
  sizeAdjustClock = 0;
  if (const pel::RectTransform* bg = rtBackground.get()) sizeAdjustOrigin = bg->size();
}

void UISettingsMenu::SwitchState(SettingsState _newState) {
  // Choosing the open tab again does not restart the animation, but the rest still runs: the
  // target returns to the authored size until a new measurement arrives.
  if (_newState != state) ForceResize();
  pel::Ref<pel::Image> tab;
  pel::Ref<pel::GameObject> page;
  pel::Ref<UIPageSizeCalculator> calculator;
  std::vector<pel::GameObject*> shown;
  switch (_newState) {
    case SettingsState::Gameplay:
      tab = gameplayTab, page = gameplayContent, backgroundTargetSize = gameplaySize, calculator = gameplayPage;
      break;
    case SettingsState::Video:
      tab = videoTab, page = videoContent, backgroundTargetSize = videoSize, calculator = videoPage;
      break;
    case SettingsState::Audio:
      tab = audioTab, page = audioContent, backgroundTargetSize = audioSize, calculator = audioPage;
      break;
    case SettingsState::Controls:
      tab = controlsTab, page = controlsContent, backgroundTargetSize = controlsSize, calculator = controlsPage;
      if (inputRevertButton) shown.push_back(inputRevertButton.get());
      break;
    case SettingsState::Credits:
      tab = creditsTab, page = creditsContent, backgroundTargetSize = creditsSize, calculator = creditsPage;
      break;
  }
  if (page) shown.push_back(page.get());
  currentContent = page ? page->transform() : nullptr;
  for (const auto& t : tabs)
    if (pel::Image* img = t.get()) img->color = t == tab ? colSelected : colUnselected;
  // Only objects outside the new selection are switched off, so a page that is already open is not
  // turned off and on again.
  for (const auto& o : contentObjs) {
    pel::GameObject* go = o.get();
    if (go && std::find(shown.begin(), shown.end(), go) == shown.end()) go->SetActive(false);
  }
  for (pel::GameObject* go : shown) go->SetActive(true);
  // A page without a calculator keeps its authored width.
  if (calculator) StartRoutine(MeasurePageLater(calculator));
  state = _newState;
}

// The reference is taken by value because the routine outlives the call that started it; it is
// resolved only after the waits, when the page may be gone.
pel::Routine UISettingsMenu::MeasurePageLater(pel::Ref<UIPageSizeCalculator> page) {
  // Two frames: texts and layouts of a page just shown have settled by then.
  co_await pel::Wait::Frame();
  co_await pel::Wait::Frame();
  // Only the width is replaced, with padding on both sides: a page 600 wide with a padding of 40
  // gives 680. The height stays as authored.
  if (const UIPageSizeCalculator* p = page.get()) backgroundTargetSize.x = p->GetWidth() + 2 * pagePaddingWidth;
}

void UISettingsMenu::Update() {
  pel::RectTransform* bg = rtBackground.get();
  if (!bg) return;
  if (sizeAdjustClock < sizeAdjustTime) {
    sizeAdjustClock += pel::Time::deltaTime;
    // The last step usually overshoots, hence the clamp: with 0.25 seconds and frames of 0.1, t
    // runs 0.4, 0.8, 1.
    const float t = pel::Clamp01(sizeAdjustTime > 0 ? sizeAdjustClock / sizeAdjustTime : 1.0f);
    // Clamped as well, so a curve that rises above 1 cannot carry the background past its target.
    // From 400 to 800, a value of 0.4 gives 560.
    const float a = pel::Clamp01(acSizeAdjustCuve.Evaluate(t));
    bg->SetSize(sizeAdjustOrigin + (backgroundTargetSize - sizeAdjustOrigin) * a);
    return;
  }
  const pel::Vector2 d = bg->size() - backgroundTargetSize;
  const bool unscaledPage = !currentContent || currentContent->localScale() == pel::Vector3(1, 1, 1);
  // The squared distance is compared, so the limit is 0.00001 units. Once the animation is over, a
  // changed target is taken in one step here; while the page is scaled, the size is written every
  // frame.
  if (d.x * d.x + d.y * d.y >= 1e-10f || !unscaledPage) bg->SetSize(backgroundTargetSize);
}

PEL_REGISTER_ENUM(UISettingsMenu::SettingsState) {
  PEL_VALUE(Gameplay);
  PEL_VALUE(Video);
  PEL_VALUE(Audio);
  PEL_VALUE(Controls);
  PEL_VALUE(Credits);
}
PEL_REGISTER_COMPONENT(UISettingsMenu) {
  PEL_FIELD(gameplayContent);
  PEL_FIELD(videoContent);
  PEL_FIELD(audioContent);
  PEL_FIELD(controlsContent);
  PEL_FIELD(creditsContent);
  PEL_FIELD(inputRevertButton);
  PEL_FIELD(gameplayTab);
  PEL_FIELD(videoTab);
  PEL_FIELD(audioTab);
  PEL_FIELD(controlsTab);
  PEL_FIELD(creditsTab);
  PEL_FIELD(colSelected);
  PEL_FIELD(colUnselected);
  PEL_FIELD(rtBackground);
  PEL_FIELD(gameplaySize);
  PEL_FIELD(videoSize);
  PEL_FIELD(audioSize);
  PEL_FIELD(controlsSize);
  PEL_FIELD(creditsSize);
  PEL_FIELD(gameplayPage);
  PEL_FIELD(videoPage);
  PEL_FIELD(audioPage);
  PEL_FIELD(controlsPage);
  PEL_FIELD(creditsPage);
  PEL_FIELD(pagePaddingWidth);
  PEL_FIELD(sizeAdjustTime);
  PEL_FIELD(acSizeAdjustCuve);
  PEL_METHOD(ToGameplay);
  PEL_METHOD(ToVideo);
  PEL_METHOD(ToAudio);
  PEL_METHOD(ToControls);
  PEL_METHOD(ToCredits);
  PEL_METHOD(ForceResize);
}
