// UIBuildingButtonBar: marker placement on selection and its glide.
#include "placement/ui_building_button_bar.h"

#include <glm/geometric.hpp>

#include "placement/ui_building_button.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"

// Shows the selected building button with one marker. While enabled it listens to the controller's
// click event, and OnButtonSelect records the new target. Update then glides the marker there and
// hides it once the selection is gone.
void UIBuildingButtonBar::Start() {
  if (transSelection) transSelection->gameObject()->SetActive(false);
}

void UIBuildingButtonBar::OnEnable() {
  if (UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get())
    iSelectToken = controller->eventOnBuildingButtonClick.Add(this, [this] { OnButtonSelect(); });
}

void UIBuildingButtonBar::OnDisable() {
  // The token stays at -1 if there was no controller in OnEnable, and then there is nothing to
  // remove.
  if (UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get())
    if (iSelectToken >= 0) controller->eventOnBuildingButtonClick.Remove(iSelectToken);
  iSelectToken = -1;
}

void UIBuildingButtonBar::OnButtonSelect() {
  const UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
  currentSelectionTarget = controller ? controller->GoSelectedButton() : nullptr;
  pel::Transform* marker = transSelection.get();
  // A marker already showing keeps its place and glides from there; a hidden one is put straight
  // onto the button.
  if (!marker || !currentSelectionTarget || marker->gameObject()->activeSelf()) return;
  marker->gameObject()->SetActive(true);
  marker->SetPosition(currentSelectionTarget->transform()->position());
}

void UIBuildingButtonBar::OnButtonDeselect() {
  currentSelectionTarget = nullptr;
  if (transSelection) transSelection->gameObject()->SetActive(false);
}

void UIBuildingButtonBar::Update() {
  pel::Transform* marker = transSelection.get();
  if (!marker || !marker->gameObject()->activeSelf()) return;
  const UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
  // Deselecting raises no click event, so the loss of the selection is noticed here.
  if (!currentSelectionTarget || !controller || !controller->GoSelectedButton()) {
    marker->gameObject()->SetActive(false);
    return;
  }
  const pel::Vector3 from = marker->position();
  const pel::Vector3 to = currentSelectionTarget->transform()->position();
  const float step = fSelectionMoveSpeed * pel::Time::deltaTime;
  const float left = glm::length(to - from);
  // The last step lands exactly on the target, which also keeps a zero distance out of the
  // division.
  marker->SetPosition(left <= step ? to : from + (to - from) * (step / left));
}

PEL_REGISTER_COMPONENT(UIBuildingButtonBar) {
  PEL_FIELD(transSelection);
  PEL_FIELD(fSelectionMoveSpeed);
  PEL_METHOD(OnButtonSelect);
  PEL_METHOD(OnButtonDeselect);
}
