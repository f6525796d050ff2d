// Button: left clicks raise onClick.
#include "platform/content/registry.h"
#include "platform/ui/button.h"

namespace pel {

// Left clicks and calls from code both go through Press, so IsInteractable is asked in one place
// before onClick is raised.
void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::Button) {
  PEL_BASE(pel::Selectable);
  PEL_FIELD(onClick);
  PEL_METHOD(Press);
}
