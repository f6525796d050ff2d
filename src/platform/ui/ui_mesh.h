// UIMesh: the triangles of one graphic in its local units, in runs that share a brush.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/ui_draw.h"

namespace pel {

struct UIMesh {
  struct Run {
    UiBrush brush;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;  ///< into vertices
  std::vector<Run> runs;

  void Clear() {
    vertices.clear();
    indices.clear();
    runs.clear();
  }
  /// Later triangles use this brush (a new run only when it differs).
  void SetBrush(const UiBrush& b) {
    if (!runs.empty() && runs.back().brush == b) return;
    if (!runs.empty() && runs.back().indexCount == 0) {
      runs.back().brush = b;
      return;
    }
    runs.push_back({b, static_cast<uint32_t>(indices.size()), 0});
  }
  uint32_t AddVertex(Vector2 p, Vector2 uv, const Color& c) {
    vertices.push_back({{p.x, p.y, 0}, uv, c});
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    if (runs.empty()) runs.push_back({});
    indices.insert(indices.end(), {a, b, c});
    runs.back().indexCount += 3;
  }
  /// An axis-aligned quad with uv spanning uvRect.
  void AddRect(const Rect& r, const Rect& uv, const Color& c) {
    uint32_t i = static_cast<uint32_t>(vertices.size());
    vertices.push_back({{r.xMin(), r.yMin(), 0}, {uv.xMin(), uv.yMin()}, c});
    vertices.push_back({{r.xMax(), r.yMin(), 0}, {uv.xMax(), uv.yMin()}, c});
    vertices.push_back({{r.xMax(), r.yMax(), 0}, {uv.xMax(), uv.yMax()}, c});
    vertices.push_back({{r.xMin(), r.yMax(), 0}, {uv.xMin(), uv.yMax()}, c});
    if (runs.empty()) runs.push_back({});
    indices.insert(indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    runs.back().indexCount += 6;
  }
};

}  // namespace pel
