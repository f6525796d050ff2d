// Kit mesh building blocks and the primitives (box, roofs, frustums, icosphere, ring, extrusion, stairs).
#include "platform/content/mesh_kit.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/content/detail/polygon_triangulation.h"

namespace pel {

// ---- KitMesh ----

void KitMesh::AddTriangle(int slot, const Vector3& a, const Vector3& b, const Vector3& c) {
  tris_.push_back({a, b, c, slot});
}

// Split along the a-c diagonal, so a quad that is not flat folds there. Both triangles keep the
// winding of a, b, c, d.
void KitMesh::AddQuad(int slot, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  AddTriangle(slot, a, b, c);
  AddTriangle(slot, a, c, d);
}

// Fans out from p[0], which covers the polygon only if it is convex. The summed cross products
// give its normal; when that points towards `inside` the fan is reversed, so callers may list
// corners in either direction. Fewer than three corners add nothing.
void KitMesh::AddConvexPolygon(int slot, const std::vector<Vector3>& p, const Vector3& inside) {
  if (p.size() < 3) return;
  Vector3 n(0);
  for (size_t i = 1; i + 1 < p.size(); ++i) n += glm::cross(p[i] - p[0], p[i + 1] - p[0]);
  bool reverse = glm::dot(n, p[0] - inside) < 0;
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    if (reverse)
      AddTriangle(slot, p[0], p[i + 1], p[i]);
    else
      AddTriangle(slot, p[0], p[i], p[i + 1]);
  }
}

namespace {

// Caps a station of a closed profile: the corners are projected on their best-fit plane and
// ear-clipped; `forward` keeps the corner order's winding, otherwise it is reversed.
void AddCap(KitMesh& m, int slot, const std::vector<Vector3>& corners, bool forward) {
  Vector3 n(0);  // Newell normal
  for (size_t i = 0, k = corners.size(); i < k; ++i) {
    const Vector3& p = corners[i];
    const Vector3& q = corners[(i + 1) % k];
    n += Vector3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
  }
  n = Normalized(n);
  // Any axis not close to n gives a stable cross product; past 0.9 in x, the y part of n is at
  // most about 0.44, so up will do. With v = n x u, the flattened corners run counter-clockwise,
  // whichever way the profile turns in space.
  Vector3 u = Normalized(std::abs(n.x) < 0.9f ? glm::cross(n, vec3::right) : glm::cross(n, vec3::up));
  Vector3 v = glm::cross(n, u);
  std::vector<Vector2> flat;
  flat.reserve(corners.size());
  for (auto& c : corners) flat.emplace_back(glm::dot(c, u), glm::dot(c, v));
  for (auto& t : detail::TriangulatePolygon(flat)) {
    if (forward)
      m.AddTriangle(slot, corners[t[0]], corners[t[1]], corners[t[2]]);
    else
      m.AddTriangle(slot, corners[t[0]], corners[t[2]], corners[t[1]]);
  }
}

}  // namespace

// rows[j][i] is profile corner j at station i, and each row needs as many stations as the first.
// Bands, centre fans and caps run their shared edges in opposite directions, so the surface is
// wound consistently and FixOrientation can turn it as a whole.
void KitMesh::AddSweep(const KitSweep& s) {
  const size_t rows = s.rows.size();
  if (rows == 0) return;
  const size_t stations = s.rows[0].size();
  // The last slot repeats for the remaining bands: {2, 5} over four bands gives 2, 5, 5, 5.
  auto slotOf = [&](size_t band) {
    if (s.bandSlots.empty()) return 0;
    return s.bandSlots[std::min(band, s.bandSlots.size() - 1)];
  };
  // Closing wraps the last row or station round to the first: four rows make four bands when
  // closed and three when open. A single open row makes none and leaves only the centre fans.
  const size_t bands = s.closedProfile ? rows : rows - 1;
  const size_t spans = s.closedStations ? stations : stations - 1;
  for (size_t j = 0; j < bands; ++j) {
    const auto& r0 = s.rows[j];
    const auto& r1 = s.rows[(j + 1) % rows];
    for (size_t i = 0; i < spans; ++i) {
      size_t k = (i + 1) % stations;
      AddQuad(slotOf(j), r0[i], r1[i], r1[k], r0[k]);
    }
  }
  if (s.firstCenter)
    for (size_t i = 0; i < spans; ++i)
      AddTriangle(s.firstSlot, *s.firstCenter, s.rows[0][i], s.rows[0][(i + 1) % stations]);
  // The corner order is swapped compared with the first fan, because this one closes the opposite
  // side of the surface.
  if (s.lastCenter)
    for (size_t i = 0; i < spans; ++i)
      AddTriangle(s.lastSlot, *s.lastCenter, s.rows[rows - 1][(i + 1) % stations], s.rows[rows - 1][i]);
  // Only an open sweep of a closed profile has end faces. The first cap is reversed and the last
  // is not, to match the bands that meet them.
  if (s.capEnds && s.closedProfile && !s.closedStations) {
    std::vector<Vector3> first, last;
    for (size_t j = 0; j < rows; ++j) {
      first.push_back(s.rows[j][0]);
      last.push_back(s.rows[j][stations - 1]);
    }
    AddCap(*this, s.endSlot, first, false);
    AddCap(*this, s.endSlot, last, true);
  }
}

