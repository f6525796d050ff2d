// UIBackgroundFitter: refits only when the target's size changed.
#include "ui/ui_background_fitter.h"

#include <algorithm>

#include "platform/content/registry.h"

void UIBackgroundFitter::Start() { AdjustSize(); }

void UIBackgroundFitter::Update() {
  const pel::RectTransform* t = target.get();
  if (!t) return;
  const pel::Vector2 d = t->size() - lastTargetSizeDelta;
  if (d.x * d.x + d.y * d.y >= 1e-10f) AdjustSize();
}

void UIBackgroundFitter::AdjustSize() {
  const pel::RectTransform* t = target.get();
  auto* self = dynamic_cast<pel::RectTransform*>(transform());
  if (!t || !self) return;
  lastTargetSizeDelta = t->size();
  const bool x = matchingAxis != Axis::Y, y = matchingAxis != Axis::X;
  const float w = x ? std::max(t->width(), minX) : self->width();
  const float h = y ? std::max(t->height(), minY) : self->height();
  // Padding is added on every call, to the matched size or to the own one alike.
  self->SetSize({w + 2 * xPadding, h + 2 * yPadding});
}

PEL_REGISTER_ENUM(UIBackgroundFitter::Axis) {
  PEL_VALUE(XY);
  PEL_VALUE(X);
  PEL_VALUE(Y);
}
PEL_REGISTER_COMPONENT(UIBackgroundFitter) {
  PEL_FIELD(target);
  PEL_FIELD(matchingAxis);
  PEL_FIELD(minX);
  PEL_FIELD(minY);
  PEL_FIELD(xPadding);
  PEL_FIELD(yPadding);
  PEL_METHOD(AdjustSize);
}
