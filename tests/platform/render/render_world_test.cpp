// The cached, registered draw-list gather against a fresh look at every renderer: after each kind
// of change, in the same frame, both hold the same draws; culling and the shadow pass.
#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <tuple>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "support/world.h"

namespace pel {
namespace {

/// One draw of a list, in a form two lists can be compared in.
using Draw = std::tuple<const Material*, const Mesh*, int, bool, bool, std::array<float, 16>>;

// Unrolls each group into one tuple per instance, so two lists compare equal whenever they hold
// the same draws, however these are grouped or ordered. Materials and meshes compare by address,
// matrices float by float without tolerance.
std::vector<Draw> Draws(const DrawList& list) {
  std::vector<Draw> out;
  for (const DrawGroup& g : list.groups)
    for (uint32_t i = 0; i < g.instanceCount; ++i) {
      const Matrix4x4& m = list.instances[g.firstInstance + i];
      std::array<float, 16> a;
      std::copy(&m[0][0], &m[0][0] + 16, a.begin());
      out.emplace_back(g.material, g.mesh, g.subMesh, g.transparent, g.receiveShadows, a);
    }
  // The order by address means nothing in itself, but it is the same for two lists built in one
  // run, which is enough for comparing them.
  std::sort(out.begin(), out.end());
  return out;
}

// Makes a square of side `size` at z = 0, centred on the origin. Sub-mesh 0 is the left half and
// sub-mesh 1 the right; they share the middle edge, vertices 2 and 3. With size 2 the corners lie
// at -1 and 1.
MeshPtr TwoPartMesh(float size) {
  auto m = std::make_shared<Mesh>();
  float h = size / 2;
  m->SetVertices({{-h, -h, 0}, {-h, h, 0}, {0, h, 0}, {0, -h, 0}, {h, h, 0}, {h, -h, 0}});
  m->SetSubMeshCount(2);
  m->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  m->SetTriangles({3, 2, 4, 3, 4, 5}, 1);
  return m;
}

class RenderWorldTest : public test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // The change table runs SetUp many times on one fixture object, so what an earlier round left
    // in these lists must go first.
    mats_.clear();
    items_.clear();
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 2, -30});
    cam_ = camGo->AddComponent<Camera>();
    cam_->farClipPlane = 200;
    meshA_ = TwoPartMesh(1);
    meshB_ = TwoPartMesh(2);
    for (int i = 0; i < 3; ++i) mats_.push_back(std::make_shared<Material>());
    glass_ = std::make_shared<Material>("Transparent");
    parent_ = GameObject::Create("Parent");
    parent_->transform()->SetPosition({3, 0, 0});
    // A 6 x 6 grid, some under a parent, with two meshes and mixed materials and flags.
    for (int i = 0; i < 36; ++i) {
      // Items 0, 5, 10 and so on hang under the parent. Item 10 is one of them and item 14 is not,
      // which is why the change table picks these two.
      GameObject* go = GameObject::Create("Item", i % 5 == 0 ? parent_->transform() : nullptr);
      go->transform()->SetPosition({(i % 6) * 7.0f - 18, 0, (i / 6) * 7.0f - 10});
      // Even items, 10 and 14 among them, start with meshB_, so giving them meshA_ is a real
      // change.
      go->AddComponent<MeshFilter>()->SetSharedMesh(i % 2 ? meshA_ : meshB_);
      auto* r = go->AddComponent<MeshRenderer>();
      // Slot 1 is glass for multiples of 7. Item 14 therefore has one opaque and one transparent
      // draw, while item 10 has two opaque ones.
      r->SetSharedMaterials({mats_[i % 3], i % 7 == 0 ? glass_ : mats_[(i + 1) % 3]});
      r->castShadows = i % 4 != 0;
      r->receiveShadows = i % 3 != 0;
      items_.push_back(go);
    }
    Step();
  }

  // Reads the camera anew at each call, so a test that turns the camera has to call this again to
  // get the new frustum.
  DrawList::Options View() const {
    DrawList::Options o;
    o.cull = Frustum::FromMatrix(cam_->projectionMatrix() * cam_->worldToCameraMatrix());
    o.eye = cam_->transform()->position();
    return o;
  }
  // Sets neither a frustum nor an eye point; only the caster filter differs from the default
  // options.
  static DrawList::Options Shadow() {
    DrawList::Options o;
    o.shadowCastersOnly = true;
    return o;
  }
 public:  // the change table reaches these
  /// The cached gather equals a fresh look at every renderer, for the view and the casters.
  void ExpectSameAsFreshLook(const std::string& what) {
    for (const DrawList::Options& o : {View(), Shadow()}) {
      DrawList cached = DrawList::Build(o);
      DrawList fresh = DrawList::Build(FindObjectsOfType<MeshRenderer>(), o);
      EXPECT_EQ(Draws(cached), Draws(fresh)) << what << (o.shadowCastersOnly ? " (shadow pass)" : " (view)");
      // The tuples carry no index counts, so a sub-mesh whose triangles were edited could still
      // compare equal there. The triangle total catches that.
      EXPECT_EQ(cached.triangles, fresh.triangles) << what;
    }
  }
 protected:
  /// Draws of `go`'s renderer in the view's cached list, found by its current matrix.
  int DrawsOf(GameObject* go, const DrawList::Options& o) {
    DrawList list = DrawList::Build(o);
    // The matrix serves as the object's identity, so the count is right only while no other object
    // has an equal matrix. A list that kept an old matrix after a move gives 0 here.
    const Matrix4x4& m = go->transform()->localToWorldMatrix();
    int n = 0;
    for (const DrawGroup& g : list.groups)
      for (uint32_t i = 0; i < g.instanceCount; ++i) n += list.instances[g.firstInstance + i] == m ? 1 : 0;
    return n;
  }

 public:  // the change table reaches these
  Camera* cam_ = nullptr;
  MeshPtr meshA_, meshB_;
  std::vector<MaterialPtr> mats_;
  MaterialPtr glass_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> items_;
};

