// Collision query cost on a 2,000-object scene with a 20,000-triangle terrain, against a reference
// physics library's collision world on the same scene and queries when it is installed (both
// answers are checked to agree), and on 3,000 still mesh colliders against 3,000 boxes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/detail/narrow_phase.h"
#include "platform/physics/detail/triangle_bvh.h"
#include "platform/physics/physics.h"

#ifdef PELVORIN_HAVE_BULLET
#include <BulletCollision/CollisionDispatch/SphereTriangleDetector.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletCollisionCommon.h>
#endif

namespace {

using pel::Vector3;

constexpr int kQueries = 100000;
constexpr int kObjects = 2000;
constexpr int kCells = 100;  // 100 x 100 quads = 20,000 triangles
constexpr float kCell = 1.0f;
constexpr float kRayLength = 30;

float Height(float x, float z) { return 3 * std::sin(x * 0.13f) * std::cos(z * 0.11f) + std::sin(x * 0.7f + z * 0.5f); }

struct Item {
  bool box;
  Vector3 pos;
  pel::Quaternion rot;
  Vector3 size;  // box size, or (radius, -, -)
};
struct RayCase {
  Vector3 origin, dir;
  float length;  // infinity for the downward probes
};
struct SphereCase {
  Vector3 center;
  float radius;
};

struct Scene {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;
  std::vector<Item> items;
  std::vector<RayCase> rays;
  std::vector<SphereCase> spheres;
};

const Scene& TheScene() {
  static Scene s = [] {
    Scene s;
    float half = kCells * kCell * 0.5f;
    for (int z = 0; z <= kCells; ++z)
      for (int x = 0; x <= kCells; ++x) {
        float px = x * kCell - half, pz = z * kCell - half;
        s.vertices.emplace_back(px, Height(px, pz), pz);
      }
    auto at = [](int x, int z) { return static_cast<uint32_t>(z * (kCells + 1) + x); };
    for (int z = 0; z < kCells; ++z)
      for (int x = 0; x < kCells; ++x)
        s.indices.insert(s.indices.end(),
                         {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    std::mt19937 rng(7);
    auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < kObjects; ++i) {
      Item it;
      it.box = i % 2 == 0;
      float x = u(-half, half), z = u(-half, half);
      it.pos = {x, Height(x, z) + u(0, 1.5f), z};
      it.rot = pel::Euler(u(-15, 15), u(0, 360), u(-15, 15));
      it.size = it.box ? Vector3(u(0.3f, 2), u(0.3f, 3), u(0.3f, 2)) : Vector3(u(0.2f, 1.2f), 0, 0);
      s.items.push_back(it);
    }
    for (int i = 0; i < kQueries; ++i) {
      float x = u(-half, half), z = u(-half, half);
      if (i % 10 < 7) {
        s.rays.push_back({{x, 50, z}, {0, -1, 0}, pel::Physics::kInfinity});
      } else {
        Vector3 d{u(-1, 1), u(-0.6f, 0.2f), u(-1, 1)};
        s.rays.push_back({{x, Height(x, z) + u(0.5f, 4), z}, glm::normalize(d), kRayLength});
      }
      s.spheres.push_back({{x, Height(x, z) + u(-0.5f, 1.5f), z}, u(0.3f, 2)});
    }
    return s;
  }();
  return s;
}

// The engine holds one scene at a time; the benchmarks' scenes take turns.
int& SceneInWorld() {
  static int id = -1;
  return id;
}

// Our scene of the terrain and its objects in the engine world.
struct Ours {
  pel::MeshCollider* terrain = nullptr;
  std::vector<pel::Collider*> colliders;  // by item index
  std::map<const pel::Collider*, int> index;
  Ours() {
    const Scene& s = TheScene();
    pel::Engine::Reset();
    auto mesh = std::make_shared<pel::Mesh>();
    mesh->SetIndexFormat(pel::IndexFormat::UInt32);
    mesh->SetVertices(s.vertices);
    mesh->SetTriangles(s.indices, 0);
    terrain = pel::GameObject::Create("terrain")->AddComponent<pel::MeshCollider>();
    terrain->SetMesh(mesh);
    index[terrain] = -1;
    for (size_t i = 0; i < s.items.size(); ++i) {
      const Item& it = s.items[i];
      auto* g = pel::GameObject::Create(it.box ? "box" : "sphere");
      g->transform()->SetPositionAndRotation(it.pos, it.rot);
      pel::Collider* c;
      if (it.box) {
        auto* b = g->AddComponent<pel::BoxCollider>();
        b->SetSize(it.size);
        c = b;
      } else {
        auto* sp = g->AddComponent<pel::SphereCollider>();
        sp->SetRadius(it.size.x);
        c = sp;
      }
      index[c] = static_cast<int>(i);
      colliders.push_back(c);
    }
  }
  int Ray(const RayCase& r) const {
    pel::RaycastHit hit;
    if (!pel::Physics::Raycast(r.origin, r.dir, hit, r.length, pel::Physics::kAllLayers)) return -2;
    return index.at(hit.collider.get());
  }
  // Every collider touching the sphere, as the game asks: each collider's test stops at its first contact.
  int Overlap(const SphereCase& q, std::vector<pel::Ref<pel::Collider>>& out) const {
    return pel::Physics::OverlapSphere(q.center, q.radius, out, pel::Physics::kAllLayers);
  }
  // The same colliders plus every terrain triangle touching the sphere (what a contact query
  // that gathers all contacts reports); returns the number of contacts.
  int OverlapEveryContact(const SphereCase& q, std::vector<pel::Ref<pel::Collider>>& out) const {
    int n = pel::Physics::OverlapSphere(q.center, q.radius, out, pel::Physics::kAllLayers);
    auto bvh = pel::detail::TriangleBvh::ForMesh(*terrain->mesh());  // the terrain sits at the origin
    int contacts = 0;
    bvh->Query(pel::detail::Aabb{q.center - q.radius, q.center + q.radius}, [&](int i) {
      const auto& t = bvh->triangles()[static_cast<size_t>(i)];
      contacts += pel::detail::SphereTriangle(q.center, q.radius, t.a, t.b, t.c);
      return false;
    });
    return n - (contacts > 0) + contacts;
  }
};

Ours& TheOurs() {
  static std::unique_ptr<Ours> o;
  if (SceneInWorld() != 0 || !o) {
    o.reset();
    o = std::make_unique<Ours>();
    SceneInWorld() = 0;
  }
  return *o;
}

#ifdef PELVORIN_HAVE_BULLET
btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }

struct Reference {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<int> terrainIndices;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  btSphereShape probeShape{1};
  btCollisionObject probe;