// A mirroring matrix, such as a scale of (-1, 1, 1), turns triangles inside out, so b and c are
// swapped to keep them facing outwards. The w of the result is dropped, so `m` should be affine.
void KitMesh::Append(const KitMesh& other, const Matrix4x4& m) {
  const bool mirror = glm::determinant(Matrix4x4(m)) < 0;
  tris_.reserve(tris_.size() + other.tris_.size());
  auto tp = [&](const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); };
  for (const auto& t : other.tris_) {
    if (mirror)
      tris_.push_back({tp(t.a), tp(t.c), tp(t.b), t.slot});
    else
      tris_.push_back({tp(t.a), tp(t.b), tp(t.c), t.slot});
  }
}

// Works on a closed mesh with consistent winding: it flips every triangle or none, and cannot mend
// a mixture.
void KitMesh::FixOrientation() {
  if (SignedVolume() < 0) Flip();
}

void KitMesh::Flip() {
  for (auto& t : tris_) std::swap(t.b, t.c);
}

void KitMesh::SetSlot(int slot) {
  for (auto& t : tris_) t.slot = slot;
}

// Highest slot plus one, so gaps count: triangles in slots 0 and 3 give 4, and ToMesh then makes
// empty sub-meshes for 1 and 2.
int KitMesh::slotCount() const {
  int n = 0;
  for (auto& t : tris_) n = std::max(n, t.slot + 1);
  return n;
}

// Sums six times the signed volume of the tetrahedron between the origin and each triangle. For a
// closed mesh the parts outside it cancel, leaving a positive volume when the faces point
// outwards; for an open one the result depends on where the origin lies.
float KitMesh::SignedVolume() const {
  double v = 0;
  for (auto& t : tris_) v += glm::dot(Vector3(t.a), glm::cross(Vector3(t.b), Vector3(t.c)));
  return static_cast<float>(v / 6.0);
}

Bounds KitMesh::bounds() const {
  if (tris_.empty()) return Bounds();
  Vector3 mn = tris_[0].a, mx = tris_[0].a;
  for (auto& t : tris_)
    for (const Vector3* p : {&t.a, &t.b, &t.c}) {
      mn = glm::min(mn, *p);
      mx = glm::max(mx, *p);
    }
  return Bounds::FromMinMax(mn, mx);
}

// Gives each triangle three vertices of its own that carry its face normal, so edges shade hard
// and nothing is shared. Slots become sub-meshes of the same index, so they must not be negative.
MeshPtr KitMesh::ToMesh(const std::string& name) const {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  const int slots = slotCount();
  std::vector<std::vector<const KitTriangle*>> bySlot(static_cast<size_t>(slots));
  for (auto& t : tris_) bySlot[static_cast<size_t>(t.slot)].push_back(&t);
  const size_t count = tris_.size() * 3;
  std::vector<Vector3> verts, normals;
  verts.reserve(count);
  normals.reserve(count);
  std::vector<std::vector<uint32_t>> indices(static_cast<size_t>(slots));
  for (int s = 0; s < slots; ++s)
    for (const KitTriangle* t : bySlot[static_cast<size_t>(s)]) {
      Vector3 n = Normalized(glm::cross(t->b - t->a, t->c - t->a));
      for (const Vector3* p : {&t->a, &t->b, &t->c}) {
        indices[static_cast<size_t>(s)].push_back(static_cast<uint32_t>(verts.size()));
        verts.push_back(*p);
        normals.push_back(n);
      }
    }
  // 21845 triangles make 65535 vertices, whose highest index, 65534, still fits 16 bits; one more
  // triangle makes 65538 and needs 32.
  mesh->SetIndexFormat(count > 65535 ? IndexFormat::UInt32 : IndexFormat::UInt16);
  mesh->SetVertices(std::move(verts));
  mesh->SetNormals(std::move(normals));
  mesh->SetColors(std::vector<Color>(count, Color(1, 1, 1, 1)));
  mesh->SetSubMeshCount(slots);
  for (int s = 0; s < slots; ++s) mesh->SetTriangles(std::move(indices[static_cast<size_t>(s)]), s);
  return mesh;
}

