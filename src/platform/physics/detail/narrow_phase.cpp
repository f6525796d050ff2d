// Exact analytic narrow phase. Quadratics use the perpendicular form so long rays keep precision.
#include "platform/physics/detail/narrow_phase.h"

#include <algorithm>
#include <cmath>

namespace pel::detail {
namespace {

// First time t >= 0 at which origin + t*dir comes within r of point p (dir unit). False when the
// path starts inside, moves away or misses.
bool RayPointSphere(const Vector3& o, const Vector3& d, const Vector3& p, float r, float maxT, float& t) {
  Vector3 m = o - p;
  float c = glm::dot(m, m) - r * r;
  if (c < 0) return false;
  float b = glm::dot(m, d);
  if (b > 0) return false;
  // q is the offset from p to the nearest point of the path's line. Taking the discriminant from q
  // avoids subtracting two huge, nearly equal squares when the origin is far away. Starting 5 away
  // and heading straight at p with r = 1, b = -5, q = 0, disc = 1 and t = 4.
  Vector3 q = m - b * d;
  float disc = r * r - glm::dot(q, q);
  if (disc < 0) return false;
  t = std::max(0.0f, -b - std::sqrt(disc));
  return t <= maxT;
}

// First time at which the path comes within r of the infinite line through a along unit axis u;
// writes the line parameter of the contact. False when it starts within r of the line.
bool RayCylinder(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& u, float r, float maxT,
                 float& t, float& s) {
  Vector3 m = o - a;
  // Dropping the parts along u reduces the problem to a point moving towards a circle in the plane
  // across the axis.
  Vector3 mp = m - u * glm::dot(m, u);
  if (glm::dot(mp, mp) < r * r) return false;
  Vector3 dp = d - u * glm::dot(d, u);
  float aa = glm::dot(dp, dp);
  // A path parallel to the axis never changes its distance from it.
  if (aa <= 1e-12f) return false;
  float t0 = -glm::dot(mp, dp) / aa;
  if (t0 < 0) return false;
  Vector3 q = mp + t0 * dp;
  float disc = r * r - glm::dot(q, q);
  if (disc < 0) return false;
  // dp is shorter than unit length when the path is slanted, so the half chord is divided by its
  // length to become a time.
  t = std::max(0.0f, t0 - std::sqrt(disc / aa));
  if (t > maxT) return false;
  // The line is infinite, so callers must check s against the ends of their edge.
  s = glm::dot(m + t * d, u);
  return true;
}

// Replaces the best contact only when t is strictly earlier, so on a tie the first candidate
// tested stays. The normal points from the contact to the sphere's centre; the fallback serves
// when the two coincide, as with a zero radius.
void Keep(ShapeHit& best, float t, const Vector3& center, const Vector3& contact, const Vector3& fallbackNormal) {
  if (t >= best.t) return;
  best.t = t;
  best.point = contact;
  Vector3 n = center - contact;
  float len = glm::length(n);
  best.normal = len > 0 ? n / len : fallbackNormal;
}

// The point must lie on the inner side of all three edges, borders included. n must follow the
// winding a, b, c, or the signs reverse.
bool InsideTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& n) {
  return glm::dot(glm::cross(b - a, p - a), n) >= 0 && glm::dot(glm::cross(c - b, p - b), n) >= 0 &&
         glm::dot(glm::cross(a - c, p - c), n) >= 0;
}

}  // namespace

Aabb Union(const Aabb& a, const Aabb& b) { return {glm::min(a.mn, b.mn), glm::max(a.mx, b.mx)}; }

// Float spacing grows with the coordinates, so the padding does too: about 0.01 at 1000. The
// constant term keeps some padding at the origin.
Aabb Aabb::Padded() const {
  Vector3 mag = glm::max(glm::abs(mn), glm::abs(mx));
  Vector3 pad = mag * 1e-5f + Vector3(1e-6f);
  return {mn - pad, mx + pad};
}

// Each world extent sums the projections of the three half axes. A box with halves of 1, turned 45
// degrees about z, gets about 1.414 in x and y and 1 in z.
Aabb Obb::WorldAabb() const {
  Vector3 e{0};
  for (int j = 0; j < 3; ++j) e += glm::abs(axes[j]) * half[j];
  return {center - e, center + e};
}

// Tiny or zero components are replaced by 1e-30 with a matching sign, so the inverse stays finite
// and a later product with zero cannot become NaN.
Vector3 SafeInverse(const Vector3& d) {
  Vector3 inv;
  for (int i = 0; i < 3; ++i) {
    float v = d[i];
    if (std::fabs(v) < 1e-30f) v = v < 0 ? -1e-30f : 1e-30f;
    inv[i] = 1.0f / v;
  }
  return inv;
}

