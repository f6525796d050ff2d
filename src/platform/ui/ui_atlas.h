// UI atlases: pages shared by many pictures so the canvas draws them in few batches
// (RGBA pages for sprites and the white block, one-channel pages for glyph distance fields).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/rect.h"
#include "platform/render/texture_2d.h"

namespace pel {

struct AtlasRegion {
  int page = -1;
  int x = 0, y = 0, width = 0, height = 0;  ///< pixels, y from the top row
  bool valid() const { return page >= 0; }
};

class UIAtlas {
 public:
  /// Pages start at firstSize (0: pageSize) and double, keeping what they hold in place, until
  /// they reach pageSize; then a new page starts.
  explicit UIAtlas(TextureFormat format, int pageSize = 2048, int firstSize = 0)
      : format_(format), size_(pageSize), first_(firstSize > 0 && firstSize < pageSize ? firstSize : pageSize) {}

  /// Reserves a block (a one-pixel gutter keeps bilinear samples inside); invalid when larger than a page.
  AtlasRegion Allocate(int width, int height);
  /// Writes a block's pixels (top row first, the page's format).
  void Write(const AtlasRegion& r, const uint8_t* pixels);
  const Texture2DPtr& Page(int index) const;
  int pageCount() const { return static_cast<int>(pages_.size()); }
  /// The largest a page grows to.
  int pageSize() const { return size_; }
  /// Texture coordinates of a block (v = 0 at the bottom of the page), for the page's size now.
  Rect UV(const AtlasRegion& r) const;
  /// Counts the pages' growths: each one moves the texture coordinates of what the page holds.
  uint64_t growths() const { return growths_; }

  /// RGBA pages: sprites, procedural shapes and the white block.
  static UIAtlas& Sprites();
  /// One-channel pages: glyph distance fields of every face.
  static UIAtlas& Glyphs();
  /// A solid white block of the sprite atlas: plain-colour images sample its centre.
  static const AtlasRegion& White();

 private:
  struct Shelf {
    int y, height, x;
  };
  struct PageState {
    Texture2DPtr texture;
    std::vector<Shelf> shelves;
    int nextY = 0;
    int size = 0;
  };
  bool TryPage(PageState& p, int w, int h, int& ox, int& oy) const;
  /// Doubles a page; its blocks keep their pixels and places, so nothing is drawn again.
  void Grow(PageState& p);
  TextureFormat format_;
  int size_;
  int first_;
  std::vector<PageState> pages_;
  uint64_t growths_ = 0;
};

}  // namespace pel
