// The demo scene (--scene demo): a small island with houses, a tower, trees and rocks in a calm sea,
// lit by a warm sun with soft shadows and fog melting the sea into the sky.
#include <cmath>
#include <vector>

#include "platform/app/app.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace pel {
namespace {

/// Flat-shaded mesh building: every face gets its own vertices and normal.
class FlatMesh {
 public:
  // The number of submeshes is fixed here. The `sub` passed to Tri and Quad indexes this list
  // unchecked, so it must lie in 0 to subMeshes - 1.
  explicit FlatMesh(int subMeshes) : tris_(static_cast<size_t>(subMeshes)) {}
  void Tri(int sub, Vector3 a, Vector3 b, Vector3 c) {
    // The normal follows the order of the corners: swapping two of them turns the face round. For
    // the sea, (-s,0,-s), (-s,0,s), (s,0,s) gives a normal along +y.
    Vector3 n = Normalized(glm::cross(b - a, c - a));
    auto base = static_cast<uint32_t>(v_.size());
    for (const Vector3& p : {a, b, c}) {
      v_.push_back(p);
      n_.push_back(n);
    }
    // Indices count through the vertex list shared by all submeshes, so the third triangle added
    // uses 6, 7 and 8 whichever submesh it goes to.
    for (uint32_t i = 0; i < 3; ++i) tris_[static_cast<size_t>(sub)].push_back(base + i);
  }
  /// Quad a b c d, counter-clockwise seen from its back (the winding Tri expects).
  void Quad(int sub, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    // Both halves share the diagonal a-c and keep the same turning direction. Each computes its
    // own normal, so the four corners should lie in one plane to look like a single flat face.
    Tri(sub, a, b, c);
    Tri(sub, a, c, d);
  }
  MeshPtr Build(const std::string& name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    // Vertices are never shared, so the count is three per triangle. Up to 65535 of them the
    // highest index is 65534, which still fits in 16 bits.
    if (v_.size() > 65535) m->SetIndexFormat(IndexFormat::UInt32);
    m->SetVertices(v_);
    m->SetNormals(n_);
    m->SetSubMeshCount(static_cast<int>(tris_.size()));
    for (size_t s = 0; s < tris_.size(); ++s) m->SetTriangles(tris_[s], static_cast<int>(s));
    m->RecalculateBounds();
    return m;
  }

