// UIFitRectTransform: the per-frame size copy.
#include "ui/ui_fit_rect_transform.h"

#include "platform/content/registry.h"

// Copies the reference's size plus paddingXY onto its own rect each frame; if either rect is
// missing, nothing changes.
void UIFitRectTransform::Update() {
  auto* self = dynamic_cast<pel::RectTransform*>(transform());
  if (const pel::RectTransform* r = reference.get(); r && self) self->SetSize(r->size() + paddingXY);
}

PEL_REGISTER_COMPONENT(UIFitRectTransform) {
  PEL_FIELD(reference);
  PEL_FIELD(paddingXY);
}
