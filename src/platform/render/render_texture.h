// RenderTexture: an image the renderer draws into (a camera's target, a post effect's buffer)
// and reads back as a texture.
#pragma once
#include <memory>
#include <string>

#include "platform/core/object.h"

namespace pel {

enum class RenderTextureFormat {
  ARGB32,    ///< 8 bits a channel
  ARGBHalf,  ///< 16-bit floats a channel (8 bits where the GPU cannot draw into half floats)
};

/// Colour with an optional depth buffer readable as a texture. The renderer makes the GPU side on
/// first use and again after the size or format changed, and frees it once the object is gone.
class RenderTexture : public Object {
 public:
  std::string name;
  int width = 0, height = 0;
  /// A depth buffer that effects can read (drawing into the texture always has one).
  bool hasDepth = false;
  bool highPrecision = false;

  RenderTexture() = default;
  RenderTexture(int w, int h, int depthBits = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32)
      : width(w), height(h), hasDepth(depthBits > 0), highPrecision(format == RenderTextureFormat::ARGBHalf) {}
  RenderTextureFormat format() const {
    return highPrecision ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::ARGB32;
  }

  /// GL names, for the renderer; 0 until it first drew into or read the texture (and headless).
  unsigned colorTexture = 0, depthTexture = 0, framebuffer = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace pel
