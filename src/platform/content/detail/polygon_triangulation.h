// Triangulation of simple 2D polygons by ear clipping, and the simplicity check that guards it.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace pel::detail {

/// Twice the signed area: positive for counter-clockwise polygons.
float SignedArea2(const std::vector<Vector2>& poly);

/// False (with the reason in `why`) when the polygon has fewer than three corners, repeated
/// corners, no area or edges that cross or touch other than at their shared corner.
bool IsSimplePolygon(const std::vector<Vector2>& poly, std::string* why = nullptr);

/// Triangles over a simple polygon as corner indices, wound the same way as the polygon.
/// Collinear corners are kept (they become corners of thin but valid triangles).
std::vector<std::array<int, 3>> TriangulatePolygon(const std::vector<Vector2>& poly);

}  // namespace pel::detail
