// PositionHeatmap: draws placement positions from a grey-scale picture (dark = likely, white = never).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/render/texture_2d.h"

class PositionHeatmap {
 public:
  struct PixelData {
    int iXPos = 0;
    int iYPos = 0;
    float fValue = 0;
  };

  /// Draws of v2GetRandomPositionInRange before it gives up on a map that never lands inside the circle.
  static constexpr int kMaxInRangeDraws = 4096;

  pel::Texture2DPtr t2DHeatmap;
  std::vector<PixelData> liPixelData;
  /// Pixel indices, each repeated by its weight (0 to 10).
  std::vector<int> liWeightedPixelIndices;

  /// Rebuilds both lists from the texture (x within a row, rows from the bottom up).
  void UpdatePixelData();
  /// A point in heat-map space, where [-1, 1] on each axis spans the texture.
  pel::Vector2 GetRandomPosition() const;
  /// A point of GetRandomPosition inside the unit circle; none (with an error naming the file) when
  /// kMaxInRangeDraws draws all fell outside it.
  std::optional<pel::Vector2> v2GetRandomPositionInRange() const;
  /// The picture's file, for messages.
  std::string StrSource() const;

 private:
  // The lists only change with the texture, so a rebuild from the same pixels is skipped.
  const pel::Texture2D* builtFrom_ = nullptr;
  uint64_t builtVersion_ = ~0ull;
};
