// Materials, mesh filters and renderers read from content, with kit meshes inline.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "platform/content/mesh_kit.h"
#include "platform/content/registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "support/world.h"

namespace pel {
namespace {

// Meshes come from the kit; materials from a small table of assets.
class KitContext : public ReadContext {
 public:
  // Keyed by the whole reference string with its "@", since ResolveAsset looks it up unchanged.
  std::map<std::string, MaterialPtr> materials;
  // The file name becomes the start of each error message, which the last test compares in full.
  KitContext() { file_ = "prefabs/house.json"; }
  // A field that asks for an object reference fails the read with a message here.
  bool ResolveRef(const std::string&, RefTarget&) override { return Fail("no references here"); }
  // The result is an untyped pointer, so the requested type is checked as well as the name: a
  // reference that exists but is wanted as another type fails like a missing one.
  std::shared_ptr<void> ResolveAsset(const std::string& ref, std::type_index type) override {
    auto it = materials.find(ref);
    if (it == materials.end() || type != typeid(Material)) {
      Fail("no asset " + ref);
      return nullptr;
    }
    return it->second;
  }
  // Passing this context on lets the kit's errors carry the file and the path down to the part.
  MeshPtr ResolveMesh(const nlohmann::json& j) override { return ReadKitMesh(j, *this); }
};

using RenderContentTest = test::World;

TEST_F(RenderContentTest, MaterialReadsShaderColoursFloatsAndKeywords) {
  const TypeInfo* info = Registry::FindByName("Material");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->kind, TypeKind::Asset);
  Material m;
  KitContext ctx;
  // The main colour is given twice, as "color" and as "_Color", to settle which one wins.
  auto j = nlohmann::json::parse(R"({"shader": "Lowpoly/Lit", "color": "#FF000080", "floats": {"_Glossiness": 0.2},
      "colors": {"_EmissionColor": [0, 1, 0, 1], "_Color": [0, 0, 1, 1]}, "keywords": ["_EMISSION", "_RIM"]})");
  ASSERT_TRUE(detail::ReadRecord(info, &m, j, ctx)) << ctx.error();
  EXPECT_EQ(m.shader, "Lowpoly/Lit");
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.2f);
  EXPECT_EQ(m.emissionColor(), Color(0, 1, 0, 1));
  EXPECT_EQ(m.color, Color(0, 0, 1, 1)) << "\"_Color\" among the colours is the main colour, read after it";
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_TRUE(m.IsKeywordEnabled("_RIM"));
}

TEST_F(RenderContentTest, FilterBuildsItsKitMeshAndRendererTakesItsMaterials) {
  KitContext ctx;
  ctx.materials["@materials/wall"] = std::make_shared<Material>();
  ctx.materials["@materials/roof"] = std::make_shared<Material>();
  auto* go = GameObject::Create("house");
  auto* filter = go->AddComponent<MeshFilter>();
  auto* renderer = go->AddComponent<MeshRenderer>();
  const TypeInfo* fi = Registry::FindFor(*filter);
  const TypeInfo* ri = Registry::FindFor(*renderer);
  ASSERT_NE(fi, nullptr);
  ASSERT_NE(ri, nullptr);
  // The gable's slot 1 keeps it apart from the box, hence two submeshes. Its height of 0.5 stands
  // on y = 1, hence the top at 1.5.
  auto fj = nlohmann::json::parse(R"({"mesh": {"kit": "combine", "parts": [
      {"kit": "box", "size": [1, 1, 1.2]}, {"kit": "gable", "size": [1.2, 0.5, 1.4], "position": [0, 1, 0], "slot": 1}]}})");
  ASSERT_TRUE(detail::ReadRecord(fi, fi->componentToSelf(filter), fj, ctx)) << ctx.error();
  ASSERT_NE(filter->sharedMesh(), nullptr);
  EXPECT_EQ(filter->sharedMesh()->subMeshCount(), 2);
  EXPECT_NEAR(filter->sharedMesh()->bounds().max().y, 1.5f, 1e-5);
  auto rj = nlohmann::json::parse(R"({"materials": ["@materials/wall", "@materials/roof"], "castShadows": false})");
  ASSERT_TRUE(detail::ReadRecord(ri, ri->componentToSelf(renderer), rj, ctx)) << ctx.error();
  ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
  // Compares pointers: the renderer shares the table's material and holds no copy of it. The index
  // also shows that the order in the JSON is kept, as roof comes second.
  EXPECT_EQ(renderer->sharedMaterials()[1], ctx.materials["@materials/roof"]);
  EXPECT_FALSE(renderer->castShadows);
}

TEST_F(RenderContentTest, KitErrorsCarryTheFileAndTheFullJsonPath) {
  KitContext ctx;
  auto* filter = GameObject::Create("bad")->AddComponent<MeshFilter>();
  const TypeInfo* fi = Registry::FindFor(*filter);
  // The first box has no size and passes, so the error must name part 1, and in it the second
  // number, -1.
  auto j = nlohmann::json::parse(R"({"mesh": {"kit": "combine", "parts": [{"kit": "box"}, {"kit": "box", "size": [1, -1, 1]}]}})");
  EXPECT_FALSE(detail::ReadRecord(fi, fi->componentToSelf(filter), j, ctx));
  EXPECT_EQ(ctx.error(), "[content] prefabs/house.json: mesh.parts[1].size[1]: expected a number above 0");
  // A second context, because ctx already holds the error of the first read.
  KitContext root;
  EXPECT_FALSE(detail::ReadRecord(fi, fi->componentToSelf(filter), nlohmann::json::parse(R"({"mesh": {"kit": "roof"}})"), root));
  // rfind with position 0 matches only at the start, so this compares a prefix and leaves the rest
  // of the list of kits open.
  EXPECT_EQ(root.error().rfind("[content] prefabs/house.json: mesh.kit: expected one of box, gable", 0), 0u) << root.error();
}

}  // namespace
}  // namespace pel
