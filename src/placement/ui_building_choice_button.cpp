// UIBuildingChoiceButton: press, hot key, and the hover growth and shrink.
#include "placement/ui_building_choice_button.h"

#include "buildings/building.h"
#include "buildings/ui_tooltip.h"
#include "feedback/input_manager.h"
#include "game/bb_pack.h"
#include "placement/ui_building_choice.h"
#include "platform/content/registry.h"

namespace {
// Turns a left click or a hot key into one call to the choice screen, and eases the button's scale
// while the pointer is over it. Both inputs meet in Press, which hides the tooltip and passes
// bbPack on. Grow and Shrink share fAnimationTimer, which climbs to fAnimationTime and falls back
// to 0, so a pointer that returns during the shrink resumes from the time reached.
const Building* LoneBuilding(const BBPack& pack) {
  if (pack.liGoBuildings.size() >= 2 || pack.liGoBuildings.empty() || !pack.liGoBuildings.front()) return nullptr;
  return pack.liGoBuildings.front()->GetComponent<Building>();
}
}  // namespace

std::string UIBuildingChoiceButton::Header(const BBPack& _pack) {
  if (const Building* b = LoneBuilding(_pack)) return b->strBuildingName.Get();
  return _pack.StrPackName();
}

std::string UIBuildingChoiceButton::Description(const BBPack& _pack) { return _pack.StrPackDescription(); }

void UIBuildingChoiceButton::OnEnable() { fHotkeyLockedTimer = kHotkeyLockSeconds; }

void UIBuildingChoiceButton::Update() {
  fHotkeyLockedTimer -= pel::Time::deltaTime;
  // The range check also protects the array index below, as iHotkey is used there unchanged.
  if (fHotkeyLockedTimer > 0 || iHotkey < 0 || iHotkey >= 10) return;
  const InputManager* input = InputManager::Singleton();
  if (input && input->inputDataCurrent.bQuickSelect[static_cast<size_t>(iHotkey)]) Press();
}

void UIBuildingChoiceButton::Press() {
  UITooltip::DisableCurrent();
  if (UIBuildingChoice* screen = uiBuildingChoice.get()) screen->OnButtonPress(bbPack);
}

void UIBuildingChoiceButton::OnPointerDown(pel::PointerEventData& e) {
  if (e.button == pel::PointerButton::Left) Press();
}

void UIBuildingChoiceButton::OnPointerEnter(pel::PointerEventData&) {
  // A lone building explains its own score table; a larger pack says what it brings.
  if (UITooltip* tooltip = UITooltip::singleton.get(); tooltip && bbPack) {
    const Building* lone = LoneBuilding(*bbPack);
    tooltip->Enable(Header(*bbPack), lone ? lone->strToolTip() : Description(*bbPack));
  }
  // Both routines write the scale and the shared timer, so neither may still be running when Grow
  // starts.
  if (crCurrentFadeInAnimation) StopRoutine(crCurrentFadeInAnimation);
  if (crCurrentFadeOutAnimation) StopRoutine(crCurrentFadeOutAnimation);
  crCurrentFadeOutAnimation = {};
  crCurrentFadeInAnimation = StartRoutine(Grow());
}

void UIBuildingChoiceButton::OnPointerExit(pel::PointerEventData&) {
  UITooltip::DisableCurrent();
  // A running Grow is left alone here, because Shrink waits for it.
  if (crCurrentFadeOutAnimation) StopRoutine(crCurrentFadeOutAnimation);
  crCurrentFadeOutAnimation = StartRoutine(Shrink());
}

void UIBuildingChoiceButton::ApplyScale(float from, float to, float t) {
  // A curve without keys means linear growth: halfway from 1 to 1.08 gives a scale of 1.04.
  const float k = acScaleAnimationCurve.keys.empty() ? t : acScaleAnimationCurve.Evaluate(t);
  transform()->SetLocalScale(pel::vec3::one * pel::Lerp(from, to, k));
}

pel::Routine UIBuildingChoiceButton::Grow() {
  while (fAnimationTimer < fAnimationTime) {
    fAnimationTimer += pel::Time::deltaTime;
    ApplyScale(fScaleDefault, fScaleFactorOnHover, pel::Clamp01(pel::InverseLerp(0, fAnimationTime, fAnimationTimer)));
    co_await pel::Wait::Frame();
  }
  // Removes the overshoot of the last frame, so Shrink starts from exactly the full time. Clearing
  // the handle is what lets a waiting Shrink go on.
  fAnimationTimer = fAnimationTime;
  crCurrentFadeInAnimation = {};
}

// Waits for Grow to end first, so even a brief hover reaches full size before the button shrinks.
pel::Routine UIBuildingChoiceButton::Shrink() {
  while (crCurrentFadeInAnimation) co_await pel::Wait::Frame();
  while (fAnimationTimer > 0) {
    fAnimationTimer -= pel::Time::deltaTime;
    const float t = pel::Clamp01(pel::InverseLerp(0, fAnimationTime, fAnimationTimer));
    // The timer runs down, so 1 - t reads the curve from its start again: with 0.1 s left of 0.25,
    // t is 0.4 and the curve is read at 0.6.
    ApplyScale(fScaleFactorOnHover, fScaleDefault, 1 - t);
    co_await pel::Wait::Frame();
  }
  fAnimationTimer = 0;
  crCurrentFadeOutAnimation = {};
}

PEL_REGISTER_COMPONENT(UIBuildingChoiceButton) {
  PEL_FIELD(acScaleAnimationCurve);
  PEL_FIELD(fScaleDefault);
  PEL_FIELD(fScaleFactorOnHover);
  PEL_FIELD(fAnimationTime);
  PEL_FIELD(txtDescription);
}