TEST_F(RenderWorldTest, EveryKindOfChangeIsDrawnInTheSameFrameAsAFreshLookDrawsIt) {
  struct Case {
    const char* what;
    // The fixture comes in as an argument, so the table's functions need no capture and act on
    // whatever the latest SetUp built.
    std::function<void(RenderWorldTest&, GameObject*)> change;
    int drawsAfter;  ///< of the changed object in the view (-1: not checked)
  };
  // An untouched item gives 2 draws, one for each sub-mesh and its material. That is why a single
  // material, or a single filled sub-mesh, leaves 1.
  const Case cases[] = {
      {"disabled", [](auto&, GameObject* go) { go->GetComponent<MeshRenderer>()->SetEnabled(false); }, 0},
      {"disabled and enabled again",
       [](auto&, GameObject* go) {
         // The end state equals the start, so the renderer must be drawn exactly as before:
         // neither lost by the first call nor gathered twice after the second.
         go->GetComponent<MeshRenderer>()->SetEnabled(false);
         go->GetComponent<MeshRenderer>()->SetEnabled(true);
       },
       2},
      {"object deactivated", [](auto&, GameObject* go) { go->SetActive(false); }, 0},
      {"moved", [](auto&, GameObject* go) { go->transform()->SetPosition({1.5f, 3, 4}); }, 2},
      {"moved out of view", [](auto&, GameObject* go) { go->transform()->SetPosition({0, 0, -100}); }, 0},
      {"scaled and turned",
       [](auto&, GameObject* go) {
         go->transform()->SetLocalScale({3, 1, 2});
         go->transform()->SetRotation(Euler(0, 45, 0));
       },
       2},
      {"parent moved", [](auto& t, GameObject*) { t.parent_->transform()->SetPosition({-4, 1, 2}); }, 2},
      {"re-parented under a moved parent",
       [](auto& t, GameObject* go) {
         // Item 10 already hangs under this parent, while item 14 comes from the root, so the one
         // case covers both a repeated and a new parent.
         t.parent_->transform()->SetPosition({0, 5, 0});
         go->transform()->SetParent(t.parent_->transform(), false);
       },
       2},
      {"new shared mesh", [](auto& t, GameObject* go) { go->GetComponent<MeshFilter>()->SetSharedMesh(t.meshA_); }, 2},
      {"own mesh edited in place",
       [](auto&, GameObject* go) {
         const MeshPtr& m = go->GetComponent<MeshFilter>()->mesh();
         m->SetTriangles({}, 1);  // one sub-mesh left
         // The corners of meshB_ go from 1 to 4 units out, so the bounds used for culling change
         // along with the triangles.
         std::vector<Vector3> v = m->vertices();
         for (Vector3& p : v) p *= 4.0f;
         m->SetVertices(v);
       },
       1},
      {"shared mesh edited in place: every user changes",
       [](auto& t, GameObject*) { t.meshB_->SetSubMeshCount(1); }, -1},
      {"new empty mesh, filled in place after a gather",
       [](auto& t, GameObject* go) {
         auto m = std::make_shared<Mesh>();
         go->GetComponent<MeshFilter>()->SetSharedMesh(m);
         // This gather sees the mesh with nothing to draw. Afterwards the filter keeps the same
         // pointer, so the later draws can appear only if the gather notices that the mesh itself
         // changed.
         t.ExpectSameAsFreshLook("while empty");
         m->SetVertices(t.meshA_->vertices());
         m->SetNormals(t.meshA_->normals());
         m->SetSubMeshCount(t.meshA_->subMeshCount());
         for (int s = 0; s < m->subMeshCount(); ++s) m->SetTriangles(t.meshA_->GetTriangles(s), s);
       },
       2},
      {"a mesh only its filter held, replaced after a gather (the old one is freed)",
       [](auto& t, GameObject* go) {
         // Each call returns a new mesh with equal contents, and the test keeps no pointer to it.
         auto copy = [&t] {
           auto m = std::make_shared<Mesh>();
           m->SetVertices(t.meshA_->vertices());
           m->SetNormals(t.meshA_->normals());
           m->SetSubMeshCount(t.meshA_->subMeshCount());
           for (int s = 0; s < m->subMeshCount(); ++s) m->SetTriangles(t.meshA_->GetTriangles(s), s);
           return m;
         };
         go->GetComponent<MeshFilter>()->SetMesh(copy());
         t.ExpectSameAsFreshLook("with the first copy");
         // Both copies look alike, so only the mesh address tells the old draws from the new. A
         // list still holding the first copy would differ from the fresh look.
         go->GetComponent<MeshFilter>()->SetMesh(copy());
       },
       2},
      {"mesh filter destroyed", [](auto&, GameObject* go) { DestroyImmediate(go->GetComponent<MeshFilter>()); }, 0},
      {"mesh filter destroyed and added again",
       [](auto& t, GameObject* go) {
         // The renderer stays while its filter goes and comes back with meshB_, the mesh it had
         // before, so the draws must return unchanged.
         DestroyImmediate(go->GetComponent<MeshFilter>());
         go->AddComponent<MeshFilter>()->SetSharedMesh(t.meshB_);
       },
       2},
      {"new materials", [](auto& t, GameObject* go) { go->GetComponent<MeshRenderer>()->SetSharedMaterials({t.mats_[2]}); }, 1},
      {"own material copy", [](auto&, GameObject* go) { go->GetComponent<MeshRenderer>()->material()->color = {1, 0, 0, 1}; }, 2},
      {"material turned transparent in place", [](auto& t, GameObject*) { t.mats_[0]->shader = "Transparent"; }, 2},
      {"shadow and layer flags",
       [](auto&, GameObject* go) {
         // Items 10 and 14 both start as casters, so the flip takes them out of the shadow pass.
         // The view still draws them twice, since casting plays no part there.
         auto* r = go->GetComponent<MeshRenderer>();
         r->castShadows = !r->castShadows;
         r->receiveShadows = !r->receiveShadows;
       },
       2},
      {"renderer destroyed", [](auto&, GameObject* go) { DestroyImmediate(go->GetComponent<MeshRenderer>()); }, 0},
      {"object destroyed at once", [](auto&, GameObject* go) { DestroyImmediate(go); }, -1},
      {"object destroyed at the end of the frame", [](auto&, GameObject* go) { Destroy(go); }, 2},
  };
  for (const Case& c : cases) {
    for (int pick : {10, 14}) {  // one under the parent, one at the root
      // Rebuilds the scene by hand, because gtest calls these two only once for the whole test.
      // Without it each case would start from the changes of the one before. Item pointers from
      // the last round are stale afterwards, so `go` is fetched again.
      TearDown();
      SetUp();
      GameObject* go = items_[static_cast<size_t>(pick)];
      // Gathers once before the change, so that there are cached draws for the change to make out
      // of date.
      ExpectSameAsFreshLook(std::string(c.what) + ": before");
      c.change(*this, go);
      ExpectSameAsFreshLook(c.what);
      // Counting reads the object's transform, which is impossible once the object was destroyed
      // at once; -1 skips it there. The shared mesh case skips it too and relies on the comparison
      // alone.
      if (c.drawsAfter >= 0) {
        EXPECT_EQ(DrawsOf(go, View()), c.drawsAfter) << c.what << " item " << pick;
      }
      // Work put off to the end of the frame happens here, such as the delayed Destroy, which
      // still showed 2 draws before this step.
      Step();
      ExpectSameAsFreshLook(std::string(c.what) + ": next frame");
    }
  }
}

