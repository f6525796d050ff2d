// Ear clipping: covers concave outlines exactly, keeps their winding, and the simplicity check.
#include "platform/content/detail/polygon_triangulation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pel::detail {
namespace {

// Triangulates outlines and judges the result by area alone, then checks that faulty outlines are
// refused with a fitting message. This helper gives twice a triangle's signed area, the scale on
// which SignedArea2 is compared, positive when the corners run counter-clockwise with y up. The
// first test relies on that sign, the second needs no geometry of its own.
float TriArea2(const Vector2& a, const Vector2& b, const Vector2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(PolygonTriangulationTest, CoversConcaveOutlinesWithTheirOwnWinding) {
  std::vector<std::vector<Vector2>> shapes = {
      {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}},                                   // L
      {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},  // comb
      {{0, 3}, {1, 1}, {3, 0}, {1, -1}, {0, -3}, {-1, -1}, {-3, 0}, {-1, 1}},              // star
      {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {0, 2}},                                            // collinear corner
  };
  // Each shape is a copy, so reversing it in the second pass leaves the table untouched and tests
  // the opposite winding.
  for (auto shape : shapes)
    for (int reversed = 0; reversed < 2; ++reversed) {
      if (reversed) std::reverse(shape.begin(), shape.end());
      auto tris = TriangulatePolygon(shape);
      // Every corner counts, even the collinear one: that five-corner outline must give 3
      // triangles, none of them flat.
      ASSERT_EQ(tris.size(), shape.size() - 2);
      const float area = SignedArea2(shape);
      float sum = 0;
      for (auto& t : tris) {
        float a = TriArea2(shape[t[0]], shape[t[1]], shape[t[2]]);
        EXPECT_GT(a * area, 0) << "every triangle has the outline's winding and an area";
        sum += a;
      }
      // With all signs equal, an overlap can't cancel a gap elsewhere.
      EXPECT_NEAR(sum, area, 1e-4) << "no overlap, no gap";
    }
}

TEST(PolygonTriangulationTest, SimplicityCheckNamesTheFault) {
  struct Case {
    std::vector<Vector2> poly;
    bool simple;
    // Only a fragment of the message, looked up with find, and ignored when the outline is simple.
    std::string reason;
  };
  std::vector<Case> cases = {
      {{{0, 0}, {1, 0}, {1, 1}}, true, ""},
      {{{0, 0}, {1, 0}}, false, "at least 3 corners"},
      {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false, "cross"},
      {{{0, 0}, {1, 0}, {2, 0}}, false, "overlap"},
      {{{0, 0}, {1, 0}, {1, 1}, {1, 0.5f}}, false, "overlap"},
      {{{0, 0}, {2, 0}, {1, 0}, {1, 1}}, false, "overlap"},
      {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}, false, "same point"},
      {{{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, false, "cross"},  // a corner touching another edge
  };
  for (auto& c : cases) {
    std::string why;
    EXPECT_EQ(IsSimplePolygon(c.poly, &why), c.simple) << why;
    if (!c.simple) {
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
  }
}

}  // namespace
}  // namespace pel::detail