bool RaySphere(const RayQuery& ray, const Vector3& center, float radius, ShapeHit& hit) {
  float t;
  if (!RayPointSphere(ray.origin, ray.dir, center, radius, ray.maxT, t)) return false;
  hit.t = t;
  hit.point = ray.origin + t * ray.dir;
  Vector3 n = hit.point - center;
  float len = glm::length(n);
  hit.normal = len > 0 ? n / len : -ray.dir;
  hit.triangle = -1;
  return true;
}

// Intersects the ray's time intervals between each pair of opposite faces, in the box's own frame.
// With halves of 1, a ray from x = -5 along +x enters at 4, leaves at 6 and gets the normal -x.
// hit is written only on success.
bool RayBox(const RayQuery& ray, const Obb& box, ShapeHit& hit) {
  Vector3 o = box.ToLocal(ray.origin), d = box.ToLocalDir(ray.dir);
  float enter = -kInf, exit = kInf, side = 0;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    float h = box.half[i];
    // A ray parallel to these faces would divide by zero. It either misses outright or puts no
    // limit on the interval.
    if (d[i] == 0) {
      if (o[i] < -h || o[i] > h) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float tn = (-h - o[i]) * inv, tf = (h - o[i]) * inv;
    float s = -1;
    // Travelling towards negative, the ray meets the +h face first, so the times swap and the
    // normal's sign turns.
    if (tn > tf) {
      std::swap(tn, tf);
      s = 1;
    }
    if (tn > enter) {
      enter = tn;
      axis = i;
      side = s;
    }
    exit = std::min(exit, tf);
    if (enter > exit) return false;
  }
  // A negative entry time means the origin is inside the box or the box lies behind, and neither
  // is a hit. axis stays -1 for a zero direction.
  if (axis < 0 || enter < 0 || enter > ray.maxT) return false;
  hit.t = enter;
  hit.point = ray.origin + enter * ray.dir;
  hit.normal = box.axes[axis] * side;
  hit.triangle = -1;
  return true;
}

// Möller-Trumbore test: u and v are the weights of b and c at the hit. The sign of det is not
// checked, so both sides of the triangle are hit; zero means a parallel ray or a triangle without
// area.
bool RayTriangle(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, const Vector3& c,
                 float maxT, float& t) {
  Vector3 e1 = b - a, e2 = c - a;
  Vector3 p = glm::cross(d, e2);
  float det = glm::dot(e1, p);
  if (det == 0) return false;
  float inv = 1.0f / det;
  Vector3 s = o - a;
  float u = glm::dot(s, p) * inv;
  if (u < 0 || u > 1) return false;
  Vector3 q = glm::cross(s, e1);
  float v = glm::dot(d, q) * inv;
  if (v < 0 || u + v > 1) return false;
  float tt = glm::dot(e2, q) * inv;
  if (tt < 0 || tt > maxT) return false;
  t = tt;
  return true;
}

// Treats the moving sphere as a point and adds its radius to the target's. With radii 1 and 2 and
// a start 10 away, t is 7 and the contact lies 2 from the target's centre, on its surface.
bool SweepSphereSphere(const RayQuery& ray, float r, const Vector3& center, float radius, ShapeHit& hit) {
  float t;
  if (!RayPointSphere(ray.origin, ray.dir, center, r + radius, ray.maxT, t)) return false;
  Vector3 at = ray.origin + t * ray.dir;
  Vector3 n = at - center;
  float len = glm::length(n);
  n = len > 0 ? n / len : -ray.dir;
  hit.t = t;
  hit.normal = n;
  hit.point = center + n * radius;
  hit.triangle = -1;
  return true;
}