TEST_F(RenderWorldTest, LayersAreReadAtEveryGather) {
  GameObject* go = items_[14];
  DrawList::Options o = View();
  // A mask has one bit per layer: 1 is layer 0, where the item starts, and 1 << 3 is layer 3.
  o.layers = LayerMask(1);
  EXPECT_EQ(DrawsOf(go, o), 2);
  // A plain assignment, and no frame passes before the next count, so the gather has to read the
  // layer itself each time.
  go->layer = 3;
  EXPECT_EQ(DrawsOf(go, o), 0);
  o.layers = LayerMask(1 << 3);
  EXPECT_EQ(DrawsOf(go, o), 2);
}

TEST_F(RenderWorldTest, ACulledObjectComesBackWhenTheCameraTurnsToIt) {
  GameObject* behind = items_[14];
  behind->transform()->SetPosition({0, 0, -60});  // behind the camera at z = -30
  // Item 15 stands at x = 3, z = 4, which is 34 units in front of the camera, well within the far
  // plane of 200.
  GameObject* ahead = items_[15];
  EXPECT_EQ(DrawsOf(behind, View()), 0);
  EXPECT_EQ(DrawsOf(ahead, View()), 2);
  cam_->transform()->SetRotation(Euler(0, 180, 0));
  EXPECT_EQ(DrawsOf(behind, View()), 2);
  EXPECT_EQ(DrawsOf(ahead, View()), 0);
  ExpectSameAsFreshLook("turned");
  cam_->transform()->SetRotation(Euler(0, 0, 0));
  EXPECT_EQ(DrawsOf(behind, View()), 0);
  EXPECT_EQ(DrawsOf(ahead, View()), 2);
}

