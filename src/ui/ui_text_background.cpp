// UITextBackground: position through the canvas camera's screen space, size from the target.
#include "ui/ui_text_background.h"

#include "platform/content/registry.h"
#include "platform/ui/ui_camera_space_helper.h"

// Keeps the panel on its target each frame, taking the shift in screen space and the growth from
// the target's own size. With padding 5 and offset (1, -1, 0) it shifts by (-2.5, 2.5) and grows
// by 5 per axis.
void UITextBackground::Update() {
  auto* self = dynamic_cast<pel::RectTransform*>(transform());
  const pel::RectTransform* t = transTarget.get();
  if (!self || !t) return;
  const pel::Vector3 p = pel::UICameraSpaceHelper::CanvasPointToScreenPoint(t->position());
  self->SetPosition(pel::UICameraSpaceHelper::ScreenPointToCanvasPoint(p - v3Offset * (fPadding / 2)));
  self->SetSize(t->size() + pel::Vector2(fPadding, fPadding));
}

PEL_REGISTER_COMPONENT(UITextBackground) {
  PEL_FIELD(transTarget);
  PEL_FIELD(fPadding);
  PEL_FIELD(v3Offset);
}