// The centre's path is tested against the box grown by r, whose edges and corners are round:
// shifted faces, then cylinders along the edges, then spheres at the corners. The earliest contact
// wins, and the work is done in the box's frame.
bool SweepSphereBox(const RayQuery& ray, float r, const Obb& box, ShapeHit& hit) {
  Vector3 o = box.ToLocal(ray.origin), d = box.ToLocalDir(ray.dir);
  const Vector3& h = box.half;
  Vector3 c0 = glm::clamp(o, -h, h);
  if (glm::dot(o - c0, o - c0) < r * r) return false;  // already overlapping
  ShapeHit best;
  best.t = kInf;
  float maxT = ray.maxT;
  // Faces.
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    float s = d[i] < 0 ? 1.0f : -1.0f;  // the face the path approaches
    float plane = s * (h[i] + r);
    // A centre already nearer than the shifted plane cannot enter through this face, though an
    // edge or corner may still be touched.
    if (s * o[i] < h[i] + r) continue;
    float t = (plane - o[i]) / d[i];
    if (t < 0 || t > maxT) continue;
    Vector3 p = o + t * d;
    int j = (i + 1) % 3, k = (i + 2) % 3;
    // Beyond the flat part of the face the grown box is round, so the edge and corner tests
    // decide.
    if (std::fabs(p[j]) > h[j] || std::fabs(p[k]) > h[k]) continue;
    Vector3 contact = p;
    contact[i] = s * h[i];
    Vector3 n{0};
    n[i] = s;
    Keep(best, t, p, contact, n);
  }
  // Edges: along axis i at the corners of the other two.
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3, k = (i + 2) % 3;
    Vector3 u{0};
    u[i] = 1;
    for (int sj = -1; sj <= 1; sj += 2)
      for (int sk = -1; sk <= 1; sk += 2) {
        Vector3 a{0};
        a[j] = sj * h[j];
        a[k] = sk * h[k];
        float t, s;
        if (!RayCylinder(o, d, a, u, r, maxT, t, s) || s < -h[i] || s > h[i]) continue;
        Vector3 contact = a + u * s;
        Keep(best, t, o + t * d, contact, -d);
      }
  }
  // Corners.
  for (int n = 0; n < 8; ++n) {
    Vector3 corner((n & 1) ? h.x : -h.x, (n & 2) ? h.y : -h.y, (n & 4) ? h.z : -h.z);
    float t;
    if (RayPointSphere(o, d, corner, r, maxT, t)) Keep(best, t, o + t * d, corner, -d);
  }
  if (best.t == kInf) return false;
  hit.t = best.t;
  hit.point = box.center + box.axes * best.point;
  hit.normal = box.axes * best.normal;
  hit.triangle = -1;
  return true;
}

// Tests the flat side first, then each edge as a cylinder and each vertex as a sphere, and keeps
// the earliest contact. A triangle without area skips the flat part but still has its edges and
// vertices.
bool SweepSphereTriangle(const RayQuery& ray, float r, const Vector3& a, const Vector3& b, const Vector3& c,
                         ShapeHit& hit) {
  const Vector3 &o = ray.origin, &d = ray.dir;
  Vector3 cp = ClosestPointOnTriangle(o, a, b, c);
  if (glm::dot(o - cp, o - cp) < r * r) return false;  // already overlapping
  ShapeHit best;
  best.t = kInf;
  float maxT = ray.maxT;
  Vector3 n = glm::cross(b - a, c - a);
  float nl = glm::length(n);
  if (nl > 0) {
    n /= nl;
    float dist = glm::dot(o - a, n), dn = glm::dot(d, n);
    // s marks the side the sphere starts on, which makes the triangle two-sided and turns the
    // normal towards the start.
    float s = dist >= 0 ? 1.0f : -1.0f;
    // If the sphere already cuts the plane, first contact can only be at an edge or vertex.
    // Otherwise, with dist = -5, r = 1 and dn = 1, s is -1 and t is (5 - 1) / 1 = 4.
    if (std::fabs(dist) >= r && s * dn < 0) {
      float t = (std::fabs(dist) - r) / (-s * dn);
      if (t <= maxT) {
        Vector3 p = o + t * d;
        Vector3 contact = p - s * r * n;
        if (InsideTriangle(contact, a, b, c, n)) Keep(best, t, p, contact, s * n);
      }
    }
  }
  const Vector3* v[3] = {&a, &b, &c};
  for (int e = 0; e < 3; ++e) {
    const Vector3& p0 = *v[e];
    Vector3 edge = *v[(e + 1) % 3] - p0;
    float len = glm::length(edge);
    if (len > 0) {
      Vector3 u = edge / len;
      float t, s;
      if (RayCylinder(o, d, p0, u, r, maxT, t, s) && s >= 0 && s <= len) Keep(best, t, o + t * d, p0 + u * s, -d);
    }
    float t;
    if (RayPointSphere(o, d, p0, r, maxT, t)) Keep(best, t, o + t * d, p0, -d);
  }
  if (best.t == kInf) return false;
  hit = best;
  return true;
}

bool SphereSphere(const Vector3& c0, float r0, const Vector3& c1, float r1) {
  Vector3 d = c1 - c0;
  float r = r0 + r1;
  return glm::dot(d, d) <= r * r;
}

