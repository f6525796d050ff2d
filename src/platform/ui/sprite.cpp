// Sprites: procedural rounded rectangles and PNG pictures, packed into the UI atlas when small enough.
#include "platform/ui/sprite.h"

#include <cmath>
#include <map>
#include <vector>

#include "platform/core/engine.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <fstream>
#include <iterator>

namespace pel {
namespace {
// Builds sprites from raw pixels, PNG files or a computed rounded shape. LoadPNG and RoundedRect
// both end in FromPixels, which tries the shared atlas for pictures of up to 512 pixels a side and
// otherwise makes a separate texture. DecodePNGInto bypasses sprites and fills a texture the
// caller owns. Rounded shapes are cached by radius until the reset hook runs.
constexpr int kMaxAtlasPicture = 512;
std::map<int, std::shared_ptr<Sprite>>& Rounded() {
  static std::map<int, std::shared_ptr<Sprite>> m;
  return m;
}
}  // namespace

// Drops only the cache's references; a sprite still held elsewhere lives on through its
// shared_ptr.
PEL_RESET_HOOK(sprites) { Rounded().clear(); }

// The buffer must hold width * height * 4 bytes.
std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height, const uint8_t* rgbaTopDown) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->pixelSize = {float(width), float(height)};
  UIAtlas& atlas = UIAtlas::Sprites();
  AtlasRegion r;
  // For a larger picture r stays as constructed and the code falls through to the separate
  // texture, as it does when the atlas has no room.
  if (width <= kMaxAtlasPicture && height <= kMaxAtlasPicture) r = atlas.Allocate(width, height);
  if (r.valid()) {
    atlas.Write(r, rgbaTopDown);
    s->texture = atlas.Page(r.page);
    s->uv = atlas.UV(r);
    return s;
  }
  // uv keeps its default of the full 0..1 square, since the picture fills this texture.
  s->texture = std::make_shared<Texture2D>();
  s->texture->name = s->name;
  s->texture->SetPixels(width, height, TextureFormat::RGBA8,
                        std::vector<uint8_t>(rgbaTopDown, rgbaTopDown + size_t(width) * height * 4));
  return s;
}

std::shared_ptr<Sprite> Sprite::RoundedRect(int radius) {
  // Clamped before the lookup, so 300 and 256 share one cache entry.
  radius = std::clamp(radius, 0, 256);
  auto& cache = Rounded();
  if (auto it = cache.find(radius); it != cache.end()) return it->second;
  // Two corners plus four middle pixels: radius 8 gives 20. Radii 255 and 256 give 514 and 516,
  // too large for the atlas.
  int n = 2 * radius + 4;
  std::vector<uint8_t> px(size_t(n) * n * 4, 255);
  // Coverage of each pixel by the rounded shape: distance to the corner circle, one-pixel ramp.
  float r = float(radius);
  float lo = r, hi = float(n) - r;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float cx = x + 0.5f, cy = y + 0.5f;
      float qx = cx < lo ? lo - cx : (cx > hi ? cx - hi : 0);
      float qy = cy < lo ? lo - cy : (cy > hi ? cy - hi : 0);
      float d = std::sqrt(qx * qx + qy * qy) - r;
      // Only alpha changes; the colour stays white. For radius 8, pixel (2, 2) is 5.5 from the
      // corner centre on both axes, so d = 7.78 - 8 = -0.22 and alpha is 0.72 * 255 = 184.
      px[(size_t(y) * n + x) * 4 + 3] = static_cast<uint8_t>(std::lround(Clamp01(0.5f - d) * 255.0f));
    }
  auto s = FromPixels("rounded-" + std::to_string(radius), n, n, px.data());
  // Each border takes the corner and two middle pixels, so at radius 8 the two borders of 10 meet
  // in the middle of the 20.
  float b = float(radius + 2);
  s->border = {b, b, b, b};
  cache[radius] = s;
  return s;
}

Result<std::shared_ptr<Sprite>> Sprite::LoadPNG(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return Result<std::shared_ptr<Sprite>>::Fail("[ui] " + path + ": cannot open the picture");
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, comp = 0;
  // The final 4 asks for RGBA whatever the file holds, matching the four bytes per pixel used
  // later.
  unsigned char* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &comp, 4);
  if (!data) return Result<std::shared_ptr<Sprite>>::Fail("[ui] " + path + ": not a readable PNG");
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
    // The decoder's buffer is freed by hand on each path after a successful decode.
    stbi_image_free(data);
    return Result<std::shared_ptr<Sprite>>::Fail("[ui] " + path + ": picture size out of range");
  }
  auto s = FromPixels(path, w, h, data);
  stbi_image_free(data);
  return s;
}

// Sides are limited to 1024 here. The texture is not touched until the file has been decoded and
// its size accepted.
Result<bool> Sprite::DecodePNGInto(const std::string& path, Texture2D& texture) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return Result<bool>::Fail("[ui] " + path + ": cannot open the picture");
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, comp = 0;
  unsigned char* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &comp, 4);
  if (!data) return Result<bool>::Fail("[ui] " + path + ": not a readable PNG");
  if (w <= 0 || h <= 0 || w > 1024 || h > 1024) {
    stbi_image_free(data);
    return Result<bool>::Fail("[ui] " + path + ": picture size out of range");
  }
  std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  texture.name = path;
  return Result<bool>(texture.SetPixels(w, h, TextureFormat::RGBA8, std::move(px)));
}

}  // namespace pel