  btCollisionObject* Add(btCollisionShape* shape, const btTransform& t, int id) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(t);
    o->setUserIndex(id);
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
    return objects.back().get();
  }

  Reference() {
    const Scene& s = TheScene();
    terrainIndices.assign(s.indices.begin(), s.indices.end());
    triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(s.indices.size() / 3), terrainIndices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(s.vertices.size()), const_cast<float*>(&s.vertices[0].x), static_cast<int>(sizeof(Vector3)));
    shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true));
    btTransform identity;
    identity.setIdentity();
    Add(shapes.back().get(), identity, -1);
    for (size_t i = 0; i < s.items.size(); ++i) {
      const Item& it = s.items[i];
      if (it.box)
        shapes.push_back(std::make_unique<btBoxShape>(Bt(it.size * 0.5f)));
      else
        shapes.push_back(std::make_unique<btSphereShape>(it.size.x));
      btTransform t(btQuaternion(it.rot.x, it.rot.y, it.rot.z, it.rot.w), Bt(it.pos));
      Add(shapes.back().get(), t, static_cast<int>(i));
    }
    world.updateAabbs();
    probe.setCollisionShape(&probeShape);
  }

  int Ray(const RayCase& r) {
    // The library needs an end point: the downward probes get one past the whole scene.
    float length = std::isfinite(r.length) ? r.length : 1000;
    btVector3 from = Bt(r.origin), to = Bt(r.origin + r.dir * length);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    world.rayTest(from, to, cb);
    return cb.hasHit() ? cb.m_collisionObject->getUserIndex() : -2;
  }

  // Every contact of the probe; each collider listed once.
  struct Collect : btCollisionWorld::ContactResultCallback {
    std::vector<int>* out;
    int contacts = 0;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      if (cp.getDistance() > 0) return 0;
      const btCollisionObject* other = a->getCollisionObject()->getUserIndex() == -3 ? b->getCollisionObject()
                                                                                       : a->getCollisionObject();
      int id = other->getUserIndex();
      ++contacts;
      if (std::find(out->begin(), out->end(), id) == out->end()) out->push_back(id);
      return 0;
    }
  };

  // The terrain's pair left out: the first-contact form tests its triangles itself.
  struct CollectButTerrain : Collect {
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex() != -1 &&
             Collect::needsCollision(proxy);
    }
  };

  // Terrain triangles in the sphere's box until the first one the sphere touches.
  struct FirstTriangle : btTriangleCallback {
    btSphereShape* sphere;
    btVector3 center;
    bool found = false;
    void processTriangle(btVector3* t, int, int) override {
      if (found) return;
      btTriangleShape tri(t[0], t[1], t[2]);
      SphereTriangleDetector detector(sphere, &tri, 0);
      btVector3 point, normal;
      btScalar depth = 0, toi = 0;
      if (detector.collide(center, point, normal, depth, toi, 0)) found = true;
    }
  };

  void PlaceProbe(const SphereCase& q) {
    probeShape.setUnscaledRadius(q.radius);
    btTransform t;
    t.setIdentity();
    t.setOrigin(Bt(q.center));
    probe.setWorldTransform(t);
    probe.setUserIndex(-3);
  }

  // The library's contact query: every contact of every pair; returns the number of contacts.
  int OverlapEveryContact(const SphereCase& q, std::vector<int>& out) {
    out.clear();
    PlaceProbe(q);
    Collect cb;
    cb.out = &out;
    world.contactTest(&probe, cb);
    return cb.contacts;
  }

  // As ours: a convex pair has one contact, and the terrain's triangles stop at the first touch.
  int Overlap(const SphereCase& q, std::vector<int>& out) {
    out.clear();
    PlaceProbe(q);
    CollectButTerrain cb;
    cb.out = &out;
    world.contactTest(&probe, cb);
    FirstTriangle first;
    first.sphere = &probeShape;
    first.center = Bt(q.center);
    auto* mesh = static_cast<btBvhTriangleMeshShape*>(shapes.front().get());
    mesh->processAllTriangles(&first, Bt(q.center - q.radius), Bt(q.center + q.radius));
    if (first.found) out.push_back(-1);
    return static_cast<int>(out.size());
  }
};

