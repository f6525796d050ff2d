// Graphic: a drawable, raycastable element of a canvas (base of Image and Text).
#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/render/rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh.h"

namespace pel {

class Canvas;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  /// Only raycast targets receive pointer events (and block those below them).
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  /// The nearest canvas above (or on) this object.
  Canvas* canvas() const;
  /// Appends this graphic's triangles in its local units, each run with its brush.
  virtual void PopulateMesh(UIMesh& mesh) = 0;
  /// Whether a local point counts as a hit (the rect by default).
  virtual bool RaycastLocal(Vector2 local) const { return rectTransform()->rect().Contains(local); }

  /// Multiplier set by controls (tint by state); not part of the authored colour.
  Color tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  Color drawColor() const { return color * tint_; }

  /// Clip rect in canvas units from enclosing masks, valid when clipped() (set while the canvas collects).
  bool clipped() const { return clipped_; }
  const Rect& clipRect() const { return clipRect_; }

 private:
  friend class Canvas;
  Color tint_{1, 1, 1, 1};
  bool clipped_ = false;
  Rect clipRect_;
};

}  // namespace pel
