// UISandboxButtonController: the set cycle with its animation direction.
#include "ui/ui_sandbox_button_controller.h"

#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"
#include "ui/ui_animation_group.h"

namespace {
// Steps through the button sets with wraparound. Each step writes the animation direction to the
// incoming set's group, clears the selected building button, and then calls Apply to change what
// is shown. The direction is written before Apply, so it is already in place when the set is
// activated.
void SetDirection(pel::GameObject* set, UIAnimationGroup::AnimationDirection d) {
  if (!set) return;
  if (UIAnimationGroup* group = set->GetComponent<UIAnimationGroup>()) group->animationDirection = d;
}
void ClearSelection() {
  if (UiBuildingButtonManager* c = UiBuildingButtonManager::singleton.get()) c->SetGoSelectedButton(nullptr);
}
}  // namespace

void UISandboxButtonController::Start() { Apply(); }

void UISandboxButtonController::IncreaseIndex() {
  const int n = static_cast<int>(buttonSets.size());
  if (n == 0) return;
  // With three sets, index 2 goes to 0 here, and DecreaseIndex takes 0 to 2. A single set steps
  // onto itself.
  index = index + 1 >= n ? 0 : index + 1;
  SetDirection(buttonSets[static_cast<size_t>(index)].get(), UIAnimationGroup::AnimationDirection::TopDown);
  ClearSelection();
  Apply();
}

void UISandboxButtonController::DecreaseIndex() {
  const int n = static_cast<int>(buttonSets.size());
  if (n == 0) return;
  index = index - 1 < 0 ? n - 1 : index - 1;
  SetDirection(buttonSets[static_cast<size_t>(index)].get(), UIAnimationGroup::AnimationDirection::BottomUp);
  ClearSelection();
  Apply();
}

void UISandboxButtonController::Apply() {
  // The others are hidden before the chosen set is shown, so a set listed twice still ends up
  // visible. An index outside the list hides them all.
  for (size_t i = 0; i < buttonSets.size(); ++i)
    if (pel::GameObject* set = buttonSets[i].get(); set && static_cast<int>(i) != index) set->SetActive(false);
  if (index >= 0 && index < static_cast<int>(buttonSets.size()))
    if (pel::GameObject* set = buttonSets[static_cast<size_t>(index)].get()) set->SetActive(true);
}

PEL_REGISTER_COMPONENT(UISandboxButtonController) {
  PEL_FIELD(buttonSets);
  PEL_FIELD(index);
  PEL_METHOD(IncreaseIndex);
  PEL_METHOD(DecreaseIndex);
}