Reference& TheReference() {
  static Reference r;
  return r;
}
#endif

// One batch per iteration: every ray, or every sphere, of the scene against one world.
template <class World>
void Raycasts(benchmark::State& state, World& world) {
  long hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const RayCase& r : TheScene().rays) hits += world.Ray(r) != -2;
  }
  state.counters["hits"] = static_cast<double>(hits);
}

// `every`: gather every contact (each terrain triangle) instead of stopping at each collider's first.
template <class World, class Out>
void SphereOverlaps(benchmark::State& state, World& world, bool every) {
  Out out;
  long found = 0;
  for (auto _ : state) {
    found = 0;
    for (const SphereCase& q : TheScene().spheres)
      found += every ? world.OverlapEveryContact(q, out) : world.Overlap(q, out);
  }
  state.counters[every ? "contacts" : "found"] = static_cast<double>(found);
}

void BM_Raycasts_Ours(benchmark::State& state) { Raycasts(state, TheOurs()); }
BENCHMARK(BM_Raycasts_Ours)->Unit(benchmark::kMillisecond);
void BM_SphereOverlaps_Ours(benchmark::State& state) {
  SphereOverlaps<Ours, std::vector<pel::Ref<pel::Collider>>>(state, TheOurs(), false);
}
BENCHMARK(BM_SphereOverlaps_Ours)->Unit(benchmark::kMillisecond);
void BM_SphereContacts_Ours(benchmark::State& state) {
  SphereOverlaps<Ours, std::vector<pel::Ref<pel::Collider>>>(state, TheOurs(), true);
}
BENCHMARK(BM_SphereContacts_Ours)->Unit(benchmark::kMillisecond);

