// make_heatmaps: writes the grey-scale placement heat maps under content/islands/heatmaps from noise.
//
// Dark pixels draw assets, white pixels never do. The square spans the island's radius, so only the
// disc inside it is ever used. Usage: make_heatmaps [output folder] (default content/islands/heatmaps).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The stb headers are not warning clean.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

constexpr int kSize = 64;

/// Fractal noise in [0, 1] at a point of the square [-1, 1]^2; `seed` picks the noise's slice.
float Noise(float x, float y, float scale, int seed) {
  const float n = stb_perlin_fbm_noise3(x * scale, y * scale, seed * 7.31f, 2.0f, 0.5f, 4);
  return std::clamp(0.5f + 0.5f * n, 0.0f, 1.0f);
}

float Smooth(float e0, float e1, float v) {
  const float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

struct Map {
  const char* name;
  const char* note;
  /// Density in [0, 1] at (x, y) in [-1, 1]^2 (y up); 1 draws most.
  std::function<float(float, float)> density;
};

bool Write(const std::string& folder, const Map& m) {
  std::vector<unsigned char> px(kSize * kSize);
  for (int row = 0; row < kSize; ++row)
    for (int col = 0; col < kSize; ++col) {
      const float x = 2.0f * ((col + 0.5f) / kSize - 0.5f);
      const float y = 2.0f * ((kSize - 1 - row + 0.5f) / kSize - 0.5f);  // rows are stored top first
      const float d = std::clamp(m.density(x, y), 0.0f, 1.0f);
      px[row * kSize + col] = static_cast<unsigned char>(std::lround((1.0f - d) * 255.0f));
    }
  const std::string png = folder + "/" + m.name + ".png";
  if (!stbi_write_png(png.c_str(), kSize, kSize, 1, px.data(), kSize)) {
    std::fprintf(stderr, "make_heatmaps: cannot write %s\n", png.c_str());
    return false;
  }
  const std::string json = folder + "/" + m.name + ".json";
  FILE* f = std::fopen(json.c_str(), "w");
  if (!f) {
    std::fprintf(stderr, "make_heatmaps: cannot write %s\n", json.c_str());
    return false;
  }
  std::fprintf(f, "{ \"type\": \"Texture2D\", \"png\": \"islands/heatmaps/%s.png\", \"bilinear\": false }\n", m.name);
  std::fclose(f);
  std::printf("%-10s %s\n", m.name, m.note);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "content/islands/heatmaps";
  const std::vector<Map> maps = {
      {"centre", "dense in the middle, thinning towards the shore",
       [](float x, float y) { return (1 - Smooth(0.1f, 0.85f, std::hypot(x, y))) * (0.55f + 0.45f * Noise(x, y, 3, 1)); }},
      {"ring", "a band along the shore (beach stones, reeds, palms)",
       [](float x, float y) {
         const float r = std::hypot(x, y);
         return Smooth(0.55f, 0.75f, r) * (1 - Smooth(0.88f, 0.98f, r)) * (0.6f + 0.4f * Noise(x, y, 4, 2));
       }},
      {"groves", "clumps of woodland with clearings between them",
       [](float x, float y) {
         return Smooth(0.45f, 0.7f, Noise(x, y, 2.5f, 3)) * (1 - Smooth(0.8f, 0.97f, std::hypot(x, y)));
       }},
      {"scatter", "a light, even scatter over the whole island",
       [](float x, float y) { return 0.35f + 0.3f * Noise(x, y, 5, 4) - 0.3f * Smooth(0.9f, 1.0f, std::hypot(x, y)); }},
      {"north", "the northern half, fading at the middle (a wooded or rocky side)",
       [](float x, float y) {
         return Smooth(-0.15f, 0.35f, y) * (0.5f + 0.5f * Noise(x, y, 3, 5)) * (1 - Smooth(0.85f, 0.98f, std::hypot(x, y)));
       }},
      {"rim", "the outer rim, for cliff-top rocks and ridges",
       [](float x, float y) { return Smooth(0.6f, 0.85f, std::hypot(x, y)) * (0.4f + 0.6f * Noise(x, y, 6, 6)); }},
  };
  for (const Map& m : maps)
    if (!Write(folder, m)) return 1;
  return 0;
}
