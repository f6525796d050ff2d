// The game manager opening a pack: the dealer's queue, then the per-pack quotas, one building per slot.
#include <gtest/gtest.h>

#include "game/dealer_fixture.h"
#include "game/local_game_manager.h"

namespace pel::test {
namespace {

using DealerGameManagerTest = DealerWorld;

TEST_F(DealerGameManagerTest, AnOpenedPackDealsTheChosenBuildingsThenTheQuotas) {
  auto* gm = GameObject::Create("Game")->AddComponent<LocalGameManager>();
  gm->liIGetNewBuildingsAtScore = {0, 20};
  std::vector<std::string> dealt;
  gm->eventAddBuilding.Add([&](GameObject* go) { dealt.push_back(go->name); });
  GameObject* house = Kind("House", [](Building& b) { b.fAmountPerUnlocks = 1; });
  GameObject* farm = Kind("Farm");
  auto chosen = Pack("Village", {house, farm});
  Pack("Later");
  Step();
  gm->liIPlusBuildingButtonsIncludingBuildingCounts = {4};

  // What the choice screen does: ask for the offer, unlock the choice, clear the offer state;
  // then the manager's part.
  const auto offer = dealer->LiBBPacksGetUnlockable(2);
  ASSERT_EQ(offer.size(), 2u);
  dealer->UnlockBBPack(chosen);
  dealer->randomStateForNextChoice = {};
  gm->BuildingPackUnlocked();
  Step();
  // House and Farm from the chosen pack, the House quota, then one draw from the deck.
  ASSERT_EQ(dealt.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(dealt.begin(), dealt.begin() + 3), std::vector<std::string>({"House", "Farm", "House"}));
  EXPECT_EQ(dealer->inventoryReceivedBuildings.IGet(house) + dealer->inventoryReceivedBuildings.IGet(farm), 4);
  EXPECT_TRUE(gm->liIPlusBuildingButtonsIncludingBuildingCounts.empty());
}

}  // namespace
}  // namespace pel::test