#ifdef PELVORIN_HAVE_BULLET
void BM_Raycasts_Reference(benchmark::State& state) { Raycasts(state, TheReference()); }
BENCHMARK(BM_Raycasts_Reference)->Unit(benchmark::kMillisecond);
void BM_SphereOverlaps_Reference(benchmark::State& state) {
  SphereOverlaps<Reference, std::vector<int>>(state, TheReference(), false);
}
BENCHMARK(BM_SphereOverlaps_Reference)->Unit(benchmark::kMillisecond);
void BM_SphereContacts_Reference(benchmark::State& state) {
  SphereOverlaps<Reference, std::vector<int>>(state, TheReference(), true);
}
BENCHMARK(BM_SphereContacts_Reference)->Unit(benchmark::kMillisecond);

// The closest hit of a ray by brute force in double precision: item index, -1 terrain, -2 none.
// Same rules as the game's queries: solids are not hit from inside, triangles from both sides.
struct ExactHit {
  int id = -2;
  double t = std::numeric_limits<double>::infinity();
};
ExactHit ExactRay(const Scene& s, const RayCase& r) {
  using D = glm::dvec3;
  ExactHit best;
  double limit = std::isfinite(r.length) ? r.length : std::numeric_limits<double>::infinity();
  D o(r.origin), d(r.dir);
  auto take = [&](int id, double t) {
    if (t >= 0 && t <= limit && t < best.t) best = {id, t};
  };
  for (size_t i = 0; i < s.items.size(); ++i) {
    const Item& it = s.items[i];
    D c(it.pos);
    if (it.box) {
      glm::dmat3 rot = glm::dmat3(glm::mat3_cast(it.rot));
      D lo = glm::transpose(rot) * (o - c), ld = glm::transpose(rot) * d;
      double t0 = -std::numeric_limits<double>::infinity(), t1 = std::numeric_limits<double>::infinity();
      for (int k = 0; k < 3; ++k) {
        double h = it.size[k] * 0.5;
        if (ld[k] == 0) {
          if (std::fabs(lo[k]) > h) t0 = std::numeric_limits<double>::infinity();
          continue;
        }
        double a = (-h - lo[k]) / ld[k], b = (h - lo[k]) / ld[k];
        t0 = std::max(t0, std::min(a, b));
        t1 = std::min(t1, std::max(a, b));
      }
      if (t0 <= t1 && t0 > 0) take(int(i), t0);
    } else {
      double rad = it.size.x;
      D m = o - c;
      double b = glm::dot(m, d), cc = glm::dot(m, m) - rad * rad, disc = b * b - cc;
      if (cc > 0 && disc >= 0) take(int(i), -b - std::sqrt(disc));
    }
  }
  for (size_t k = 0; k + 2 < s.indices.size(); k += 3) {
    D a(s.vertices[s.indices[k]]), b(s.vertices[s.indices[k + 1]]), c(s.vertices[s.indices[k + 2]]);
    D e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
    double det = glm::dot(e1, p);
    if (std::fabs(det) < 1e-14) continue;
    D tv = o - a;
    double u = glm::dot(tv, p) / det;
    if (u < 0 || u > 1) continue;
    D q = glm::cross(tv, e1);
    double v = glm::dot(d, q) / det;
    if (v < 0 || u + v > 1) continue;
    take(-1, glm::dot(e2, q) / det);
  }
  return best;
}

