// Sprite: a picture for images, a block of the UI atlas or of its own texture, with nine-slice borders.
#pragma once
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/result.h"
#include "platform/render/rect.h"
#include "platform/render/texture_2d.h"
#include "platform/ui/ui_atlas.h"

namespace pel {

class Sprite {
 public:
  std::string name;
  Texture2DPtr texture;  ///< an atlas page or the sprite's own texture
  Rect uv{0, 0, 1, 1};                 ///< texture coordinates of the picture
  Vector2 pixelSize{1, 1};
  /// Nine-slice borders in pixels: left, bottom, right, top.
  Vector4 border{0, 0, 0, 0};
  /// Pixels per canvas unit (borders shrink as it grows).
  float pixelsPerUnit = 1.0f;

  bool hasBorder() const { return border != Vector4(0); }

  /// A white rounded rectangle with anti-aliased corners of the given radius in pixels, nine-sliced.
  /// Shared per radius.
  static std::shared_ptr<Sprite> RoundedRect(int radiusPixels);
  /// A PNG file; small pictures go into the UI atlas so they batch with the rest.
  static Result<std::shared_ptr<Sprite>> LoadPNG(const std::string& path);
  /// A PNG file decoded into `texture` whole (RGBA8, its own texture, not the atlas).
  static Result<bool> DecodePNGInto(const std::string& path, Texture2D& texture);
  /// Pixels (RGBA8, top row first as images are stored) as a sprite.
  static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height, const uint8_t* rgbaTopDown);
};

}  // namespace pel