Vector3 ClosestPointOnBox(const Vector3& p, const Obb& box) {
  Vector3 l = glm::clamp(box.ToLocal(p), -box.half, box.half);
  return box.center + box.axes * l;
}

// A centre inside the box is unchanged by the clamp, so q is zero and the shapes overlap. Exact
// touching counts too.
bool SphereBox(const Vector3& center, float radius, const Obb& box) {
  Vector3 l = box.ToLocal(center);
  Vector3 q = l - glm::clamp(l, -box.half, box.half);
  return glm::dot(q, q) <= radius * radius;
}

// Finds which region p falls in: the vertices and edges are ruled out in turn, and what remains
// projects onto the interior. The order matters, as later steps rely on earlier returns.
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  Vector3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) {
    // den equals the squared length of ab, zero only if the edge collapses. For an edge of length
    // 2 with p above its middle, d1 = 2 and d3 = -2, so the fraction is 2 / 4.
    float den = d1 - d3;
    return den != 0 ? a + ab * (d1 / den) : a;
  }
  Vector3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) {
    float den = d2 - d6;
    return den != 0 ? a + ac * (d2 / den) : a;
  }
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
    float den = (d4 - d3) + (d5 - d6);
    return den != 0 ? b + (c - b) * ((d4 - d3) / den) : b;
  }
  float sum = va + vb + vc;
  if (sum == 0) return a;
  float denom = 1.0f / sum;
  return a + ab * (vb * denom) + ac * (vc * denom);
}

bool SphereTriangle(const Vector3& center, float radius, const Vector3& a, const Vector3& b, const Vector3& c) {
  Vector3 q = center - ClosestPointOnTriangle(center, a, b, c);
  return glm::dot(q, q) <= radius * radius;
}

// Separating axis test over the six face directions and nine edge cross products; one axis with a
// gap proves the boxes apart. The comparison is strict, so touching boxes overlap. L need not be
// unit length because both sides scale with it.
bool BoxBox(const Obb& A, const Obb& B) {
  Vector3 T = B.center - A.center;
  auto separated = [&](const Vector3& L) {
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += A.half[i] * std::fabs(glm::dot(A.axes[i], L));
      rb += B.half[i] * std::fabs(glm::dot(B.axes[i], L));
    }
    return std::fabs(glm::dot(T, L)) > ra + rb;
  };
  for (int i = 0; i < 3; ++i)
    if (separated(A.axes[i]) || separated(B.axes[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Vector3 L = glm::cross(A.axes[i], B.axes[j]);
      // Near-parallel edges: the face axes already decide.
      if (glm::dot(L, L) < 1e-10f) continue;
      if (separated(L)) return false;
    }
  return true;
}

bool BoxTriangle(const Obb& box, const Vector3& pa, const Vector3& pb, const Vector3& pc) {
  Vector3 v[3] = {box.ToLocal(pa), box.ToLocal(pb), box.ToLocal(pc)};
  const Vector3& h = box.half;
  // Box faces: the triangle's bounds against the box.
  for (int i = 0; i < 3; ++i) {
    float mn = std::min({v[0][i], v[1][i], v[2][i]}), mx = std::max({v[0][i], v[1][i], v[2][i]});
    if (mn > h[i] || mx < -h[i]) return false;
  }
  // In this frame the box is centred on the origin, so its projection runs from -rb to rb.
  auto separated = [&](const Vector3& L) {
    float p0 = glm::dot(v[0], L), p1 = glm::dot(v[1], L), p2 = glm::dot(v[2], L);
    float rb = h.x * std::fabs(L.x) + h.y * std::fabs(L.y) + h.z * std::fabs(L.z);
    return std::min({p0, p1, p2}) > rb || std::max({p0, p1, p2}) < -rb;
  };
  Vector3 e[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
  Vector3 n = glm::cross(e[0], e[1]);
  if (glm::dot(n, n) > 0 && separated(n)) return false;
  for (int k = 0; k < 3; ++k) {
    float el = glm::dot(e[k], e[k]);
    for (int i = 0; i < 3; ++i) {
      Vector3 axis{0};
      axis[i] = 1;
      Vector3 L = glm::cross(axis, e[k]);
      // The limit scales with the edge's squared length, so it depends on the angle to the box
      // axis and not on the triangle's size.
      if (glm::dot(L, L) < 1e-10f * el) continue;
      if (separated(L)) return false;
    }
  }
  return true;
}

}  // namespace pel::detail