// Answers may differ only where a shape is within this of the query: the reference rounds box
// edges and pads triangles by its collision margins.
constexpr float kTouching = 0.05f;

// Whether the two answer the same: the closest object of each ray (or a tie within kTouching), the
// set of each overlap (any difference a collider the sphere is within kTouching of). Prints the
// figures; false when an answer differs beyond the tolerance.
bool CheckAgreement() {
  const Scene& s = TheScene();
  Ours& ours = TheOurs();
  Reference& ref = TheReference();
  auto collider = [&](int id) -> pel::Collider* { return id < 0 ? ours.terrain : ours.colliders[size_t(id)]; };
  int sameRay = 0, tiedRay = 0, approximateRay = 0, sameOverlap = 0, touching = 0, bad = 0;
  std::vector<pel::Ref<pel::Collider>> a, aEvery;
  std::vector<int> b, bEvery, mine, diff;
  for (int i = 0; i < kQueries; ++i) {
    const RayCase& r = s.rays[size_t(i)];
    pel::RaycastHit hit;
    bool ourHit = pel::Physics::Raycast(r.origin, r.dir, hit, r.length, pel::Physics::kAllLayers);
    int ourId = ourHit ? ours.index.at(hit.collider.get()) : -2;
    float length = std::isfinite(r.length) ? r.length : 1000;
    btVector3 from = Bt(r.origin), to = Bt(r.origin + r.dir * length);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    ref.world.rayTest(from, to, cb);
    int refId = cb.hasHit() ? cb.m_collisionObject->getUserIndex() : -2;
    float ourDist = ourHit ? hit.distance : pel::Physics::kInfinity;
    float refDist = cb.hasHit() ? cb.m_closestHitFraction * length : pel::Physics::kInfinity;
    if (ourId == refId) {
      ++sameRay;
    } else if ((ourHit && cb.hasHit() && std::fabs(ourDist - refDist) <= kTouching) ||  // a tie
               (ourHit && ourDist <= kTouching)) {  // starts touching: the reference skips a shape that close
      ++tiedRay;
    } else {
      // The reference's convex cast is approximate on glancing rays (it reports boxes the ray
      // passes up to decimetres from, and misses some it clips); where it differs, ours must
      // give the exact answer.
      ExactHit exact = ExactRay(s, r);
      bool oursExact = exact.id == ourId && (ourId == -2 || std::fabs(exact.t - ourDist) <= 1e-3);
      if (oursExact) {
        ++approximateRay;
      } else if (bad++ < 10) {
        std::printf("ray %d: ours %d at %.4f, reference %d at %.4f, exact %d at %.4f\n", i, ourId, ourDist, refId,
                    refDist, exact.id, exact.t);
      }
    }

    const SphereCase& q = s.spheres[size_t(i)];
    ours.Overlap(q, a);
    ref.Overlap(q, b);
    // Both ways of asking (first contact, every contact) give each side the same set.
    ours.OverlapEveryContact(q, aEvery);
    ref.OverlapEveryContact(q, bEvery);
    std::sort(b.begin(), b.end());
    std::sort(bEvery.begin(), bEvery.end());
    if (a != aEvery || b != bEvery) {
      if (bad++ < 10) std::printf("sphere %d: first-contact and every-contact sets differ on one side\n", i);
    }
    mine.clear();
    for (auto& c : a) mine.push_back(ours.index.at(c.get()));
    std::sort(mine.begin(), mine.end());
    if (mine == b) {
      ++sameOverlap;
      continue;
    }
    diff.clear();
    std::set_symmetric_difference(mine.begin(), mine.end(), b.begin(), b.end(), std::back_inserter(diff));
    bool near = std::all_of(diff.begin(), diff.end(), [&](int id) {
      pel::Collider* c = collider(id);
      return c->OverlapsSphereShape(q.center, q.radius + kTouching, false) &&
             !c->OverlapsSphereShape(q.center, std::max(q.radius - kTouching, 0.0f), false);
    });
    if (near) {
      ++touching;
    } else if (bad++ < 10) {
      std::printf("sphere %d at (%.3f %.3f %.3f) r %.3f: %zu colliders differ beyond touching\n", i, q.center.x,
                  q.center.y, q.center.z, q.radius, diff.size());
    }
  }
  std::printf("agreement: closest ray hit %.2f%% (+%d ties or starts within %.2f m, +%d where the reference's "
              "approximate cast errs and ours is exact), overlap sets %.2f%% (+%d within %.2f m of touching), %d "
              "beyond the tolerance\n",
              100.0 * sameRay / kQueries, tiedRay, kTouching, approximateRay, 100.0 * sameOverlap / kQueries, touching,
              kTouching, bad);
  return bad == 0;
}
#endif

