// UIFitInParent: scale = the smaller of the two fits, at most fMaxScale.
#include "ui/ui_fit_in_parent.h"

#include <algorithm>

#include "platform/content/registry.h"
#include "platform/ui/rect_transform.h"

// Rescales the object evenly each frame so that its rect fits the parent's rect less the margin.
void UIFitInParent::Update() {
  auto* self = dynamic_cast<pel::RectTransform*>(transform());
  const auto* parent = self ? dynamic_cast<const pel::RectTransform*>(self->parent()) : nullptr;
  if (!parent) return;
  const pel::Vector2 own = self->size(), room = parent->size() - v2Margin;
  // Keeps the divisions below from meeting a zero or negative size; the previous scale stays.
  if (own.x <= 0 || own.y <= 0 || room.x <= 0 || room.y <= 0) return;
  // An own size of 800 x 600 in a room of 400 x 450 gives min(1, 0.5, 0.75) = 0.5.
  const float s = std::min({fMaxScale, room.x / own.x, room.y / own.y});
  if (self->localScale() != pel::Vector3(s, s, 1)) self->SetLocalScale({s, s, 1});
}

PEL_REGISTER_COMPONENT(UIFitInParent) {
  PEL_FIELD(v2Margin);
  PEL_FIELD(fMaxScale);
}
