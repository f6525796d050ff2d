// PNG output for screenshots.
#include <string>
#include <vector>

#include "platform/render/renderer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace pel {

// Encodes a tightly packed RGBA8 buffer into a PNG file, refusing it unless both sides are
// positive and it holds exactly width * height * 4 bytes (16 for 2 x 2), because the encoder is
// given only a row stride, not the buffer's length.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace pel
