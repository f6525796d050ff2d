// Colliders read from content: fields by name, and reads on a live collider reach the queries.
#include <nlohmann/json.hpp>

#include "platform/content/registry.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_fixture.h"

namespace pel {
namespace {

// Reads JSON records into live colliders through the type registry and then checks with physics
// queries that the new values took effect. The context refuses references and assets with an
// error, and answers every mesh request with the one mesh it was given, so the path written in the
// JSON has no influence. Each collider is added to its object before its record is read, which
// means the read itself has to reach the collision data.
class MeshOnlyContext : public ReadContext {
 public:
  explicit MeshOnlyContext(MeshPtr mesh) : mesh_(std::move(mesh)) { file_ = "test.json"; }
  bool ResolveRef(const std::string&, RefTarget&) override { return Fail("no references here"); }
  std::shared_ptr<void> ResolveAsset(const std::string&, std::type_index) override {
    Fail("no assets here");
    return nullptr;
  }
  MeshPtr ResolveMesh(const nlohmann::json&) override { return mesh_; }

 private:
  MeshPtr mesh_;
};

using ColliderRegistryTest = test::PhysicsWorld;

// Gives false when the type is not registered, before the JSON is parsed.
template <class T>
bool Read(T* c, const char* json, ReadContext& ctx) {
  const TypeInfo* info = Registry::FindFor(*c);
  return info && detail::ReadRecord(info, info->componentToSelf(c), nlohmann::json::parse(json), ctx);
}

TEST_F(ColliderRegistryTest, FieldsAreReadByNameAndTheQueriesSeeThem) {
  MeshOnlyContext ctx(CubeMesh());
  ASSERT_NE(Registry::FindByName("BoxCollider"), nullptr);
  EXPECT_TRUE(Registry::FindByName("MeshCollider")->IsA(Registry::FindByName("Collider")));
  auto* box = GameObject::Create("box")->AddComponent<BoxCollider>();
  ASSERT_TRUE(Read(box, R"({"center": [0, 1, 0], "size": [4, 2, 4]})", ctx)) << ctx.error();
  EXPECT_EQ(box->size(), Vector3(4, 2, 4));
  // The box spans x from -2 to 2 and y from 0 to 2, so the probe lies just within its upper edge.
  EXPECT_EQ(Physics::OverlapSphere({1.9f, 1.9f, 0}, 0.05f).size(), 1u);
  auto* sphere = Place("sphere", {0, 0, 10})->AddComponent<SphereCollider>();
  ASSERT_TRUE(Read(sphere, R"({"center": [0, 0, 1], "radius": 2})", ctx)) << ctx.error();
  EXPECT_FLOAT_EQ(sphere->radius(), 2);
  // Centre z is 10 + 1 = 11 and the radius 2, so the surface reaches z = 13, just past the probe.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 12.9f}, 0.05f).size(), 1u);
  auto* mesh = Place("mesh", {0, 0, 20})->AddComponent<MeshCollider>();
  ASSERT_TRUE(Read(mesh, R"({"mesh": "@meshes/cube.json"})", ctx)) << ctx.error();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 20}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), mesh);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
}

}  // namespace
}  // namespace pel