// 3,000 still colliders on flat ground: rocks (one shared low-poly mesh) or boxes of the rocks'
// size at the same places, asked the same rays and spheres. `moving` moves one box or rock
// before every query, so the sync has work.
constexpr int kAssets = 3000;
constexpr int kAssetQueries = 20000;
constexpr float kField = 160;

pel::MeshPtr RockMesh() {
  // An icosahedron split once (80 faces), its corners pushed in and out a little.
  const float t = (1 + std::sqrt(5.0f)) / 2;
  std::vector<Vector3> v{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                         {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  std::vector<uint32_t> f{0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4, 11, 10, 2, 10, 7, 6,
                          7, 1, 8, 3, 9, 4, 3, 4, 2, 3, 2, 6, 3, 6, 8, 3, 8, 9, 4, 9, 5, 2, 4, 11, 6, 2, 10, 8, 6, 7,
                          9, 8, 1};
  std::vector<uint32_t> split;
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
  auto middle = [&](uint32_t a, uint32_t b) {
    auto key = std::minmax(a, b);
    auto it = mid.find(key);
    if (it != mid.end()) return it->second;
    v.push_back((v[a] + v[b]) * 0.5f);
    return mid[key] = static_cast<uint32_t>(v.size() - 1);
  };
  for (size_t i = 0; i < f.size(); i += 3) {
    uint32_t a = f[i], b = f[i + 1], c = f[i + 2], ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
    split.insert(split.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
  }
  for (size_t i = 0; i < v.size(); ++i) v[i] = glm::normalize(v[i]) * (0.85f + 0.3f * float((i * 37) % 11) / 10);
  auto mesh = std::make_shared<pel::Mesh>();
  mesh->SetVertices(std::move(v));
  mesh->SetTriangles(std::move(split), 0);
  return mesh;
}

struct AssetField {
  std::vector<pel::Transform*> movers;
  std::vector<RayCase> rays;
  std::vector<SphereCase> spheres;
  explicit AssetField(bool meshes) {
    pel::Engine::Reset();
    pel::MeshPtr rock = RockMesh();
    Vector3 size = rock->bounds().size();
    std::mt19937 rng(11);
    auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < kAssets; ++i) {
      auto* g = pel::GameObject::Create(meshes ? "rock" : "box");
      g->transform()->SetPositionAndRotation({u(0, kField), u(0, 0.5f), u(0, kField)}, pel::Euler(0, u(0, 360), 0));
      g->transform()->SetLocalScale(Vector3(u(0.4f, 1.6f)));
      if (meshes) {
        g->AddComponent<pel::MeshCollider>()->SetMesh(rock);
      } else {
        g->AddComponent<pel::BoxCollider>()->SetSize(size);
      }
      if (i % 100 == 0) movers.push_back(g->transform());
    }
    for (int i = 0; i < kAssetQueries; ++i) {
      float x = u(0, kField), z = u(0, kField);
      if (i % 10 < 7)
        rays.push_back({{x, 20, z}, {0, -1, 0}, pel::Physics::kInfinity});
      else
        rays.push_back({{x, u(0.2f, 1.5f), z}, glm::normalize(Vector3(u(-1, 1), u(-0.3f, 0.1f), u(-1, 1))), 15});
      spheres.push_back({{x, u(0, 1.5f), z}, u(0.3f, 2)});
    }
  }
};

AssetField& TheField(bool meshes) {
  static std::unique_ptr<AssetField> f;
  int id = meshes ? 1 : 2;
  if (SceneInWorld() != id || !f) {
    f.reset();
    f = std::make_unique<AssetField>(meshes);
    SceneInWorld() = id;
  }
  return *f;
}

// One iteration: every ray and every sphere of the field; the time per query is the counter.
void BM_StillColliders(benchmark::State& state) {
  bool meshes = state.range(0) != 0, moving = state.range(1) != 0;
  AssetField& field = TheField(meshes);
  std::vector<pel::Collider*> out;
  long found = 0;
  int step = 0;
  for (auto _ : state) {
    found = 0;
    for (int i = 0; i < kAssetQueries; ++i) {
      if (moving) {
        pel::Transform* t = field.movers[size_t(step++) % field.movers.size()];
        t->SetPosition(t->position() + Vector3(0.01f, 0, 0));
      }
      const RayCase& r = field.rays[size_t(i)];
      pel::RaycastHit hit;
      found += pel::Physics::Raycast(r.origin, r.dir, hit, r.length, pel::Physics::kAllLayers);
      found += pel::Physics::OverlapSphere(field.spheres[size_t(i)].center, field.spheres[size_t(i)].radius, out);
    }
  }
  state.counters["found"] = static_cast<double>(found);
  state.SetLabel(std::string(meshes ? "3000 rock meshes" : "3000 boxes") + (moving ? ", one moved per query" : ""));
}
BENCHMARK(BM_StillColliders)->ArgsProduct({{1, 0}, {0, 1}})->ArgNames({"meshes", "moving"})->Unit(benchmark::kMillisecond);

// Prints the time of each run and keeps one figure per benchmark: the median over repetitions
// when there are several, else the run's own time. CPU time: the queries run on one thread, and
// on a busy machine wall time also counts other programs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  std::map<std::string, bool> median;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      std::string name = r.run_name.str();
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name != "median") continue;
        ms[name] = r.GetAdjustedCPUTime();
        median[name] = true;
      } else if (!median[name]) {
        ms[name] = r.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* kind : {"Raycasts", "SphereOverlaps", "SphereContacts"}) {
    std::string o = std::string("BM_") + kind + "_Ours", r = std::string("BM_") + kind + "_Reference";
    if (reporter.ms.count(o) && reporter.ms.count(r))
      std::printf("%s: %d queries, CPU time ours %.2f ms, reference %.2f ms, reference/ours = %.2fx\n", kind, kQueries,
                  reporter.ms[o], reporter.ms[r], reporter.ms[r] / reporter.ms[o]);
  }
  for (const char* moving : {"0", "1"}) {
    std::string m = std::string("BM_StillColliders/meshes:1/moving:") + moving,
                b = std::string("BM_StillColliders/meshes:0/moving:") + moving;
    if (reporter.ms.count(m) && reporter.ms.count(b))
      std::printf("3000 still %s: rocks %.3f us/query, boxes %.3f us/query, rocks/boxes = %.2fx (target under 2x)\n",
                  *moving == '1' ? "colliders, one moved per query" : "colliders", reporter.ms[m] * 1e3 / (2 * kAssetQueries),
                  reporter.ms[b] * 1e3 / (2 * kAssetQueries), reporter.ms[m] / reporter.ms[b]);
  }
  int status = 0;
#ifdef PELVORIN_HAVE_BULLET
  if (!CheckAgreement()) {
    std::printf("FAILED: ours and the reference answer differently beyond the touching tolerance\n");
    status = 1;
  }
#endif
  benchmark::Shutdown();
  return status;
}
