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
  /// Later triangles start a run of their own (a new graphic begins).
  void BreakRun() {
    if (!runs.empty() && runs.back().indexCount == 0) return;
    runs.push_back({UiBrush{}, static_cast<uint32_t>(indices.size()), 0});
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
    // Written in place: this runs for every glyph of every label, every frame.
    size_t n = vertices.size(), m = indices.size();
    vertices.resize(n + 4);
    indices.resize(m + 6);
    UiVertex* v = &vertices[n];
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    v[0].position = {x0, y0, 0}, v[0].uv = {u0, v0}, v[0].color = c;
    v[1].position = {x1, y0, 0}, v[1].uv = {u1, v0}, v[1].color = c;
    v[2].position = {x1, y1, 0}, v[2].uv = {u1, v1}, v[2].color = c;
    v[3].position = {x0, y1, 0}, v[3].uv = {u0, v1}, v[3].color = c;
    uint32_t i = static_cast<uint32_t>(n);
    uint32_t* ix = &indices[m];
    ix[0] = i, ix[1] = i + 1, ix[2] = i + 2, ix[3] = i, ix[4] = i + 2, ix[5] = i + 3;
    if (runs.empty()) runs.push_back({});
    runs.back().indexCount += 6;
  }
};

}  // namespace pel
