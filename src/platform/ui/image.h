// Image: a coloured rectangle, optionally a sprite (plain or nine-sliced), with horizontal, vertical or radial fill.
#pragma once
#include <memory>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace pel {

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
  /// Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial: Bottom 0, Right 1, Top 2, Left 3.
  enum class Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

  std::shared_ptr<Sprite> sprite;  ///< none: a solid colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  ///< 0..1, used by Filled images
  bool fillClockwise = true;
  /// Scales nine-slice borders (2 = corners twice as large).
  float pixelsPerUnitMultiplier = 1.0f;

  /// How content names the sprite: "" (solid), "rounded:R" (radius R pixels, nine-sliced) or a
  /// PNG path under the content folder.
  const std::string& spriteSource() const { return spriteSource_; }
  void SetSpriteSource(const std::string& source);

  void PopulateMesh(UIMesh& mesh) override;
  /// Filled images only take pointers where they are filled.
  bool RaycastLocal(Vector2 local) const override;
  const char* TypeName() const override { return "Image"; }

 private:
  std::string spriteSource_;
};

}  // namespace pel
