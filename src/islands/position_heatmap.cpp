// PositionHeatmap: the weighted pixel lists and the position draws.
#include "islands/position_heatmap.h"

#include "platform/content/registry.h"

// Turns a heat map into weighted random positions in which darker pixels come up more often.
// UpdatePixelData must run before the draws; it lists the pixels and repeats each index by its
// weight, and does nothing while texture and version are unchanged. The draws consume the shared
// random sequence.
void PositionHeatmap::UpdatePixelData() {
  const pel::Texture2D* tex = t2DHeatmap.get();
  if (tex && tex == builtFrom_ && tex->version() == builtVersion_) return;
  liPixelData.clear();
  liWeightedPixelIndices.clear();
  builtFrom_ = tex;
  builtVersion_ = tex ? tex->version() : ~0ull;
  if (!tex || tex->width() <= 0 || tex->height() <= 0) {
    pel::Log::Error("[islands] heat map " + StrSource() + ": no pixels");
    return;
  }
  const int w = tex->width(), h = tex->height(), bpp = tex->bytesPerPixel();
  const std::vector<uint8_t>& px = tex->pixels();
  liPixelData.reserve(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // Stored rows run top first; y counts from the bottom.
    const size_t row = static_cast<size_t>(h - 1 - y) * w;
    for (int x = 0; x < w; ++x) {
      const float r = px[(row + x) * bpp] / 255.0f;
      const int i = static_cast<int>(liPixelData.size());
      liPixelData.push_back({x, y, 1.0f - r});
      // Weights run from 0 to 10: byte 0 gives 10 entries, 128 gives 5, and 255 gives none, so
      // white pixels are not drawn.
      const int weight = static_cast<int>(pel::RoundHalfEven((1.0f - r) * 10.0f));
      for (int k = 0; k < weight; ++k) liWeightedPixelIndices.push_back(i);
    }
  }
}

pel::Vector2 PositionHeatmap::GetRandomPosition() const {
  const pel::Texture2D* tex = t2DHeatmap.get();
  const float w = tex && tex->width() > 0 ? static_cast<float>(tex->width()) : 1.0f;
  const float h = tex && tex->height() > 0 ? static_cast<float>(tex->height()) : 1.0f;
  PixelData p;
  if (!liWeightedPixelIndices.empty() && !liPixelData.empty()) {
    const int idx = liWeightedPixelIndices[pel::Random::Range(0, static_cast<int>(liWeightedPixelIndices.size()))];
    p = liPixelData[idx];
  }
  // Separate variables fix the order of the two draws; C++ leaves the order of evaluating call
  // arguments open.
  const float u1 = pel::Random::value();
  const float u2 = pel::Random::value();
  // Both jitters span one pixel of the width.
  return pel::Vector2(2.0f * (p.iXPos / w - 0.5f) + (2.0f / w) * (u1 - 0.5f),
                      2.0f * (p.iYPos / h - 0.5f) + (2.0f / w) * (u2 - 0.5f));
}

std::optional<pel::Vector2> PositionHeatmap::v2GetRandomPositionInRange() const {
  // Each rejected try still consumes its draws, so the number of tries shifts the later random
  // sequence.
  for (int i = 0; i < kMaxInRangeDraws; ++i) {
    const pel::Vector2 v = GetRandomPosition();
    // Keeps points within the unit circle: (0.9, 0.9) gives 1.62 and is drawn again.
    if (v.x * v.x + v.y * v.y <= 1.0f) return v;
  }
  pel::Log::Error("[islands] heat map " + StrSource() + ": no point inside the island after " +
                  std::to_string(kMaxInRangeDraws) + " draws; asset skipped");
  return std::nullopt;
}

std::string PositionHeatmap::StrSource() const {
  if (!t2DHeatmap) return "(none)";
  if (!t2DHeatmap->source().empty()) return t2DHeatmap->source();
  return t2DHeatmap->name.empty() ? "(unnamed)" : t2DHeatmap->name;
}

PEL_REGISTER_RECORD_AS(PositionHeatmap::PixelData, "PositionHeatmap.PixelData") {
  PEL_FIELD(iXPos);
  PEL_FIELD(iYPos);
  PEL_FIELD(fValue);
}
// Only the texture is registered; the pixel lists are derived from it by UpdatePixelData.
PEL_REGISTER_RECORD(PositionHeatmap) { PEL_FIELD(t2DHeatmap); }
