// Rect: an axis-aligned rectangle in canvas units (x, y is the minimum corner).
#pragma once
#include <algorithm>

#include "platform/core/math.h"

namespace pel {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Rect() = default;
  Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static Rect MinMax(Vector2 mn, Vector2 mx) { return Rect(mn.x, mn.y, mx.x - mn.x, mx.y - mn.y); }

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  /// Edges included, so a point on the border of two touching rects is inside both.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool Overlaps(const Rect& o) const {
    return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y;
  }
  Rect Intersect(const Rect& o) const {
    Vector2 mn = glm::max(min(), o.min()), mx = glm::min(max(), o.max());
    return MinMax(mn, glm::max(mn, mx));
  }
  bool operator==(const Rect& o) const = default;
};

}  // namespace pel
