// Birds over the islands of the game: every island carries a spawner, and the groups it releases
// over the start island fly their whole way without touching a tree, a rock or the ground, then go.
#include <vector>

#include "islands/bird_spawner.h"
#include "platform/anim/animator.h"
#include "platform/physics/physics.h"
#include "support/game_scene.h"

namespace pel::test {
namespace {

class BirdsOverTheIsland : public GameScene {
 protected:
  BirdsOverTheIsland() { fixtureIsland_ = false; }
  static std::vector<GameObject*> Groups() {
    std::vector<GameObject*> out;
    for (Animator* a : FindObjectsOfType<Animator>())
      if (a->gameObject()->name == "Bird Group") out.push_back(a->gameObject());
    return out;
  }
};

TEST_F(BirdsOverTheIsland, EveryIslandHasASpawnerAndItsGroupsFlyClearOfEverything) {
  const std::vector<Ref<GameObject>>& islands = IslandManager::singleton->liGoAllIslandPrefabs;
  ASSERT_EQ(islands.size(), 22u);
  for (const Ref<GameObject>& island : islands) {
    ASSERT_TRUE(island);
    EXPECT_NE(island->GetComponentInChildren<BirdSpawner>(true), nullptr) << island->name;
  }

  GameObject* current = IslandManager::singleton->GoCurrentIsland();
  ASSERT_NE(current, nullptr);
  BirdSpawner* spawner = current->GetComponentInChildren<BirdSpawner>();
  ASSERT_NE(spawner, nullptr);
  // The groups set out low, among the treetops and over the hills, where many paths are blocked.
  Vector3 at = spawner->transform()->position();
  at.y = 2.5f;
  spawner->transform()->SetPosition(at);
  spawner->v3SpawnBounds.y = 3;
  // Thirty releases every third frame, as if the interval had come round each time, and then none
  // until the test ends.
  std::vector<Ref<GameObject>> released;
  for (GameObject* g : Groups()) released.emplace_back(g);
  const size_t before = released.size();
  std::vector<Collider*> touching;
  for (int frame = 0; frame < 60 * 16; ++frame) {
    spawner->fTimer = frame % 3 == 0 && frame < 90 ? spawner->fCurrSpawnInterval : 0;
    Step();
    for (GameObject* g : Groups()) {
      bool known = false;
      for (const Ref<GameObject>& r : released) known = known || r.get() == g;
      if (!known) released.emplace_back(g);
    }
    if (frame % 4) continue;
    for (GameObject* g : Groups())
      for (Transform* bird : g->transform()->Find("Flock")->children())
        // A bird reaches a quarter unit from its centre to its wing tips.
        ASSERT_EQ(Physics::OverlapSphere(bird->position(), 0.25f, touching, Physics::kDefaultRaycastLayers), 0)
            << "a bird touched " << touching.front()->gameObject()->name << " at frame " << frame;
  }
  EXPECT_EQ(released.size() - before, 30u);
  for (const Ref<GameObject>& r : released) EXPECT_FALSE(r) << "every group is gone at the end of its flight";
}

}  // namespace
}  // namespace pel::test
