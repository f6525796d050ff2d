// Fixture island: a small round meadow with trees, pines, rocks and flowers at fixed spots.
#pragma once
#include "colour/color_baker.h"
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "islands/island_manager.h"
#include "islands/terrain_generator.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/content/mesh_kit.h"
#include "platform/core/core.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace pel::test {

/// Scoring tests count neighbours at known places, so they play on this island rather than a
/// generated one. It takes the place of the island the game made at start-up (that island's
/// structures go with it), under the island manager's current island.
inline GameObject* ReplaceIslandWithFixture() {
  // One placed object: the template to load, the name it gets, its position, its turn about the
  // vertical axis in degrees and a uniform scale.
  struct Nature {
    const char* path;
    const char* name;
    Vector3 position;
    float yaw;
    float scale;
  };
  // Scores depend on these places and names, so moving, adding or renaming a row can change what
  // the scoring tests count. The height of 0.6 equals the island's cliffHeight below, and every
  // row lies inside the radius of 12; the farthest, the big rock at (-9.6, 5.2), is about 10.9
  // from the centre.
  static const std::vector<Nature> kNature = {
      {"prefabs/nature/pine", "Pine", {-7.5f, 0.6f, 3.5f}, 59.0f, 1.48f},
      {"prefabs/nature/pine_b", "Pine", {-6.2f, 0.6f, 4.8f}, 229.0f, 1.39f},
      {"prefabs/nature/pine", "Pine", {-8.4f, 0.6f, 1.2f}, 78.0f, 1.52f},
      {"prefabs/nature/pine_b", "Pine", {-5.0f, 0.6f, 6.0f}, 291.0f, 1.4f},
      {"prefabs/nature/pine", "Pine", {-3.2f, 0.6f, 5.5f}, 182.0f, 1.29f},
      {"prefabs/nature/pine_b", "Pine", {6.5f, 0.6f, -3.5f}, 1.0f, 1.35f},
      {"prefabs/nature/pine", "Pine", {7.8f, 0.6f, -1.8f}, 211.0f, 1.23f},
      {"prefabs/nature/tree", "Tree", {2.5f, 0.6f, 4.5f}, 286.0f, 1.17f},
      {"prefabs/nature/tree_b", "Tree", {-1.8f, 0.6f, 4.0f}, 84.0f, 1.11f},
      {"prefabs/nature/tree", "Tree", {4.5f, 0.6f, -5.0f}, 359.0f, 1.32f},
      {"prefabs/nature/tree_b", "Tree", {-6.0f, 0.6f, -3.8f}, 315.0f, 1.28f},
      {"prefabs/nature/tree", "Tree", {8.5f, 0.6f, 1.5f}, 12.0f, 1.2f},
      {"prefabs/nature/rock_small", "Rock", {7.0f, 0.6f, 5.8f}, 179.0f, 1.06f},
      {"prefabs/nature/rock_small", "Rock", {2.0f, 0.6f, -6.8f}, 343.0f, 1.18f},
      {"prefabs/nature/rock_small", "Rock", {-3.5f, 0.6f, 8.0f}, 56.0f, 1.41f},
      {"prefabs/nature/rock_small", "Rock", {-8.6f, 0.6f, -2.0f}, 45.0f, 1.46f},
      {"prefabs/nature/rock_large", "Big rock", {9.2f, 0.6f, 4.2f}, 30.0f, 1.2f},
      {"prefabs/nature/rock_large", "Big rock", {-9.6f, 0.6f, 5.2f}, 120.0f, 1.0f},
      {"prefabs/nature/flowers", "Flowers", {-2.2f, 0.6f, -1.0f}, 30.0f, 1.0f},
      {"prefabs/nature/grass_tuft", "Grass Tuft", {1.0f, 0.6f, -1.2f}, 70.0f, 1.0f},
      {"prefabs/nature/flowers_b", "Flowers", {2.6f, 0.6f, 1.0f}, 140.0f, 1.0f},
      {"prefabs/nature/grass_tuft_b", "Grass Tuft", {-0.6f, 0.6f, 2.4f}, 10.0f, 1.0f},
      {"prefabs/nature/flowers", "Flowers", {4.2f, 0.6f, -2.2f}, 200.0f, 1.0f},
      {"prefabs/nature/grass_tuft", "Grass Tuft", {-3.8f, 0.6f, 2.6f}, 300.0f, 1.0f},
      {"prefabs/nature/flowers_b", "Flowers", {0.2f, 0.6f, -4.6f}, 95.0f, 1.0f},
      {"prefabs/nature/grass_tuft_b", "Grass Tuft", {5.8f, 0.6f, 0.8f}, 250.0f, 1.0f},
  };
  // May be null: the fixture is then built all the same and only the steps that concern the
  // manager are left out.
  IslandManager* im = IslandManager::singleton.get();
  // Immediate, so that the old island's objects are gone before the new ones are made and cannot
  // be counted as neighbours in the same frame.
  if (im && im->goCurrentIsland) DestroyImmediate(im->goCurrentIsland.get());
  // The start's bake holds the generated island in its combined mesh; that island is gone now.
  if (ColorBaker* baker = ColorBaker::singleton.get()) baker->ClearCache();

  GameObject* root = GameObject::Create("Fixture Island");
  GameObject* ground = GameObject::Create("Island");
  ground->layer = 8;  // Ground
  ground->transform()->SetParent(root->transform(), false);
  // The slot numbers are positions in the material list filled below: 0 is grass for the top, 1
  // stone for the cliff and also the base, 2 sand for the beach. The order of that list must not
  // change without them. The seed is fixed, so the outline is the same in every run.
  const nlohmann::json shape = {{"kit", "island"}, {"radius", 12}, {"waviness", 0.12}, {"cliffHeight", 0.6},
                               {"beachWidth", 1.6}, {"beachHeight", 0.2}, {"depth", 2}, {"seed", 7},
                               {"topSlot", 0}, {"cliffSlot", 1}, {"beachSlot", 2}, {"baseSlot", 1}};
  auto mesh = BuildKitMesh(shape);
  EXPECT_TRUE(mesh) << mesh.error();
  // EXPECT_TRUE records the failure but carries on, so this return is what keeps the missing mesh
  // from being read below.
  if (!mesh) return root;
  ground->AddComponent<MeshFilter>()->SetMesh(*mesh);
  std::vector<MaterialPtr> materials;
  for (const char* m : {"materials/grass", "materials/stone", "materials/sand"}) {
    auto mat = AssetDatabase::Main().Load<Material>(m);
    EXPECT_TRUE(mat) << mat.error();
    if (mat) materials.push_back(*mat);
  }
  ground->AddComponent<MeshRenderer>()->SetSharedMaterials(materials);
  // Uses the same mesh as the renderer, so a ray cast at the ground meets the surface that is
  // drawn.
  ground->AddComponent<MeshCollider>()->SetMesh(*mesh);

  // The island's facts: a meadow without gold.
  GameObject* terrain = GameObject::Create("Terrain");
  terrain->transform()->SetParent(root->transform(), false);
  TerrainGenerator* facts = terrain->AddComponent<TerrainGenerator>();
  // Has to agree with the radius in the shape above, because the terrain facts are set by hand and
  // not derived from the mesh.
  facts->fRadius = 12.0f;
  facts->bAllowGoldUnlocks = false;

  GameObject* nature = GameObject::Create("Nature");
  nature->transform()->SetParent(root->transform(), false);
  for (const Nature& n : kNature) {
    auto t = AssetDatabase::Main().LoadTemplate(n.path);
    EXPECT_TRUE(t) << t.error();
    // A template that does not load marks the test as failed, but the remaining objects are still
    // placed.
    if (!t) continue;
    GameObject* go = Instantiate(*t, nature->transform(), n.position, Euler(0, n.yaw, 0));
    // Replaces the name the instance came with, so variants count as one kind: pine and pine_b are
    // both called "Pine".
    go->name = n.name;
    go->transform()->SetLocalScale(Vector3(n.scale));
  }
  // Done last, when the island is complete. From here on the manager's current island is the
  // fixture, and a second call would destroy this one and build it afresh.
  if (im) im->goCurrentIsland = root;
  return root;
}

}  // namespace pel::test
