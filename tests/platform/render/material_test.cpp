// Materials, per-renderer copies on first write, filters' own meshes and renderer bounds.
#include "platform/core/core.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "support/world.h"

namespace pel {
namespace {

using MaterialTest = test::World;

// The copy test below expects this shader, float, rim colour and keyword on the copy, so a value
// changed here must be changed there too.
MaterialPtr MakeMaterial(const std::string& name, Color c) {
  auto m = std::make_shared<Material>("Lowpoly/Lit");
  m->name = name;
  m->color = c;
  m->SetFloat("_Glossiness", 0.25f);
  m->SetColor("_RimColor", Color(0, 0, 1, 1));
  m->EnableKeyword("_RIM");
  return m;
}

TEST_F(MaterialTest, MainColourIsAlsoTheColorProperty) {
  Material m;
  EXPECT_EQ(m.shader, Material::kDefaultShader);
  // Setting "_Color" by name and writing the field reach the same value, so each is checked
  // through the other.
  m.SetColor("_Color", Color(1, 0, 0, 1));
  EXPECT_EQ(m.color, Color(1, 0, 0, 1));
  m.color = Color(0, 1, 0, 1);
  EXPECT_EQ(m.GetColor("_Color"), Color(0, 1, 0, 1));
  EXPECT_TRUE(m.colors().empty()) << "the main colour is not stored twice";
  // Reading a property that was not set gives zero or transparent black and no error. A stored
  // zero looks the same, which is why HasColor is needed to tell them apart.
  EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(m.GetColor("_Missing"), Color(0, 0, 0, 0));
  EXPECT_FALSE(m.HasColor("_EmissionColor"));
  m.SetEmissionColor(Color(1, 0, 0, 1));
  EXPECT_TRUE(m.HasColor("_EmissionColor"));
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color(1, 0, 0, 1));
  m.EnableKeyword("_EMISSION");
  // Enabling a keyword twice leaves one entry, so a single DisableKeyword turns it off.
  m.EnableKeyword("_EMISSION");
  EXPECT_EQ(m.keywords().size(), 1u);
  m.DisableKeyword("_EMISSION");
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST_F(MaterialTest, RendererCopiesOnFirstWriteAndKeepsItsCopy) {
  auto wall = MakeMaterial("wall", Color(1, 1, 1, 1));
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  a->SetSharedMaterials({wall});
  b->SetSharedMaterials({wall});

  // The first call to material() puts a copy in slot 0 of this renderer. The local pointer shares
  // ownership of it with the renderer, which matters for the release check further down.
  MaterialPtr own = a->material();
  ASSERT_NE(own, nullptr);
  // This compares pointers: the copy must be another object, even though its values are equal.
  EXPECT_NE(own, wall);
  EXPECT_EQ(own->name, "wall (Instance)");
  EXPECT_EQ(own->shader, "Lowpoly/Lit");
  EXPECT_EQ(own->GetFloat("_Glossiness"), 0.25f);
  EXPECT_EQ(own->GetColor("_RimColor"), Color(0, 0, 1, 1));
  EXPECT_TRUE(own->IsKeywordEnabled("_RIM"));

  own->color = Color(1, 0, 0, 1);
  own->EnableKeyword("_EMISSION");
  EXPECT_EQ(wall->color, Color(1, 1, 1, 1)) << "the shared asset is untouched";
  EXPECT_FALSE(wall->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(b->sharedMaterial(), wall) << "other renderers keep the shared asset";
  EXPECT_EQ(a->sharedMaterial(), own) << "the copy is what this renderer now draws with";
  EXPECT_EQ(a->material(), own) << "a second write reuses the copy";
  EXPECT_TRUE(a->HasOwnMaterial(0));
  EXPECT_FALSE(b->HasOwnMaterial(0));

  // Giving the shared asset back drops the copy; the next write makes a fresh one.
  std::weak_ptr<Material> watch = own;
  // The local reference must go first, or it would keep the copy alive and the weak pointer could
  // not expire. After this the renderer is the last owner, and setting the shared list releases
  // the copy.
  own.reset();
  a->SetSharedMaterials({wall});
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(a->HasOwnMaterial(0));
  MaterialPtr again = a->material();
  EXPECT_NE(again, wall);
  // White shows that the red written to the earlier copy was lost with it.
  EXPECT_EQ(again->color, Color(1, 1, 1, 1)) << "a fresh copy starts from the shared colour";
}

TEST_F(MaterialTest, MaterialsCopiesEverySlotInOrderOnce) {
  auto wall = MakeMaterial("wall", Color(1, 1, 1, 1));
  auto roof = MakeMaterial("roof", Color(0.8f, 0.2f, 0.2f, 1));
  auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
  // The null third slot checks that positions are kept: the result still has three entries, with
  // the empty one last.
  r->SetSharedMaterials({wall, roof, nullptr});
  auto copies = r->materials();
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(copies[0]->name, "wall (Instance)");
  EXPECT_EQ(copies[1]->name, "roof (Instance)");
  EXPECT_EQ(copies[2], nullptr) << "an empty slot stays empty";
  // Comparing the vectors compares the pointers in them, so this passes only if the second call
  // returns the same copies.
  EXPECT_EQ(r->materials(), copies);
  EXPECT_EQ(r->material(), copies[0]);

  // Assigning a material through the writer side uses it as given, without a copy.
  auto glass = MakeMaterial("glass", Color(0, 0, 0, 0));
  // Only slot 0 is replaced. Its copy of wall gives way to glass, while slot 1 keeps its own copy
  // of roof.
  r->SetMaterial(glass);
  EXPECT_EQ(r->sharedMaterial(), glass);
  EXPECT_FALSE(r->HasOwnMaterial(0));
  EXPECT_TRUE(r->HasOwnMaterial(1));

  auto* empty = GameObject::Create("e")->AddComponent<MeshRenderer>();
  // With no slots there is nothing to copy, so the result is null. Setting a shared material
  // afterwards creates the first slot.
  EXPECT_EQ(empty->material(), nullptr);
  empty->SetSharedMaterial(wall);
  EXPECT_EQ(empty->sharedMaterials().size(), 1u);
}

// Three corners are enough for the bounds tests: the first two are opposite corners, so the box
// runs from -0.5 to 0.5 on each axis. It is centred on the origin with size 1, so scale factors
// read directly as world sizes.
MeshPtr UnitCube() {
  auto m = std::make_shared<Mesh>();
  m->name = "cube";
  m->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
  m->SetTriangles({0, 1, 2}, 0);
  return m;
}

TEST_F(MaterialTest, FilterMakesItsOwnMeshOnFirstWrite) {
  MeshPtr shared = UnitCube();
  auto* a = GameObject::Create("a")->AddComponent<MeshFilter>();
  auto* b = GameObject::Create("b")->AddComponent<MeshFilter>();
  a->SetSharedMesh(shared);
  b->SetSharedMesh(shared);
  MeshPtr own = a->mesh();
  ASSERT_NE(own, shared);
  EXPECT_EQ(own->vertices(), shared->vertices());
  EXPECT_EQ(own->GetTriangles(0), shared->GetTriangles(0));
  // One colour for each of the three vertices. They go to the copy only, so the shared mesh must
  // still have none.
  own->SetColors({Color(1, 0, 0, 1), Color(1, 0, 0, 1), Color(1, 0, 0, 1)});
  EXPECT_TRUE(shared->colors().empty());
  EXPECT_EQ(a->mesh(), own);
  EXPECT_EQ(a->sharedMesh(), own);
  EXPECT_EQ(b->sharedMesh(), shared);

  // A mesh handed over with SetMesh is the filter's own: no copy of it is made.
  auto given = std::make_shared<Mesh>();
  // This replaces the shared mesh that b still held, since b had not asked for a copy yet.
  b->SetMesh(given);
  EXPECT_EQ(b->mesh(), given);
  // An empty filter gets an empty mesh of its own.
  auto* c = GameObject::Create("c")->AddComponent<MeshFilter>();
  ASSERT_NE(c->mesh(), nullptr);
  EXPECT_TRUE(c->mesh()->vertices().empty());
}

TEST_F(MaterialTest, RendererBoundsAreInWorldSpace) {
  auto* go = GameObject::Create("house");
  go->AddComponent<MeshFilter>()->SetSharedMesh(UnitCube());
  auto* r = go->AddComponent<MeshRenderer>();
  go->transform()->SetPosition({10, 0, 5});
  go->transform()->SetRotation(Euler(0, 90, 0));
  go->transform()->SetLocalScale({2, 1, 4});
  // The mesh is centred on its origin, so scaling and turning leave the centre at the object's
  // position, x 10 and z 5.
  Bounds b = r->bounds();
  // Scaled to 2 x 1 x 4, then turned a quarter about y: 4 along x, 2 along z.
  EXPECT_NEAR(b.center.x, 10, 1e-4);
  EXPECT_NEAR(b.center.z, 5, 1e-4);
  EXPECT_NEAR(b.size().x, 4, 1e-4);
  EXPECT_NEAR(b.size().y, 1, 1e-4);
  EXPECT_NEAR(b.size().z, 2, 1e-4);

  auto* bare = GameObject::Create("bare");
  bare->transform()->SetPosition({1, 2, 3});
  // Without a mesh filter the bounds shrink to a point at the object's position.
  Bounds p = bare->AddComponent<MeshRenderer>()->bounds();
  EXPECT_EQ(p.center, Vector3(1, 2, 3));
  EXPECT_EQ(p.size(), Vector3(0));
}

}  // namespace
}  // namespace pel