 private:
  std::vector<Vector3> v_, n_;
  std::vector<std::vector<uint32_t>> tris_;
};

/// A prism over a convex ring of points (angle increasing from +x towards +z), y from y0 to y1,
/// the top ring scaled by `taper`; sides go to `sideSub`, the top to `topSub`.
void Prism(FlatMesh& m, const std::vector<Vector2>& ring, float y0, float y1, float taper, int sideSub, int topSub,
           bool bottom = false) {
  size_t n = ring.size();
  // The index wraps, so at(n) is the first point again and the last side closes the ring. Only the
  // top is scaled: the tower's radius of 0.55 with a taper of 0.9 ends at 0.495.
  auto at = [&](size_t i, bool top) {
    Vector2 p = ring[i % n] * (top ? taper : 1.0f);
    return Vector3(p.x, top ? y1 : y0, p.y);
  };
  for (size_t i = 0; i < n; ++i) m.Quad(sideSub, at(i, false), at(i, true), at(i + 1, true), at(i + 1, false));
  Vector3 topCenter(0, y1, 0), bottomCenter(0, y0, 0);
  // Both caps are fans around the y axis, so the ring has to enclose the origin. A negative
  // `topSub` leaves the top open, for shapes that put something else there.
  for (size_t i = 0; i < n; ++i) {
    if (topSub >= 0) m.Tri(topSub, topCenter, at(i + 1, true), at(i, true));
    if (bottom) m.Tri(sideSub, bottomCenter, at(i, false), at(i + 1, false));
  }
}

// Points run from +x towards +z as Prism expects, and the first is not repeated at the end.
// `phase` turns the ring, in radians.
std::vector<Vector2> Circle(int sides, float radius, float phase = 0) {
  std::vector<Vector2> r;
  for (int i = 0; i < sides; ++i) {
    float a = phase + static_cast<float>(i) * 2 * kPi / static_cast<float>(sides);
    r.push_back({std::cos(a) * radius, std::sin(a) * radius});
  }
  return r;
}

// The origin is at the centre of the floor, so a house stands on the height it is placed at. For w
// = 1 and h = 0.75 the walls end at x = 0.5 and the ridge is at 0.75 + 0.45 = 1.2.
MeshPtr HouseMesh(float w, float d, float h) {
  FlatMesh m(2);  // 0 walls, 1 roof
  float x = w / 2, z = d / 2, ridge = h + w * 0.45f, o = 0.08f;
  // The top is left open (-1) because the gables and the roof cover it.
  Prism(m, {{x, -z}, {x, z}, {-x, z}, {-x, -z}}, 0, h, 1, 0, -1);
  // Gable ends and the two roof slopes, overhanging a little.
  m.Tri(0, {-x, h, -z}, {0, ridge, -z}, {x, h, -z});
  // The corners run the other way round from the first gable, so that this one faces +z and not
  // -z.
  m.Tri(0, {x, h, z}, {0, ridge, z}, {-x, h, z});
  // The roof rises 0.45 w over a run of w / 2, a slope of 0.9 for any width. Lowering the eave by
  // 0.9 times the overhang keeps it in the plane through the wall's top edge; change the 0.45 and
  // this factor must change with it.
  Vector3 e(x + o, h - o * 0.9f, 0), r(0, ridge, 0);
  m.Quad(1, {e.x, e.y, -z - o}, {r.x, r.y, -z - o}, {r.x, r.y, z + o}, {e.x, e.y, z + o});
  m.Quad(1, {-e.x, e.y, z + o}, {r.x, r.y, z + o}, {r.x, r.y, -z - o}, {-e.x, e.y, -z - o});
  // Undersides of the eaves so the roof is closed.
  m.Quad(1, {e.x, e.y, z + o}, {x, h, z + o}, {x, h, -z - o}, {e.x, e.y, -z - o});
  m.Quad(1, {-e.x, e.y, -z - o}, {-x, h, -z - o}, {-x, h, z + o}, {-e.x, e.y, z + o});
  return m.Build("house");
}

MeshPtr TowerMesh() {
  FlatMesh m(2);
  Prism(m, Circle(8, 0.55f), 0, 2.1f, 0.9f, 0, 0);
  FlatMesh* mm = &m;
  std::vector<Vector2> ring = Circle(8, 0.72f);
  size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    // The roof's ring (0.72) is wider than the top of the body (0.495), so the roof overhangs. The
    // first triangle of each step is the cone's side, the second closes it from below.
    Vector3 a(ring[i].x, 2.1f, ring[i].y), b(ring[(i + 1) % n].x, 2.1f, ring[(i + 1) % n].y);
    mm->Tri(1, a, {0, 3.2f, 0}, b);
    mm->Tri(1, b, {0, 2.1f, 0}, a);
  }
  return m.Build("tower");
}

MeshPtr PineMesh() {
  FlatMesh m(2);  // 0 trunk, 1 needles
  Prism(m, Circle(5, 0.11f), 0, 0.5f, 1, 0, 0);
  float y = 0.35f, r = 0.55f;
  // Each tier begins below the tip of the one before, so no gap shows: the first spans 0.35 to
  // 1.1, the second 0.73 to 1.48, the third 1.11 to 1.86. The trunk's end at 0.5 is hidden in the
  // first. The growing phase keeps the corners from lining up.
  for (int tier = 0; tier < 3; ++tier) {
    std::vector<Vector2> ring = Circle(7, r, static_cast<float>(tier) * 0.4f);
    size_t n = ring.size();
    float top = y + 0.75f;
    for (size_t i = 0; i < n; ++i) {
      Vector3 a(ring[i].x, y, ring[i].y), b(ring[(i + 1) % n].x, y, ring[(i + 1) % n].y);
      m.Tri(1, a, {0, top, 0}, b);
      m.Tri(1, b, {0, y, 0}, a);
    }
    y += 0.38f;
    r *= 0.75f;
  }
  return m.Build("pine");
}