TEST_F(RenderWorldTest, TheShadowPassDrawsTheOpaqueCastersAndNothingElse) {
  // The expected draws are put together from the components by hand, so this checks the gather
  // against the rules and not against another gather.
  DrawList casters = DrawList::Build(Shadow());
  std::vector<Draw> expected;
  for (GameObject* go : items_) {
    auto* r = go->GetComponent<MeshRenderer>();
    // Items 0, 4, 8 and so on do not cast, which leaves 27 of the 36.
    if (!r->castShadows) continue;
    const Mesh* mesh = go->GetComponent<MeshFilter>()->sharedMesh().get();
    const Matrix4x4& m = go->transform()->localToWorldMatrix();
    std::array<float, 16> a;
    std::copy(&m[0][0], &m[0][0] + 16, a.begin());
    for (int s = 0; s < 2; ++s) {
      const Material* mat = r->sharedMaterials()[static_cast<size_t>(s)].get();
      // Glass throws no shadow, but the object's other sub-mesh still does: item 14 keeps sub-mesh
      // 0 and loses sub-mesh 1.
      if (mat == glass_.get()) continue;
      expected.emplace_back(mat, mesh, s, false, r->receiveShadows, a);
    }
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Draws(casters), expected);
  for (const DrawGroup& g : casters.groups) EXPECT_FALSE(g.transparent);
}

TEST_F(RenderWorldTest, OpaqueGroupsComeByMaterialThenMeshAndTransparentOnesFarToNear) {
  DrawList list = DrawList::Build(View());
  bool seenTransparent = false;
  float lastDistance = 1e9f;
  std::set<std::tuple<const Material*, const Mesh*, int, bool>> seen;
  const Material* lastMaterial = nullptr;
  // Holds the materials whose run of groups has ended. For groups in the order A, A, B, A, the
  // step to B puts A in the set, and the last A is then found there and fails.
  std::set<const Material*> finishedMaterials;
  for (const DrawGroup& g : list.groups) {
    if (g.transparent) {
      seenTransparent = true;
      // Each transparent draw needs its own place in the far-to-near order, so it may not share a
      // group.
      ASSERT_EQ(g.instanceCount, 1u);
      // Column 3 of the matrix is the object's position, so the order is by the distance from the
      // eye to the object's origin, not to its nearest point.
      float d = glm::length(Vector3(list.instances[g.firstInstance][3]) - cam_->transform()->position());
      EXPECT_LE(d, lastDistance + 1e-3f) << "far to near";
      lastDistance = d;
      continue;
    }
    EXPECT_FALSE(seenTransparent) << "opaque groups first";
    EXPECT_TRUE(seen.insert({g.material, g.mesh, g.subMesh, g.receiveShadows}).second) << "one group per pair";
    if (g.material != lastMaterial) {
      EXPECT_FALSE(finishedMaterials.count(g.material)) << "a material's groups are together";
      if (lastMaterial) finishedMaterials.insert(lastMaterial);
      lastMaterial = g.material;
    }
  }
  // Without a transparent group in view the distance checks above would pass without testing
  // anything.
  EXPECT_TRUE(seenTransparent);
}

}  // namespace
}  // namespace pel
