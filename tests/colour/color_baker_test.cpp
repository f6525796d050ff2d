// ColorBaker on hand-made objects: vertex colours per sub-mesh, the cache, merging in world space,
// cutting ranges out, what stays separate, the whole-scene bake's pace and clearing.
#include <algorithm>
#include <set>
#include <tuple>

#include "colour/color_baker.h"
#include "feedback/basic_animation.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "support/world.h"

namespace pel::test {
namespace {

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// Each test builds small objects by hand, passes them to one baker and reads the result from the
// combined mesh and the baker's records. No scene content is present, so the combined mesh holds
// only what the test has baked.
class ColorBakerTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    GameObject* go = GameObject::Create("Baker");
    baker = go->AddComponent<ColorBaker>();
    baker->bakedMaterial = std::make_shared<Material>("VertexColor");
    // A budget this large never ends a frame's work early, so frame counts do not depend on how
    // fast the machine merges.
    baker->fMergeBudgetMs = 1e9f;  // the pace tests count new meshes only, on any machine
    Step();  // start: the combined mesh and the shared material list
  }
  // Every call makes a new material, even for the same colour. Objects share a bake only if they
  // are given the same material pointers, which the frame-count tests rely on.
  static MaterialPtr Mat(Color c) {
    auto m = std::make_shared<Material>("Standard");
    m->color = c;
    return m;
  }
  /// A strip of `quads` unit quads along x, one sub-mesh per quad (shared edges between them).
  static MeshPtr Strip(int quads) {
    auto m = std::make_shared<Mesh>();
    std::vector<Vector3> v, n;
    for (int i = 0; i <= quads; ++i) {
      v.push_back({float(i), 0, 0});
      v.push_back({float(i), 1, 0});
    }
    n.assign(v.size(), Vector3(0, 0, -1));
    m->SetVertices(v);
    m->SetNormals(n);
    m->SetSubMeshCount(quads);
    for (int i = 0; i < quads; ++i) {
      // The corners are a at the lower left, b above it, c at the lower right and d above that.
      // Quad 1 uses vertices 2 to 5 and gives the triangles 2, 3, 5 and 2, 5, 4.
      const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
      m->SetTriangles({a, b, d, a, d, c}, i);
    }
    return m;
  }
  GameObject* Thing(const MeshPtr& mesh, std::vector<MaterialPtr> mats, Vector3 pos = {0, 0, 0},
                    GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create("Thing");
    if (parent) go->transform()->SetParent(parent->transform(), false);
    // Set after the parenting, so that pos is the place in the world whatever the parent's own
    // position.
    go->transform()->SetPosition(pos);
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(mats));
    return go;
  }
  const Mesh& Combined() const { return *baker->CombinedMesh(); }
  /// The combined mesh's triangles as sets of corner positions (order-free geometry).
  static std::multiset<std::tuple<float, float, float>> Corners(const Mesh& m) {
    // A multiset keeps repeated corners, so lost or doubled triangles show up, while the order in
    // the mesh does not matter. Coordinates are rounded to thousandths because exact float keys
    // would differ after merging. An index past the vertices throws in at().
    std::multiset<std::tuple<float, float, float>> out;
    for (uint32_t i : m.AllTriangles()) {
      const Vector3 p = m.vertices().at(i);
      out.insert({std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000, std::round(p.z * 1000) / 1000});
    }
    return out;
  }

  ColorBaker* baker = nullptr;
};