/// An icosahedron, its vertices pushed about by `jitter` (rocks and round tree crowns).
MeshPtr BlobMesh(const std::string& name, Vector3 scale, float jitter, int seed, bool trunk) {
  FlatMesh m(trunk ? 2 : 1);
  int crown = trunk ? 1 : 0;
  if (trunk) Prism(m, Circle(5, 0.1f), 0, 0.6f, 0.8f, 0, 0);
  const float t = (1 + std::sqrt(5.0f)) / 2;
  std::vector<Vector3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                            {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  // A fixed seed gives the same shape in every run, whatever was drawn before. It also restarts
  // the shared generator, so code that draws numbers after this call must seed again for a
  // sequence of its own.
  Random::InitState(seed);
  for (Vector3& p : v) {
    // Each corner is first brought to length 1, so the jitter is a share of the radius: 0.25 gives
    // 0.75 to 1.25 before `scale` stretches the axes.
    p = Normalized(p) * (1 + Random::Range(-jitter, jitter));
    p *= scale;
    // With a trunk the centre rises to 1.35 times scale.y, for the tree 0.675, so the crown
    // encloses the trunk's top at 0.6. Without one it is at 0.45 times scale.y, which leaves the
    // underside of a rock below the ground.
    p.y += scale.y * (trunk ? 1.35f : 0.45f);
  }
  const int f[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                        {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  for (const auto& tri : f) m.Tri(crown, v[static_cast<size_t>(tri[0])], v[static_cast<size_t>(tri[1])], v[static_cast<size_t>(tri[2])]);
  return m.Build(name);
}

/// The island: a grassy plate with a sand rim sloping into the sea.
MeshPtr IslandMesh() {
  FlatMesh m(2);  // 0 grass, 1 sand
  const int n = 22;
  std::vector<Vector2> ring;
  Random::InitState(7);
  for (int i = 0; i < n; ++i) {
    float a = static_cast<float>(i) * 2 * kPi / n;
    // Whole multiples of the angle make the outline meet itself after a full turn. The radius
    // stays within 8.6 and 14.4 before the island is stretched along x and narrowed along z.
    float r = 11.5f + 1.6f * std::sin(a * 2 + 0.5f) + 0.9f * std::sin(a * 3 + 1.7f) + Random::Range(-0.4f, 0.4f);
    ring.push_back({std::cos(a) * r * 1.1f, std::sin(a) * r * 0.9f});
  }
  auto p = [&](int i, float scale, float y) {
    Vector2 q = ring[static_cast<size_t>((i + n) % n)] * scale;
    return Vector3(q.x, y, q.y);
  };
  for (int i = 0; i < n; ++i) {
    m.Tri(0, {0, 0.6f, 0}, p(i + 1, 1, 0.6f), p(i, 1, 0.6f));
    // Two sand bands go down from the grass edge at 0.6, to 0.25 and then to -1.0. The second
    // crosses the sea level of 0 a fifth of the way down, so the shore lies at about 1.12 times
    // the grass outline.
    m.Quad(1, p(i, 1, 0.6f), p(i + 1, 1, 0.6f), p(i + 1, 1.1f, 0.25f), p(i, 1.1f, 0.25f));
    m.Quad(1, p(i, 1.1f, 0.25f), p(i + 1, 1.1f, 0.25f), p(i + 1, 1.2f, -1.0f), p(i, 1.2f, -1.0f));
  }
  return m.Build("island");
}

MeshPtr SeaMesh() {
  FlatMesh m(1);
  // The edge is at least 382 units from the demo camera, beyond its far plane of 300, so it is
  // never seen.
  float s = 400;
  m.Quad(0, {-s, 0, -s}, {-s, 0, s}, {s, 0, s}, {s, 0, -s});
  return m.Build("sea");
}

MaterialPtr Mat(const std::string& name, Color c) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->color = c;
  return m;
}

// `mats` holds one material per submesh in the mesh's own order, such as walls and then roof. The
// mesh and materials are shared between objects, so changing one changes every object that uses
// it.
GameObject* Place(const std::string& name, const MeshPtr& mesh, std::vector<MaterialPtr> mats, Vector3 pos,
                  float yaw = 0, float scale = 1) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->transform()->SetRotation(Euler(0, yaw, 0));
  go->transform()->SetLocalScale(Vector3(scale));
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  go->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(mats));
  return go;
}

