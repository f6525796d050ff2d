// Toggle: value, notification and checkmark visibility.
#include "platform/content/registry.h"
#include "platform/ui/toggle.h"

#include "platform/core/game_object.h"

namespace pel {

// Keeps the checkmark's enabled state equal to the on/off value: value changes go through
// SetIsOnWithoutNotify, and SetIsOn adds the event on top.
void Toggle::ShowGraphic() {
  if (graphic && graphic->gameObject()) graphic->SetEnabled(isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::SetIsOnWithoutNotify(bool v) {
  isOn_ = v;
  ShowGraphic();
}

void Toggle::SetIsOn(bool v) {
  // Setting the current value again raises no event, so a listener that writes the same value back
  // does not loop.
  if (v == isOn_) return;
  SetIsOnWithoutNotify(v);
  onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::Toggle) {
  PEL_BASE(pel::Selectable);
  PEL_FIELD(graphic);
  // The silent setter is used here, so filling in the value from content raises no event.
  PEL_PROPERTY("isOn", isOn, SetIsOnWithoutNotify);
  PEL_FIELD(onValueChanged);
  PEL_METHOD(SetIsOn);
}
