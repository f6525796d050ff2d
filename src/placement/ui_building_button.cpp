// UiBuildingButton: registration with the placement controller, seeds, refresh and the press.
#include "placement/ui_building_button.h"

#include <algorithm>

#include "buildings/building.h"
#include "buildings/ui_tooltip.h"
#include "game/local_game_manager.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"
#include "platform/i18n/localization.h"
#include "ui/ui_canvas_manager.h"

namespace {
// Keeps one bar button in step with the inventory and passes presses to the placement controller.
// OnEnable puts the button on the controller's list, and the controller then calls UpdateButton,
// which fills, empties or hides it. A press selects the button through ButtonClicked, and leaving
// it reports to ButtonExit. The two hover routines share fAnimationTimer, so the shrink starts
// where the growth ended.
constexpr int kUnsetSeed = -10000000;
}

void UiBuildingButton::OnEnable() {
  UiBuildingButtonManager* manager = UiBuildingButtonManager::singleton.get();
  if (!manager) return;
  auto& list = manager->liBuildingButtonsExisting;
  // The controller's Start also collects buttons from the parent's children, so both places look
  // before adding. Being enabled again adds no second entry either.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void UiBuildingButton::Start() {
  bStartCalled = true;
  // The marker value lies outside the drawn range, so a drawn seed is never taken for an unset
  // one, and a seed set before Start survives.
  if (iBuildingSeed == kUnsetSeed) iBuildingSeed = pel::Random::Range(0, 32000);
  if (iBuildingSeedNext == kUnsetSeed) iBuildingSeedNext = pel::Random::Range(0, 32000);
  if (goResourceBuilding)
    if (const Building* building = goResourceBuilding->GetComponent<Building>()) buildingName = building->strBuildingName;
  ShowName();
  // A language switch in the settings must not leave the bar in the old language.
  pel::Localization::OnLanguageChanged().Add(this, [this] { ShowName(); });
  if (goNameLabel) goNameLabel->SetActive(false);
}

void UiBuildingButton::ShowName() {
  if (txtName) txtName->text = buildingName.Get();
  if (txtFace) txtFace->text = buildingName.Get();
}

void UiBuildingButton::UpdateButton() {
  if (!bStartCalled) return;
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  const int n = gm ? gm->IBuildingsInInventory(goResourceBuilding.get()) : 0;
  // The first positive count clears bPrewarm, so the same zero acts differently later: counts of
  // 0, 2, 0 give an empty slot, a button with badge 2, then a hidden button.
  if (n <= 0 && bPrewarm) {
    if (goImageParent) goImageParent->SetActive(false);
    if (goCountBadge) goCountBadge->SetActive(false);
  } else if (n <= 0) {
    gameObject()->SetActive(false);
  } else {
    bPrewarm = false;
    gameObject()->SetActive(true);
    if (goImageParent) goImageParent->SetActive(true);
    if (goCountBadge) goCountBadge->SetActive(n >= 2);
    if (txtCount) txtCount->text = std::to_string(n);
  }
  const UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
  if (goNameLabel) goNameLabel->SetActive(controller && controller->GoSelectedButton() == this);
}

void UiBuildingButton::OnPointerDown(pel::PointerEventData&) {
  if (UITooltip* tooltip = UITooltip::singleton.get())
    if (const Building* building = goResourceBuilding ? goResourceBuilding->GetComponent<Building>() : nullptr)
      tooltip->Enable(building->strBuildingName.Get(), building->strToolTip());
  const UiCanvasManager* ui = UiCanvasManager::singleton.get();
  // In this state a press shows only the tooltip and leaves the selection alone.
  if (ui && ui->UIState() == UiCanvasManager::EUIState::InGamePicking) return;
  if (txtName) txtName->text = buildingName.Get();
  if (UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get())
    controller->ButtonClicked(gameObject());
}

void UiBuildingButton::OnPointerEnter(pel::PointerEventData&) {
  // Both routines write the same timer, so neither may run on beside the new growth. The timer
  // itself is kept, and the growth resumes from it.
  if (crCurrentFadeInAnimation) StopRoutine(crCurrentFadeInAnimation);
  if (crCurrentFadeOutAnimation) StopRoutine(crCurrentFadeOutAnimation);
  crCurrentFadeOutAnimation = {};
  crCurrentFadeInAnimation = StartRoutine(HoverIn());
}

void UiBuildingButton::ScaleFace(float from, float to, float t) {
  if (pel::GameObject* face = goImageParent.get())
    face->transform()->SetLocalScale(pel::vec3::one * pel::Lerp(from, to, acScaleAnimationCurve.Evaluate(t)));
}

pel::Routine UiBuildingButton::HoverIn() {
  while (fAnimationTimer < fAnimationTime) {
    fAnimationTimer += pel::Time::deltaTime;
    ScaleFace(fScaleDefault, fScaleFactorOnHover, pel::Clamp01(fAnimationTimer / fAnimationTime));
    co_await pel::Wait::Frame();
  }
  fAnimationTimer = fAnimationTime;
  // HoverOut waits for this handle to become empty; without the reset the shrink would not begin.
  crCurrentFadeInAnimation = {};
}

pel::Routine UiBuildingButton::HoverOut() {
  // A quick pass over the button lets the growth finish first, so the face never jumps.
  while (crCurrentFadeInAnimation) co_await pel::Wait::Frame();
  while (fAnimationTimer > 0) {
    fAnimationTimer -= pel::Time::deltaTime;
    // The timer runs down while the progress runs up: 0.05 left of 0.2 gives 0.75 as the curve's
    // input.
    ScaleFace(fScaleFactorOnHover, fScaleDefault, pel::Clamp01(1 - fAnimationTimer / fAnimationTime));
    co_await pel::Wait::Frame();
  }
  fAnimationTimer = 0;
  crCurrentFadeOutAnimation = {};
}

void UiBuildingButton::OnPointerExit(pel::PointerEventData&) {
  if (crCurrentFadeOutAnimation) StopRoutine(crCurrentFadeOutAnimation);
  crCurrentFadeOutAnimation = StartRoutine(HoverOut());
  if (UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get())
    controller->ButtonExit(gameObject());
}

void UiBuildingButton::OnDestroy() {
  UiBuildingButtonManager* manager = UiBuildingButtonManager::singleton.get();
  if (!manager) return;
  auto& list = manager->liBuildingButtonsExisting;
  // Entries go on destruction, not on disable, so a button hidden by UpdateButton stays listed and
  // can be shown again.
  std::erase_if(list, [this](const pel::Ref<UiBuildingButton>& b) { return b.unchecked() == this; });
}

PEL_REGISTER_COMPONENT(UiBuildingButton) {
  PEL_FIELD(goResourceBuilding);
  PEL_FIELD(buildingName);
  PEL_FIELD(bPrewarm);
  PEL_FIELD(iBuildingSeed);
  PEL_FIELD(iBuildingSeedNext);
  PEL_FIELD(acScaleAnimationCurve);
  PEL_FIELD(fScaleDefault);
  PEL_FIELD(fScaleFactorOnHover);
  PEL_FIELD(fAnimationTime);
  PEL_FIELD(goImageParent);
  PEL_FIELD(goCountBadge);
  PEL_FIELD(txtCount);
  PEL_FIELD(goNameLabel);
  PEL_FIELD(txtName);
  PEL_FIELD(txtFace);
  PEL_METHOD(UpdateButton);
}