bool BuildDemo(const AppOptions&) {
  const Color sky{0.80f, 0.88f, 0.93f, 1};
  // Fog and camera background both use `sky`. Give them different colours and the distant sea
  // stands out against the background.
  RenderSettings::fog = true;
  RenderSettings::fogColor = sky;
  RenderSettings::fogStartDistance = 30;
  RenderSettings::fogEndDistance = 95;
  RenderSettings::ambientMode = AmbientMode::Trilight;
  RenderSettings::ambientLight = {0.62f, 0.68f, 0.80f, 1};
  RenderSettings::ambientEquatorColor = {0.56f, 0.57f, 0.60f, 1};
  RenderSettings::ambientGroundColor = {0.45f, 0.43f, 0.40f, 1};

  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition({0, 11, -17.5f});
  camGo->transform()->SetRotation(Euler(30, 0, 0));
  Camera* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 50;
  cam->backgroundColor = sky;
  cam->farClipPlane = 300;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Euler(47, -68, 0));
  Light* light = sun->AddComponent<Light>();
  light->color = {1, 0.93f, 0.82f, 1};
  light->intensity = 1.2f;
  light->shadows = LightShadows::Soft;

  auto sea = Mat("Sea", {0.56f, 0.78f, 0.82f, 1});
  sea->SetFloat("_Cull", 0);
  auto grass = Mat("Grass", {0.63f, 0.80f, 0.52f, 1});
  auto sand = Mat("Sand", {0.94f, 0.86f, 0.68f, 1});
  auto wall = Mat("Wall", {0.97f, 0.93f, 0.85f, 1});
  auto roof = Mat("Roof", {0.88f, 0.50f, 0.42f, 1});
  auto roofBlue = Mat("Tower roof", {0.50f, 0.62f, 0.84f, 1});
  auto bark = Mat("Bark", {0.62f, 0.47f, 0.38f, 1});
  auto leaves = Mat("Leaves", {0.48f, 0.72f, 0.42f, 1});
  auto needles = Mat("Needles", {0.36f, 0.60f, 0.46f, 1});
  auto stone = Mat("Stone", {0.74f, 0.75f, 0.78f, 1});

  Place("Sea", SeaMesh(), {sea}, {0, 0, 0})->GetComponent<MeshRenderer>()->castShadows = false;
  Place("Island", IslandMesh(), {grass, sand}, {0, 0, 0});

  MeshPtr house = HouseMesh(1, 1.2f, 0.75f), wide = HouseMesh(1.4f, 1.1f, 0.8f);
  struct Spot {
    Vector3 p;
    float yaw;
    bool wide;
  };
  Spot houses[] = {{{-3.0f, 0.6f, -2.5f}, 15, false}, {{-1.2f, 0.6f, -4.2f}, -10, false},
                   {{1.4f, 0.6f, -3.0f}, 30, true},   {{-4.8f, 0.6f, 0.4f}, 80, false},
                   {{3.6f, 0.6f, 0.2f}, -25, false},  {{0.4f, 0.6f, 1.6f}, 5, true}};
  // Only the first spot gets the name "Demo House", so reordering the list moves that name to
  // another house.
  int i = 0;
  for (const Spot& s : houses)
    Place(i++ == 0 ? "Demo House" : "House", s.wide ? wide : house, {wall, roof}, s.p, s.yaw);
  Place("Tower", TowerMesh(), {wall, roofBlue}, {5.5f, 0.6f, 3.6f});

  MeshPtr pine = PineMesh(), tree = BlobMesh("tree", {0.55f, 0.5f, 0.55f}, 0.12f, 3, true);
  MeshPtr rock = BlobMesh("rock", {0.6f, 0.4f, 0.5f}, 0.25f, 11, false);
  MeshPtr bigRock = BlobMesh("big rock", {1.1f, 0.8f, 0.9f}, 0.2f, 5, false);
  Vector3 pines[] = {{-7.5f, 0.6f, 3.5f}, {-6.2f, 0.6f, 4.8f}, {-8.4f, 0.6f, 1.2f}, {-5.0f, 0.6f, 6.0f},
                     {-3.2f, 0.6f, 5.5f}, {6.5f, 0.6f, -3.5f}, {7.8f, 0.6f, -1.8f}};
  // Seeded after the blob meshes are built, since those restart the generator. Pines, trees and
  // rocks draw from this one sequence in turn, so an added pine changes the turn and size of
  // everything after it.
  Random::InitState(21);
  for (const Vector3& p : pines) Place("Pine", pine, {bark, needles}, p, Random::Range(0.0f, 360.0f), Random::Range(0.9f, 1.3f));
  Vector3 trees[] = {{2.5f, 0.6f, 4.5f}, {-1.8f, 0.6f, 4.0f}, {4.5f, 0.6f, -5.0f}, {-6.0f, 0.6f, -3.8f},
                     {8.5f, 0.6f, 1.5f}};
  for (const Vector3& p : trees) Place("Tree", tree, {bark, leaves}, p, Random::Range(0.0f, 360.0f), Random::Range(0.9f, 1.2f));
  Vector3 rocks[] = {{7.0f, 0.6f, 5.8f}, {-9.0f, 0.45f, -2.0f}, {2.0f, 0.6f, -6.8f}, {-3.5f, 0.6f, 8.0f}};
  for (const Vector3& p : rocks) Place("Rock", rock, {stone}, p, Random::Range(0.0f, 360.0f), Random::Range(0.8f, 1.3f));
  // The big rocks are placed below the grass height of 0.6, so they sit deeper than objects
  // standing on it.
  Place("Rock", bigRock, {stone}, {9.5f, 0.4f, 4.5f}, 30);
  Place("Rock", bigRock, {stone}, {-10.5f, 0.2f, 6.0f}, 120, 0.8f);
  return true;
}

// The initialiser registers the scene during static initialisation; the comma expression only
// supplies a value to store. BuildDemo itself runs when the scene is asked for.
const bool g_registered = (RegisterNamedScene("demo", BuildDemo), true);

}  // namespace
}  // namespace pel
