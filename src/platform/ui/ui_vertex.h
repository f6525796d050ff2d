// UI vertices and the mesh builder graphics fill with their geometry.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace pel {

/// Colour packed as RGBA8 (r in the lowest byte), the layout the GPU reads.
inline uint32_t PackColor(const Color& c) {
  auto b = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

enum class UIVertexMode : uint8_t { Texture = 0, DistanceField = 1 };

struct UIVertex {
  Vector2 position;    ///< canvas units (local to the graphic until batched)
  Vector2 uv;          ///< atlas or texture coordinates
  uint32_t color;      ///< packed RGBA8
  uint32_t outline;    ///< packed RGBA8 outline colour (distance-field text)
  uint8_t mode;        ///< UIVertexMode
  uint8_t outlineWidth;  ///< distance-field units: 255 = the whole spread
  uint8_t softness;      ///< extra edge blur, 0 = crisp
  uint8_t pad = 0;
};

/// Triangles in a graphic's local space; indices are local to this mesh.
struct UIMeshBuilder {
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  uint32_t AddVertex(const UIVertex& v) {
    vertices.push_back(v);
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
  /// Corners bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br) {
    uint32_t i = static_cast<uint32_t>(vertices.size());
    vertices.push_back(bl);
    vertices.push_back(tl);
    vertices.push_back(tr);
    vertices.push_back(br);
    indices.insert(indices.end(), {i, i + 1, i + 2, i + 2, i + 3, i});
  }
};

}  // namespace pel