// ---- KitRandom (splitmix64) ----

uint32_t KitRandom::Next() {
  // The state advances by a fixed step and only the copy in z is mixed, so a seed repeats its
  // sequence. The upper half of the mixed value is returned.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// Keeps 24 bits, as many as a float holds exactly, so the largest result is 16777215/16777216 and
// rounding cannot reach 1.
float KitRandom::Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

// ---- primitives ----

namespace {

// A closed 2D profile in the plane spanned by u and v, swept straight along `along` from
// `origin` by `length`.
KitMesh Prism(const std::vector<Vector2>& profile, const Vector3& origin, const Vector3& u, const Vector3& v,
              const Vector3& along, int sideSlot, int capSlot) {
  // Each profile corner becomes a row of two stations, its start and its end. FixOrientation lets
  // the profile run either way round and `along` point either way.
  KitSweep s;
  for (auto& p : profile) {
    Vector3 base = origin + u * p.x + v * p.y;
    s.rows.push_back({base, base + along});
  }
  s.bandSlots = {sideSlot};
  s.closedProfile = true;
  s.capEnds = true;
  s.endSlot = capSlot;
  KitMesh m;
  m.AddSweep(s);
  m.FixOrientation();
  return m;
}

// Corners of a circle of `radius` at height y; the first corner sits half a step past +x so
// four corners make an axis-aligned square.
std::vector<Vector3> Circle(float radius, float y, int segments) {
  std::vector<Vector3> c;
  c.reserve(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    // `radius` reaches the corners, not the sides: four segments at radius 1 put corners at 45,
    // 135, 225 and 315 degrees, a square about 1.41 wide.
    float a = (static_cast<float>(i) + 0.5f) * 2.0f * kPi / static_cast<float>(segments);
    c.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
  }
  return c;
}

}  // namespace

// Stands on y = 0, centred in x and z: size (2, 1, 4) spans x -1..1, y 0..1 and z -2..2.
KitMesh KitBox(const Vector3& size, int slot) {
  Vector3 h = size * 0.5f;
  return Prism({{-h.x, 0}, {h.x, 0}, {h.x, size.y}, {-h.x, size.y}}, Vector3(0, 0, -h.z), vec3::right, vec3::up,
               Vector3(0, 0, size.z), slot, slot);
}

// The ridge runs along z. `slot` covers both slopes and the underside, `endSlot` the two gables.
KitMesh KitGableRoof(const Vector3& size, int slot, int endSlot) {
  Vector3 h = size * 0.5f;
  return Prism({{-h.x, 0}, {h.x, 0}, {0, size.y}}, Vector3(0, 0, -h.z), vec3::right, vec3::up,
               Vector3(0, 0, size.z), slot, endSlot);
}

KitMesh KitHipRoof(const Vector3& size, float ridge, int slot) {
  // Built with the ridge along z; a wider than deep footprint is built turned and turned back.
  const bool turn = size.x > size.z;
  const float w = turn ? size.z : size.x;
  const float d = turn ? size.x : size.z;
  // A negative ridge picks the length that gives all four slopes the same pitch: a footprint of 6
  // by 10 gets a ridge of 4, so the ends run in by 3 just as the sides do. Longer ridges stop at
  // d, where the ends stand upright.
  float r = ridge < 0 ? d - w : std::min(ridge, d);
  const float hw = w * 0.5f, hd = d * 0.5f, hr = r * 0.5f, y = size.y;
  Vector3 a(-hw, 0, -hd), b(hw, 0, -hd), c(hw, 0, hd), e(-hw, 0, hd);
  // A point on the axis between floor and ridge, from which AddConvexPolygon tells the outer side
  // of each face.
  Vector3 inside(0, y * 0.25f, 0);
  KitMesh m;
  m.AddConvexPolygon(slot, {a, b, c, e}, inside);
  // A square footprint with a derived ridge, or a ridge of 0, ends in a point. The ridge ends
  // would coincide there, so four triangles are used instead.
  if (r <= 0) {
    Vector3 top(0, y, 0);
    for (auto [p, q] : std::initializer_list<std::pair<Vector3, Vector3>>{{a, b}, {b, c}, {c, e}, {e, a}}) m.AddConvexPolygon(slot, {p, q, top}, inside);
  } else {
    Vector3 r0(0, y, -hr), r1(0, y, hr);
    m.AddConvexPolygon(slot, {a, b, r0}, inside);
    m.AddConvexPolygon(slot, {b, c, r1, r0}, inside);
    m.AddConvexPolygon(slot, {c, e, r1}, inside);
    m.AddConvexPolygon(slot, {e, a, r0, r1}, inside);
  }
  if (!turn) return m;
  KitMesh turned;
  turned.Append(m, glm::mat4_cast(AngleAxis(90.0f, vec3::up)));
  return turned;
}

// A zero radius drops its circle, and the one left is both first and last row. KitCone with 8
// segments thus has no bands: the fan from the top centre is its side and the fan from the bottom
// centre its base, 16 triangles in all.
KitMesh KitFrustum(float bottomRadius, float topRadius, float height, int segments, int slot) {
  segments = std::max(3, segments);
  KitSweep s;
  if (topRadius > 0) s.rows.push_back(Circle(topRadius, height, segments));
  if (bottomRadius > 0) s.rows.push_back(Circle(bottomRadius, 0, segments));
  if (s.rows.empty()) return KitMesh();
  s.bandSlots = {slot};
  s.closedStations = true;
  s.firstCenter = Vector3(0, height, 0);
  s.lastCenter = Vector3(0, 0, 0);
  s.firstSlot = s.lastSlot = slot;
  KitMesh m;
  m.AddSweep(s);
  m.FixOrientation();
  return m;
}

KitMesh KitCylinder(float radius, float height, int segments, int slot) {
  return KitFrustum(radius, radius, height, segments, slot);
}

KitMesh KitCone(float radius, float height, int segments, int slot) {
  return KitFrustum(radius, 0, height, segments, slot);
}

KitMesh KitIcosphere(float radius, int subdivisions, float jitter, uint32_t seed, int slot) {
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::vector<Vector3> dirs = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                               {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (auto& d : dirs) d = Normalized(d);
  std::vector<std::array<uint32_t, 3>> faces = {
      {0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
      {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
      {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  // Each level splits a face into four, so the 20 faces of the icosahedron become 20480 at the
  // limit of 5.
  for (int level = 0; level < std::clamp(subdivisions, 0, 5); ++level) {
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
    // Faces sharing an edge must get the same midpoint index, whichever way they run along it,
    // hence the ordered key. Separate corners would be jittered apart and open cracks.
    auto midpoint = [&](uint32_t i, uint32_t j) {
      auto key = std::minmax(i, j);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      dirs.push_back(Normalized(dirs[i] + dirs[j]));
      uint32_t id = static_cast<uint32_t>(dirs.size() - 1);
      mid.emplace(key, id);
      return id;
    };
    std::vector<std::array<uint32_t, 3>> next;
    next.reserve(faces.size() * 4);
    for (auto& f : faces) {
      uint32_t ab = midpoint(f[0], f[1]), bc = midpoint(f[1], f[2]), ca = midpoint(f[2], f[0]);
      // The three corner triangles and the middle one keep the parent's winding.
      next.push_back({f[0], ab, ca});
      next.push_back({f[1], bc, ab});
      next.push_back({f[2], ca, bc});
      next.push_back({ab, bc, ca});
    }
    faces = std::move(next);
  }
  // Corners move only along their own direction, so a face keeps its winding about the centre.
  KitRandom rng(seed);
  std::vector<Vector3> corners(dirs.size());
  for (size_t i = 0; i < dirs.size(); ++i) {
    // One draw per corner in order of creation, so equal seed, subdivisions and jitter give the
    // same shape.
    float k = jitter > 0 ? 1.0f + jitter * rng.Signed() : 1.0f;
    corners[i] = dirs[i] * (radius * k);
  }
  KitMesh m;
  for (auto& f : faces) {
    const Vector3 &da = dirs[f[0]], &db = dirs[f[1]], &dc = dirs[f[2]];
    // The unjittered directions decide the winding: the face normal must point away from the
    // centre.
    if (glm::dot(glm::cross(db - da, dc - da), da) >= 0)
      m.AddTriangle(slot, corners[f[0]], corners[f[1]], corners[f[2]]);
    else
      m.AddTriangle(slot, corners[f[0]], corners[f[2]], corners[f[1]]);
  }
  return m;
}

KitMesh KitRing(const KitRingParams& p) {
  // Cross-section in (radius, height), swept around the y axis.
  std::vector<Vector2> section;
  if (p.profile == RingProfile::Washer) {
    section = {{p.outerRadius, 0}, {p.outerRadius, p.height}, {p.innerRadius, p.height}, {p.innerRadius, 0}};
  } else {
    // The tube is an ellipse, half the radius difference wide each way and half the height tall
    // each way. Radii 3 and 1, height 1 and four tube segments give (2, 0), (3, 0.5), (2, 1), (1,
    // 0.5).
    const float mid = (p.outerRadius + p.innerRadius) * 0.5f;
    const float half = (p.outerRadius - p.innerRadius) * 0.5f;
    const int n = std::max(3, p.tubeSegments);
    for (int k = 0; k < n; ++k) {
      // From the bottom, so the tube rests on y = 0.
      float a = -0.5f * kPi + 2.0f * kPi * static_cast<float>(k) / static_cast<float>(n);
      section.emplace_back(mid + half * std::cos(a), p.height * 0.5f * (1.0f + std::sin(a)));
    }
  }
  const float arc = std::clamp(p.arc, 0.0f, 360.0f);
  const bool full = arc >= 360.0f;
  const int segments = std::max(3, p.segments);
  // A full ring wraps back to station 0, while an arc needs its end as a station of its own: 90
  // degrees in 3 segments has stations at 0, 30, 60 and 90.
  const int stations = full ? segments : segments + 1;
  KitSweep s;
  for (auto& q : section) {
    std::vector<Vector3> row;
    row.reserve(static_cast<size_t>(stations));
    for (int i = 0; i < stations; ++i) {
      float a = arc * kDeg2Rad * static_cast<float>(i) / static_cast<float>(segments);
      row.emplace_back(q.x * std::cos(a), q.y, q.x * std::sin(a));
    }
    s.rows.push_back(std::move(row));
  }
  s.bandSlots = {p.slot};
  s.closedProfile = true;
  s.closedStations = full;
  s.capEnds = !full;
  s.endSlot = p.slot;
  KitMesh m;
  m.AddSweep(s);
  m.FixOrientation();
  return m;
}

Result<KitMesh> KitExtrude(const std::vector<Vector2>& outline, float height, int slot) {
  std::string why;
  // Checked before Prism because the ear clipping of the caps needs a simple polygon. The outline
  // may be concave and run either way round.
  if (!detail::IsSimplePolygon(outline, &why)) return Result<KitMesh>::Fail(why);
  // Outline corners are (x, z); the profile plane is spanned by x and z, swept up along y.
  return Prism(outline, vec3::zero, vec3::right, vec3::forward, Vector3(0, height, 0), slot, slot);
}

KitMesh KitStairs(float width, float height, float depth, int steps, int slot) {
  steps = std::max(1, steps);
  const float hd = depth * 0.5f;
  const float run = depth / static_cast<float>(steps), rise = height / static_cast<float>(steps);
  // Side profile in (z, y): along the floor, up the back, then down the steps to the front.
  std::vector<Vector2> profile = {{-hd, 0}, {hd, 0}, {hd, height}};
  // Walks from the top step down, adding the front edge of each tread and the foot of its riser.
  // Depth 4, height 2 and two steps add (0, 2), (0, 1) and (-2, 1) after the back corner (2, 2).
  for (int i = steps - 1; i >= 0; --i) {
    float z = -hd + run * static_cast<float>(i);
    float y = rise * static_cast<float>(i + 1);
    profile.emplace_back(z, y);
    // The lowest riser ends at (-hd, 0), which is already the first corner; adding it again would
    // repeat a corner.
    if (i > 0) profile.emplace_back(z, rise * static_cast<float>(i));
  }
  return Prism(profile, Vector3(-width * 0.5f, 0, 0), vec3::forward, vec3::up, Vector3(width, 0, 0), slot, slot);
}

}  // namespace pel
