// Texture2D pixel storage.
#include "platform/render/texture_2d.h"

#include <cstring>

#include "platform/core/log.h"

namespace pel {

// Stores pixels on the CPU and raises a version with each accepted change, which tells the
// renderer to upload again. A positive size starts zero-filled at version 1; any other size leaves
// the texture empty at version 0.
Texture2D::Texture2D(int width, int height, TextureFormat format) {
  if (width > 0 && height > 0)
    SetPixels(width, height, format,
              std::vector<uint8_t>(static_cast<size_t>(width) * height * (format == TextureFormat::RGBA8 ? 4 : 1)));
}

bool Texture2D::SetPixels(int width, int height, TextureFormat format, std::vector<uint8_t> pixels) {
  size_t bpp = format == TextureFormat::RGBA8 ? 4 : 1;
  // Checked before any member changes, so a rejected call keeps the old image and version.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * bpp) {
    Log::Error("[render] texture " + name + ": pixel data does not match its size");
    return false;
  }
  width_ = width;
  height_ = height;
  format_ = format;
  pixels_ = std::move(pixels);
  ++version_;
  return true;
}

bool Texture2D::SetRegion(int x, int y, int w, int h, const uint8_t* src) {
  if (!src || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_) {
    Log::Error("[render] texture " + name + ": region outside the texture");
    return false;
  }
  size_t bpp = static_cast<size_t>(bytesPerPixel());
  // Source rows are packed at w * bpp, while the target advances by the full texture width: in a
  // 4-wide RGBA8 texture, x = 1, y = 2 starts at byte (2 * 4 + 1) * 4 = 36.
  for (int row = 0; row < h; ++row)
    std::memcpy(&pixels_[((static_cast<size_t>(y) + row) * width_ + x) * bpp], src + static_cast<size_t>(row) * w * bpp,
                static_cast<size_t>(w) * bpp);
  ++version_;
  return true;
}

}  // namespace pel
