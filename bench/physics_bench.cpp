// Collision query cost on a 2,000-object scene with a 20,000-triangle terrain, against a reference
// physics library's collision world on the same scene and queries when it is installed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/physics.h"

#ifdef PELVORIN_HAVE_BULLET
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

// Our scene, built once into the engine world.
struct Ours {
  std::vector<pel::Collider*> colliders;
  std::map<const pel::Collider*, int> index;
  Ours() {
    const Scene& s = TheScene();
    pel::Engine::Reset();
    auto mesh = std::make_shared<pel::Mesh>();
    mesh->SetIndexFormat(pel::IndexFormat::UInt32);
    mesh->SetVertices(s.vertices);
    mesh->SetTriangles(s.indices, 0);
    auto* terrain = pel::GameObject::Create("terrain")->AddComponent<pel::MeshCollider>();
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
  int Overlap(const SphereCase& q, std::vector<pel::Ref<pel::Collider>>& out) const {
    return pel::Physics::OverlapSphere(q.center, q.radius, out, pel::Physics::kAllLayers);
  }
};

Ours& TheOurs() {
  static Ours o;
  return o;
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

  struct Collect : btCollisionWorld::ContactResultCallback {
    std::vector<int>* out;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      if (cp.getDistance() > 0) return 0;
      const btCollisionObject* other = a->getCollisionObject()->getUserIndex() == -3 ? b->getCollisionObject()
                                                                                       : a->getCollisionObject();
      int id = other->getUserIndex();
      if (std::find(out->begin(), out->end(), id) == out->end()) out->push_back(id);
      return 0;
    }
  };

  int Overlap(const SphereCase& q, std::vector<int>& out) {
    out.clear();
    probeShape.setUnscaledRadius(q.radius);
    btTransform t;
    t.setIdentity();
    t.setOrigin(Bt(q.center));
    probe.setWorldTransform(t);
    probe.setUserIndex(-3);
    Collect cb;
    cb.out = &out;
    world.contactTest(&probe, cb);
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

template <class World, class Out>
void SphereOverlaps(benchmark::State& state, World& world) {
  Out out;
  long found = 0;
  for (auto _ : state) {
    found = 0;
    for (const SphereCase& q : TheScene().spheres) found += world.Overlap(q, out);
  }
  state.counters["found"] = static_cast<double>(found);
}

void BM_Raycasts_Ours(benchmark::State& state) { Raycasts(state, TheOurs()); }
BENCHMARK(BM_Raycasts_Ours)->Unit(benchmark::kMillisecond);
void BM_SphereOverlaps_Ours(benchmark::State& state) {
  SphereOverlaps<Ours, std::vector<pel::Ref<pel::Collider>>>(state, TheOurs());
}
BENCHMARK(BM_SphereOverlaps_Ours)->Unit(benchmark::kMillisecond);

#ifdef PELVORIN_HAVE_BULLET
void BM_Raycasts_Reference(benchmark::State& state) { Raycasts(state, TheReference()); }
BENCHMARK(BM_Raycasts_Reference)->Unit(benchmark::kMillisecond);
void BM_SphereOverlaps_Reference(benchmark::State& state) {
  SphereOverlaps<Reference, std::vector<int>>(state, TheReference());
}
BENCHMARK(BM_SphereOverlaps_Reference)->Unit(benchmark::kMillisecond);

// How often the two answer the same: the closest object of each ray, the set of each overlap.
void ReportAgreement() {
  const Scene& s = TheScene();
  Ours& ours = TheOurs();
  Reference& ref = TheReference();
  int sameRay = 0, sameOverlap = 0;
  std::vector<pel::Ref<pel::Collider>> a;
  std::vector<int> b, mine;
  for (int i = 0; i < kQueries; ++i) {
    sameRay += ours.Ray(s.rays[static_cast<size_t>(i)]) == ref.Ray(s.rays[static_cast<size_t>(i)]);
    ours.Overlap(s.spheres[static_cast<size_t>(i)], a);
    ref.Overlap(s.spheres[static_cast<size_t>(i)], b);
    mine.clear();
    for (auto& c : a) mine.push_back(ours.index.at(c.get()));
    std::sort(mine.begin(), mine.end());
    std::sort(b.begin(), b.end());
    sameOverlap += mine == b;
  }
  std::printf("agreement: closest ray hit %.2f%%, overlap sets %.2f%% (the reference keeps collision margins)\n",
              100.0 * sameRay / kQueries, 100.0 * sameOverlap / kQueries);
}
#endif

// Prints the time of each run and, at the end, the reference's time over ours per query kind.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* kind : {"Raycasts", "SphereOverlaps"}) {
    std::string o = std::string("BM_") + kind + "_Ours", r = std::string("BM_") + kind + "_Reference";
    if (reporter.ms.count(o) && reporter.ms.count(r))
      std::printf("%s: %d queries, ours %.2f ms, reference %.2f ms, reference/ours = %.2fx\n", kind, kQueries,
                  reporter.ms[o], reporter.ms[r], reporter.ms[r] / reporter.ms[o]);
  }
#ifdef PELVORIN_HAVE_BULLET
  if (reporter.ms.count("BM_Raycasts_Reference") && reporter.ms.count("BM_SphereOverlaps_Reference")) ReportAgreement();
#endif
  benchmark::Shutdown();
  return 0;
}