TEST_F(ColorBakerTest, ACornerSharedWithOtherColoursGetsOneCopyPerEntry) {
  // Vertex 7 is used once by the red sub-mesh and twice by the blue one.
  auto mesh = std::make_shared<Mesh>();
  std::vector<Vector3> v;
  for (int i = 0; i < 8; ++i) v.push_back({float(i), float(i % 3), 0});
  mesh->SetVertices(v);
  mesh->SetNormals(std::vector<Vector3>(8, Vector3(0, 1, 0)));
  mesh->SetSubMeshCount(2);
  mesh->SetTriangles({7, 0, 1}, 0);
  mesh->SetTriangles({7, 2, 3, 4, 7, 5}, 1);
  GameObject* go = Thing(mesh, {Mat(kRed), Mat(kBlue)});
  MeshPtr baked = baker->MeshBake(mesh, go->GetComponent<MeshRenderer>());
  ASSERT_TRUE(baked);
  // The 8 original vertices plus one copy for each of the two blue uses of vertex 7. Blue's other
  // corners are used by no other sub-mesh and need no copy.
  ASSERT_EQ(baked->vertices().size(), 10u);
  EXPECT_EQ(baked->subMeshCount(), 1);
  const auto tris = baked->GetTriangles(0);
  // Both sub-meshes end up in one list, 3 entries and then 6, with their order kept: 7, 0, 1, 8,
  // 2, 3, 4, 9, 5.
  ASSERT_EQ(tris.size(), 9u);
  EXPECT_EQ(tris[0], 7u);
  // The sub-mesh that comes first keeps the original vertex; only the later colour has to move to
  // copies.
  EXPECT_EQ(baked->colors()[7], kRed);
  // Both blue uses of 7 name their own new copy at the same place.
  EXPECT_EQ(tris[3], 8u);
  EXPECT_EQ(tris[7], 9u);
  for (uint32_t copy : {8u, 9u}) {
    EXPECT_EQ(baked->colors()[copy], kBlue);
    EXPECT_EQ(baked->vertices()[copy], v[7]);
  }
  for (uint32_t i : {0u, 1u}) EXPECT_EQ(baked->colors()[i], kRed);
  // Vertex 6 is in no triangle, so its colour is not checked.
  for (uint32_t i : {2u, 3u, 4u, 5u}) EXPECT_EQ(baked->colors()[i], kBlue);
  EXPECT_TRUE(baker->bHadToBake);
}

