// Ear clipping over simple polygons, in O(n^2), for outlines of a few dozen corners.
#include "platform/content/detail/polygon_triangulation.h"

#include <cmath>

namespace pel::detail {
namespace {

// Twice the signed area of triangle oab, positive when the turn is counter-clockwise: (0,0),
// (1,0), (0,1) gives 1, and swapping the last two gives -1. Zero means the points are collinear.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inside or on the boundary of the counter-clockwise triangle abc.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Compares bounding boxes only, so p must already be known to lie on the line through a and b.
bool OnSegment(const Vector2& p, const Vector2& a, const Vector2& b) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d) {
  float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // A proper crossing: each segment has its ends strictly on opposite sides of the other. The zero
  // tests below catch touching ends and collinear overlaps.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  if (d1 == 0 && OnSegment(a, c, d)) return true;
  if (d2 == 0 && OnSegment(b, c, d)) return true;
  if (d3 == 0 && OnSegment(c, a, b)) return true;
  if (d4 == 0 && OnSegment(d, a, b)) return true;
  return false;
}

}  // namespace

// Shoelace sum, twice the area and positive for counter-clockwise order. A unit square gives 2,
// and an empty list gives 0.
float SignedArea2(const std::vector<Vector2>& poly) {
  float a = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const Vector2& p = poly[i];
    const Vector2& q = poly[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

// why may be null and is written only on failure.
bool IsSimplePolygon(const std::vector<Vector2>& poly, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  const size_t n = poly.size();
  if (n < 3) return fail("at least 3 corners");
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (poly[i] == poly[j]) return fail("corners " + std::to_string(i) + " and " + std::to_string(j) + " are the same point");
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      // Neighbouring edges share a corner; they may only meet there.
      bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
      const Vector2 &a = poly[i], &b = poly[(i + 1) % n], &c = poly[j], &d = poly[(j + 1) % n];
      if (adjacent) {
        // Folding back onto the previous edge is an overlap.
        const Vector2& shared = (j == i + 1) ? b : a;
        const Vector2& p = (j == i + 1) ? a : b;
        const Vector2& q = (j == i + 1) ? d : c;
        // A positive dot product means both edges leave the shared corner in the same direction.
        // Corners (0,0), (2,0), (1,0) fail this way, while a straight corner has a negative dot
        // product and passes.
        if (Cross(shared, p, q) == 0 && glm::dot(p - shared, q - shared) > 0)
          return fail("edges " + std::to_string(i) + " and " + std::to_string(j) + " overlap");
        continue;
      }
      if (SegmentsTouch(a, b, c, d))
        return fail("edges " + std::to_string(i) + " and " + std::to_string(j) + " cross");
    }
  if (std::abs(SignedArea2(poly)) < 1e-8f) return fail("an outline with an area");
  return true;
}

// Returns n - 2 triangles of indices into poly, wound like the outline, or none below 3 corners.
// It does not check that the outline is simple; IsSimplePolygon does.
std::vector<std::array<int, 3>> TriangulatePolygon(const std::vector<Vector2>& poly) {
  std::vector<std::array<int, 3>> out;
  const int n = static_cast<int>(poly.size());
  if (n < 3) return out;
  const bool ccw = SignedArea2(poly) > 0;
  // Work on a counter-clockwise copy of the corner order; flip the triangles back at the end.
  std::vector<int> idx(n);
  for (int i = 0; i < n; ++i) idx[i] = ccw ? i : n - 1 - i;
  out.reserve(n - 2);
  while (idx.size() > 3) {
    const int m = static_cast<int>(idx.size());
    int ear = -1;
    int fallback = -1;
    for (int k = 0; k < m && ear < 0; ++k) {
      const Vector2& a = poly[idx[(k + m - 1) % m]];
      const Vector2& b = poly[idx[k]];
      const Vector2& c = poly[idx[(k + 1) % m]];
      float turn = Cross(a, b, c);
      if (turn < 0) continue;  // reflex corner
      // Clipping a straight corner gives a triangle without area, so it is kept as a last resort.
      if (turn == 0) {
        if (fallback < 0) fallback = k;
        continue;
      }
      bool blocked = false;
      for (int t = 0; t < m && !blocked; ++t) {
        if (t == k || t == (k + m - 1) % m || t == (k + 1) % m) continue;
        const Vector2& p = poly[idx[t]];
        // Corners are compared by position because InTriangle includes the boundary, so a point
        // coinciding with a, b or c would block the ear.
        if (p == a || p == b || p == c) continue;
        blocked = InTriangle(p, a, b, c);
      }
      if (!blocked) ear = k;
    }
    // Rounding can leave no clean ear on nearly degenerate outlines; clip something rather than loop.
    if (ear < 0) ear = fallback >= 0 ? fallback : 0;
    const int a = idx[(ear + m - 1) % m], b = idx[ear], c = idx[(ear + 1) % m];
    out.push_back({a, b, c});
    // Each round removes one corner, so the loop ends after n - 3 rounds.
    idx.erase(idx.begin() + ear);
  }
  out.push_back({idx[0], idx[1], idx[2]});
  // Swapping two indices turns each triangle clockwise again to match the input.
  if (!ccw)
    for (auto& t : out) std::swap(t[1], t[2]);
  return out;
}

}  // namespace pel::detail

