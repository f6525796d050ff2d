// Test fixture for the pack dealer: a dealer and an island in the scene, building kinds and packs.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buildings/building.h"
#include "buildings/structure_id.h"
#include "game/bb_pack.h"
#include "game/buildorder_brain_b.h"
#include "islands/terrain_generator.h"
#include "support/world.h"

namespace pel::test {

// Sets up a scene with one island and one dealer, and supplies builders for the building kinds and
// packs that the tests feed to it. Kinds are detached templates; packs refer to them and are
// either free-standing or registered with the dealer. Registered packs belong before the dealer's
// first CheckShuffled, which fills its list of remaining packs.
class DealerWorld : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    terrain = GameObject::Create("Island")->AddComponent<TerrainGenerator>();
    dealer = GameObject::Create("Dealer")->AddComponent<BuildorderBrainB>();
    // The special packs stay out of liBBPacksAll, so the first ordinary pack has index 0.
    dealer->bbPackWaterPlateau = NamedPack("Water plateau");
    dealer->bbPackWallPlateau = NamedPack("Wall plateau");
    dealer->bbPackAncientStatue = NamedPack("Ancient statue");
  }

  /// A building kind template (outside the scene) with a structure id and a Building.
  GameObject* Kind(const std::string& name, std::function<void(Building&)> set = {}) {
    GameObject* go = GameObject::CreateDetached(name);
    go->AddComponent<StructureID>()->iID = ++lastId;
    Building* b = go->AddComponent<Building>();
    b->strBuildingName = name;
    // Runs last, so a test can override anything set above, the name included.
    if (set) set(*b);
    return go;
  }

  static std::shared_ptr<BBPack> NamedPack(const std::string& name, std::vector<GameObject*> buildings = {},
                                           std::function<void(BBPack&)> set = {}) {
    auto pack = std::make_shared<BBPack>();
    pack->strPackName = name;
    for (GameObject* go : buildings) pack->liGoBuildings.emplace_back(go);
    if (set) set(*pack);
    return pack;
  }

  /// An ordinary pack, appended to the dealer's list.
  std::shared_ptr<BBPack> Pack(const std::string& name, std::vector<GameObject*> buildings = {},
                               std::function<void(BBPack&)> set = {}) {
    dealer->liBBPacksAll.push_back(NamedPack(name, std::move(buildings), std::move(set)));
    return dealer->liBBPacksAll.back();
  }

  static std::vector<std::string> Names(const BuildorderBrainB::PackList& packs) {
    std::vector<std::string> out;
    for (const auto& p : packs) out.push_back(p ? p->strPackName.term : "<none>");
    // A null entry becomes visible text, so a comparison fails readably instead of dereferencing
    // null.
    return out;
  }
  static std::vector<std::string> Names(const BuildorderBrainB::GoList& gos) {
    std::vector<std::string> out;
    for (const auto& g : gos) out.push_back(g ? g->name : "<none>");
    return out;
  }

  TerrainGenerator* terrain = nullptr;
  BuildorderBrainB* dealer = nullptr;
  // Incremented before use: the first kind gets 101, the next 102. A repeated SetUp does not
  // restart it.
  int lastId = 100;
};

}  // namespace pel::test
