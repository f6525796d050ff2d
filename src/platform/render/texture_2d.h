// Texture2D: pixels in memory (glyph atlases, icons) that the renderer uploads on first use.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace pel {

enum class TextureFormat { RGBA8, R8 };

class Texture2D : public Object {
 public:
  std::string name;
  bool bilinear = true;  ///< false: nearest texel
  bool repeat = false;   ///< false: clamp to the edge

  Texture2D() = default;
  Texture2D(int width, int height, TextureFormat format);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == TextureFormat::RGBA8 ? 4 : 1; }
  /// Rows top first, as in image files; texture coordinate (0, 0) is the bottom-left corner.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Replaces all pixels; `pixels` must hold width * height * bytesPerPixel bytes.
  bool SetPixels(int width, int height, TextureFormat format, std::vector<uint8_t> pixels);
  /// Writes one rectangle (x, y from the top-left corner) of an existing texture.
  bool SetRegion(int x, int y, int width, int height, const uint8_t* pixels);
  /// Bumped on every change, so the upload is redone only then.
  uint64_t version() const { return version_; }

  /// Authored textures: the PNG under the content folder their pixels came from.
  const std::string& source() const { return source_; }
  /// Reads a PNG under the content folder; a path leaving it, or an unreadable file, is logged
  /// and leaves the texture empty.
  void SetSource(const std::string& contentPath);

 private:
  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA8;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 0;
  std::string source_;
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

}  // namespace pel
