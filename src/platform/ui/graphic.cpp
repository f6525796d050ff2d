// Graphic: rect and canvas look-ups.
#include "platform/content/registry.h"
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace pel {

// Finds a graphic's layout rect and canvas by look-up on each call; rectTransform gives null when
// the transform is not a RectTransform, canvas without a game object.
RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::Graphic) {
  PEL_FIELD(color);
  PEL_FIELD(raycastTarget);
}
