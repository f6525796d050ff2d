// The UI atlas: RGBA pages shared by glyphs, the white block and procedural sprites, so most of the UI draws from one texture.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/rect.h"
#include "platform/ui/ui_texture.h"

namespace pel {

struct AtlasRegion {
  int page = -1;
  int x = 0, y = 0, width = 0, height = 0;
  bool valid() const { return page >= 0; }
};

class UIAtlas {
 public:
  static constexpr int kPageSize = 2048;

  /// Reserves a width x height block (plus a 1-pixel gutter); fails only for blocks larger than a page.
  static AtlasRegion Allocate(int width, int height);
  static std::shared_ptr<UITexture> Page(int index);
  static int PageCount();
  /// A solid white block: images without a sprite sample its centre.
  static const AtlasRegion& White();
  /// Writes pixels (RGBA8, row 0 at the bottom) into a region and marks it for upload.
  static void Write(const AtlasRegion& r, const uint8_t* rgba);
  /// Texture coordinates of a pixel position of a page.
  static Vector2 UV(float px, float py) { return {px / kPageSize, py / kPageSize}; }
};

}  // namespace pel
