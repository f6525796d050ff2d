// UITexture: CPU pixels of a UI texture with the dirty region the renderer uploads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pel {

class UITexture {
 public:
  UITexture(int w, int h, std::string n) : width(w), height(h), name(std::move(n)), pixels(size_t(w) * h * 4, 0) {}
  int width, height;
  std::string name;
  std::vector<uint8_t> pixels;  ///< RGBA8, row 0 at the bottom (texture coordinate v = 0)
  uint64_t version = 1;         ///< bumped on every write
  /// Region written since the renderer last uploaded (empty when dirtyX1 <= dirtyX0).
  int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;
  uint32_t gpuHandle = 0;  ///< owned by the renderer

  void MarkDirty(int x0, int y0, int x1, int y1) {
    if (dirtyX1 <= dirtyX0) {
      dirtyX0 = x0, dirtyY0 = y0, dirtyX1 = x1, dirtyY1 = y1;
    } else {
      dirtyX0 = x0 < dirtyX0 ? x0 : dirtyX0;
      dirtyY0 = y0 < dirtyY0 ? y0 : dirtyY0;
      dirtyX1 = x1 > dirtyX1 ? x1 : dirtyX1;
      dirtyY1 = y1 > dirtyY1 ? y1 : dirtyY1;
    }
    ++version;
  }
  void ClearDirty() { dirtyX0 = dirtyY0 = dirtyX1 = dirtyY1 = 0; }
};

}  // namespace pel