TEST_F(ColorBakerTest, EqualMeshesShareOneBakeAndMergeSeparatelyInWorldSpace) {
  // The clone is a separate mesh object with equal content, so the cache can only match it by what
  // it contains and not by its pointer.
  MeshPtr a = Strip(2), b = a->Clone();  // two instances of one template
  auto mats = std::vector<MaterialPtr>{Mat(kRed), Mat(kGreen)};
  GameObject* first = Thing(a, mats, {10, 0, 0});
  GameObject* second = Thing(b, mats, {0, 0, 5});
  // Turn and stretch make the second copy need its full matrix; an offset alone would put it in
  // the wrong place.
  second->transform()->SetRotation(Euler(0, 90, 0));
  second->transform()->SetLocalScale({2, 1, 1});
  baker->BakeObject(first);
  EXPECT_TRUE(baker->bHadToBake);
  // Cleared by hand so that the next call shows whether it had to bake or found the earlier
  // result.
  baker->bHadToBake = false;
  baker->BakeObject(second);
  EXPECT_FALSE(baker->bHadToBake) << "the second copy reuses the first bake";
  EXPECT_EQ(first->GetComponent<MeshFilter>()->sharedMesh(), second->GetComponent<MeshFilter>()->sharedMesh());
  const MeshPtr& baked = first->GetComponent<MeshFilter>()->sharedMesh();
  const size_t n = baked->vertices().size();
  // Vertices are appended in bake order: the first object fills 0 to n - 1 and the second n to 2n
  // - 1.
  ASSERT_EQ(Combined().vertices().size(), 2 * n);
  const Matrix4x4 m = second->transform()->localToWorldMatrix();
  for (size_t i = 0; i < n; ++i) {
    EXPECT_NEAR(glm::distance(Combined().vertices()[i], baked->vertices()[i] + Vector3(10, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(Combined().vertices()[n + i], Vector3(m * Vector4(baked->vertices()[i], 1))), 0, 1e-5f);
    EXPECT_EQ(Combined().colors()[n + i], baked->colors()[i]);
  }
  // A (0, 0, -1) normal under a 2x stretch along local x, turned 90 degrees about y: still unit
  // length (x is not stretched along the normal), now pointing along -x.
  EXPECT_NEAR(glm::distance(Combined().normals()[n], Vector3(-1, 0, 0)), 0, 1e-5f);
  // Merged objects are drawn through the combined mesh, so their own renderers must be off or they
  // would be drawn twice.
  for (GameObject* go : {first, second}) EXPECT_FALSE(go->GetComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(first->GetComponent<MeshRenderer>()->sharedMaterials(), baker->arSharedMaterialBaked);
}

TEST_F(ColorBakerTest, CuttingTheFirstOfThreeShiftsTheOthersAndLaterCutsStayExact) {
  auto mats = std::vector<MaterialPtr>{Mat(kRed), Mat(kBlue), Mat(kGreen)};
  std::vector<GameObject*> buildings;
  std::vector<std::multiset<std::tuple<float, float, float>>> alone;
  for (int i = 0; i < 3; ++i) {
    // Each building has two parts, so its range spans more than one merged mesh.
    GameObject* root = GameObject::Create("Building");
    root->transform()->SetPosition({float(i) * 10, 0, 0});
    // Building i gets a strip of i + 1 quads with one material per quad, so the three ranges
    // differ in length and a shift by the wrong building's size would be noticed.
    Thing(Strip(i + 1), {mats.begin(), mats.begin() + i + 1}, {float(i) * 10, 0, 0}, root);
    Thing(Strip(1), {mats[2]}, {float(i) * 10, 3, 0}, root);
    buildings.push_back(root);
  }
  for (GameObject* b : buildings) baker->BakeObject(b);
  // Each building's geometry alone, from its record.
  for (GameObject* b : buildings) {
    // The record gives the start and length of the building's range, for vertices and for triangle
    // entries. The triangle count is in indices, three to a triangle.
    const auto& d = baker->dicBakedObjectData.at(b->GetInstanceID());
    Mesh part;
    std::vector<Vector3> v(Combined().vertices().begin() + d.iVertIndex,
                           Combined().vertices().begin() + d.iVertIndex + d.iVertCount);
    std::vector<uint32_t> t;
    // Indices in the combined mesh count from its first vertex, so the range's start is taken off
    // to make them fit the cut-out part.
    for (int k = 0; k < d.iTriangleCount; ++k) t.push_back(Combined().GetTriangles(0)[d.iTriangleIndex + k] - d.iVertIndex);
    part.SetVertices(v);
    part.SetTriangles(t, 0);
    alone.push_back(Corners(part));
  }
  // These are copies, not references: the cut erases the first record and rewrites the other two,
  // and the old values are needed to work out the shift.
  const auto first = baker->dicBakedObjectData.at(buildings[0]->GetInstanceID());
  const auto second = baker->dicBakedObjectData.at(buildings[1]->GetInstanceID());
  const auto third = baker->dicBakedObjectData.at(buildings[2]->GetInstanceID());

  baker->UnbakeBuilding(buildings[0]);
  EXPECT_EQ(baker->dicBakedObjectData.count(buildings[0]->GetInstanceID()), 0u);
  const auto& s2 = baker->dicBakedObjectData.at(buildings[1]->GetInstanceID());
  const auto& s3 = baker->dicBakedObjectData.at(buildings[2]->GetInstanceID());
  EXPECT_EQ(s2.iVertIndex, second.iVertIndex - first.iVertCount);
  // Building 0 has two quads, which is 12 entries, and building 1 has three, which is 18. The
  // second range therefore moves from 12 to 0 and the third from 30 to 18.
  EXPECT_EQ(s2.iTriangleIndex, second.iTriangleIndex - first.iTriangleCount);
  EXPECT_EQ(s3.iVertIndex, third.iVertIndex - first.iVertCount);
  EXPECT_EQ(s3.iTriangleIndex, third.iTriangleIndex - first.iTriangleCount);
  auto both = alone[1];
  both.insert(alone[2].begin(), alone[2].end());
  // Records could be right while the geometry is not, so what remains is also compared with the
  // two buildings as they were before the cut.
  EXPECT_EQ(Corners(Combined()), both);

  // Nothing lies behind the last range, so this cut must leave the remaining records and indices
  // unshifted.
  baker->UnbakeBuilding(buildings[2]);
  EXPECT_EQ(Corners(Combined()), alone[1]);
  EXPECT_EQ(Combined().vertices().size(), static_cast<size_t>(second.iVertCount));
  baker->UnbakeBuilding(buildings[1]);
  EXPECT_TRUE(Combined().vertices().empty());
  EXPECT_TRUE(Combined().GetTriangles(0).empty());
  baker->UnbakeBuilding(buildings[1]);  // twice, or never baked: nothing happens
  EXPECT_TRUE(Combined().vertices().empty());
}

TEST_F(ColorBakerTest, MergedObjectsDestroyedWithoutBeingCutOutLeaveTheNextFrame) {
  // An island replaced wholesale: its parts go without a word to the baker.
  auto mats = std::vector<MaterialPtr>{Mat(kRed), Mat(kBlue)};
  GameObject* rock = Thing(Strip(2), mats, {0, 0, 0});
  GameObject* building = GameObject::Create("Building");
  Thing(Strip(1), {mats[0]}, {5, 0, 0}, building);
  GameObject* tree = Thing(Strip(1), {mats[1]}, {9, 0, 0});
  baker->BakeMeshFilter(rock->GetComponent<MeshFilter>());
  baker->BakeObject(building);
  baker->BakeMeshFilter(tree->GetComponent<MeshFilter>());
  const auto record = baker->dicBakedObjectData.at(building->GetInstanceID());
  // The rock was merged first, so the building's start equals the number of vertices the rock
  // brought in.
  const size_t rockVerts = static_cast<size_t>(record.iVertIndex);
  const size_t all = Combined().vertices().size();
  DestroyImmediate(rock);
  // The baker notices the destroyed object during a frame, so its vertices are gone only after
  // this step.
  Step();
  ASSERT_EQ(Combined().vertices().size(), all - rockVerts);
  const auto& moved = baker->dicBakedObjectData.at(building->GetInstanceID());
  EXPECT_EQ(moved.iVertIndex, 0);
  EXPECT_EQ(moved.iVertCount, record.iVertCount);
  EXPECT_EQ(Combined().vertices().front().x, 5.0f) << "the building's corner comes first now";
  // Indices that were not lowered along with the vertices would point past the end of the
  // shortened list.
  for (uint32_t i : Combined().GetTriangles(0)) ASSERT_LT(i, Combined().vertices().size());
  // Its record still cuts exactly the building, leaving the tree.
  baker->UnbakeBuilding(building);
  ASSERT_FALSE(Combined().vertices().empty());
  // The tree begins at x = 9 and the building covered 5 to 6, so any vertex below 9 would be a
  // leftover of the building.
  for (const Vector3& v : Combined().vertices()) EXPECT_GE(v.x, 9.0f);
}

TEST_F(ColorBakerTest, DecorationsAmbientAndAnimatedObjectsAreBakedButStaySeparate) {
  struct Case {
    const char* what;
    int layer;
    bool animated;
    bool merged;
  };
  const Case cases[] = {{"building layer", 9, false, true},
                        {"decoration (11)", 11, false, false},
                        {"ambient (12)", 12, false, false},
                        {"animated", 9, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = Thing(Strip(1), {Mat(kRed)});
    go->layer = c.layer;
    // The animated case uses the same layer as the merged one, so the animation alone must keep it
    // out. Combined vertices are stored in world space and would not follow an object that moves.
    if (c.animated) go->AddComponent<BasicAnimation>();
    // Taken anew for each case, because the first case leaves its vertices in the combined mesh.
    const size_t before = Combined().vertices().size();
    baker->BakeMeshFilter(go->GetComponent<MeshFilter>());
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->sharedMaterial(), baker->bakedMaterial);
    // Separate objects still receive the baked mesh and material; what sets them apart is that
    // they keep their own renderer and add nothing to the combined mesh.
    EXPECT_FALSE(go->GetComponent<MeshFilter>()->sharedMesh()->colors().empty());
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->enabled(), !c.merged);
    EXPECT_EQ(Combined().vertices().size() > before, c.merged);
  }
}

TEST_F(ColorBakerTest, WhatCannotOrMustNotBeBakedIsLeftAlone) {
  // Two sub-meshes with a single material: the second has no colour to take, so the object is
  // skipped as a whole.
  GameObject* fewMaterials = Thing(Strip(2), {Mat(kRed)});
  GameObject* otherShader = Thing(Strip(1), {std::make_shared<Material>("Transparent")});
  GameObject* hidden = Thing(Strip(1), {Mat(kRed)});
  // Merging this object would make a part visible that was switched off on purpose.
  hidden->GetComponent<MeshRenderer>()->SetEnabled(false);
  for (GameObject* go : {fewMaterials, otherShader, hidden}) baker->BakeMeshFilter(go->GetComponent<MeshFilter>());
  EXPECT_NE(fewMaterials->GetComponent<MeshRenderer>()->sharedMaterial(), baker->bakedMaterial);
  EXPECT_TRUE(fewMaterials->GetComponent<MeshRenderer>()->enabled());
  EXPECT_NE(otherShader->GetComponent<MeshRenderer>()->sharedMaterial(), baker->bakedMaterial);
  EXPECT_FALSE(hidden->GetComponent<MeshRenderer>()->enabled()) << "a hidden part stays hidden";
  EXPECT_TRUE(Combined().vertices().empty());
}

TEST_F(ColorBakerTest, TheCombinedMeshTakes32BitIndicesPastAFullSixteenBitRange) {
  auto big = std::make_shared<Mesh>();
  std::vector<Vector3> v;
  std::vector<uint32_t> t;
  // Each triangle has three vertices of its own, so one mesh has 90000. That is beyond the 65536 a
  // 16-bit index can address, even before the second copy is added.
  for (int i = 0; i < 30000; ++i) {
    v.push_back({float(i), 0, 0});
    v.push_back({float(i), 1, 0});
    v.push_back({float(i), 0, 1});
    t.insert(t.end(), {uint32_t(3 * i), uint32_t(3 * i + 1), uint32_t(3 * i + 2)});
  }
  big->SetVertices(v);
  big->SetTriangles(t, 0);
  GameObject* a = Thing(big, {Mat(kRed)});
  GameObject* b = Thing(big, {Mat(kRed)}, {0, 5, 0});
  baker->BakeObject(a);
  baker->BakeObject(b);
  ASSERT_EQ(Combined().vertices().size(), 180000u);
  EXPECT_EQ(Combined().indexFormat(), IndexFormat::UInt32);
  const auto& tris = Combined().GetTriangles(0);
  // The second copy's indices are raised by 90000, so its last one, 89999, becomes 179999.
  EXPECT_EQ(*std::max_element(tris.begin(), tris.end()), 179999u);
  // The last corner of the last triangle is (29999, 0, 1), lifted by the second object's height of
  // 5.
  EXPECT_EQ(Combined().vertices()[179999], Vector3(29999, 5, 1));
}

TEST_F(ColorBakerTest, TheWholeSceneBakeBuildsAtMostOneNewMeshPerFrame) {
  MeshPtr kinds[] = {Strip(1), Strip(2), Strip(3)};
  for (int copy = 0; copy < 3; ++copy)
    for (int k = 0; k < 3; ++k) Thing(kinds[k]->Clone(), {Mat(kRed), Mat(kBlue), Mat(kGreen)}, {float(copy), 0, float(k)});
  baker->BakeEntireScene();
  // The bake counts as running from the call itself, before any frame has passed, so a caller can
  // wait on this flag straight away.
  ASSERT_TRUE(baker->bBakingInProcess);
  int frames = 0;
  // The limit ends the loop if the bake never finishes, and the frame count then reports the
  // failure.
  while (baker->bBakingInProcess && frames < 100) {
    Step();
    ++frames;
  }
  // Materials differ per object here (each Thing has its own), so: nine new meshes, then one frame.
  EXPECT_EQ(frames, 10);
  // The shapes repeat, but every object has materials of its own, so none of the nine can reuse
  // another's bake.
  EXPECT_EQ(baker->liMeshBaked.size(), 9u);
}

TEST_F(ColorBakerTest, CopiesWithTheSameMaterialsCostNoFrame) {
  // One list for all twelve objects, so only the shape tells them apart: three are baked and the
  // other nine are found in the cache.
  auto mats = std::vector<MaterialPtr>{Mat(kRed), Mat(kBlue), Mat(kGreen)};
  MeshPtr kinds[] = {Strip(1), Strip(2), Strip(3)};
  for (int copy = 0; copy < 4; ++copy)
    for (int k = 0; k < 3; ++k) Thing(kinds[k]->Clone(), mats, {float(copy), 0, float(k)});
  baker->BakeEntireScene();
  int frames = 0;
  while (baker->bBakingInProcess && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 4) << "three new meshes, then the closing frame";
  EXPECT_EQ(baker->liMeshBaked.size(), 3u);
}

TEST_F(ColorBakerTest, WithBakingOffNoBakeRuns) {
  GameObject* go = Thing(Strip(1), {Mat(kRed)});
  baker->bEnableBaking = false;
  // With the flag off, the whole-scene bake does not start and the single-object one leaves
  // neither a record nor a hidden renderer.
  baker->BakeEntireScene();
  EXPECT_FALSE(baker->bBakingInProcess);
  baker->BakeObject(go);
  EXPECT_TRUE(baker->dicBakedObjectData.empty());
  EXPECT_TRUE(go->GetComponent<MeshRenderer>()->enabled());
}

TEST_F(ColorBakerTest, ClearingGivesObjectsTheirOwnLookBackForTheNextBake) {
  MeshPtr mesh = Strip(2);
  // The pointers are kept so that the test can check for the very same materials after clearing,
  // and recolour one of them.
  MaterialPtr red = Mat(kRed), blue = Mat(kBlue);
  GameObject* go = Thing(mesh, {red, blue});
  baker->BakeObject(go);
  ASSERT_FALSE(go->GetComponent<MeshRenderer>()->enabled());
  baker->ClearCache();
  EXPECT_TRUE(Combined().vertices().empty());
  EXPECT_TRUE(baker->dicBakedObjectData.empty());
  // Compares pointers: the object gets its original mesh back, not a copy of it.
  EXPECT_EQ(go->GetComponent<MeshFilter>()->sharedMesh(), mesh);
  EXPECT_EQ(go->GetComponent<MeshRenderer>()->sharedMaterials(), (std::vector<MaterialPtr>{red, blue}));
  EXPECT_TRUE(go->GetComponent<MeshRenderer>()->enabled());
  // The scheme changed: the next bake takes the new colour.
  red->color = kGreen;
  // The material is the same object with a new colour, so a bake kept from before the clearing
  // would still show red. The front vertex belongs to the first sub-mesh, which uses this
  // material.
  baker->BakeObject(go);
  EXPECT_EQ(Combined().colors().front(), kGreen);
}

}  // namespace
}  // namespace pel::test
