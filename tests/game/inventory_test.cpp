// Inventory<T>: counts over parallel lists, first-seen order, absent items, overwrite and clear.
#include "game/inventory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InventoryTest, CountsItemsInFirstSeenOrder) {
  Inventory<std::string> inv;
  EXPECT_EQ(inv.IGet("house"), 0);
  inv.Add("house", 2);
  inv.Add("farm", 1);
  inv.Add("house", -3);
  inv.Set("farm", 5);
  inv.Set("well", 4);
  EXPECT_EQ(inv.liT, std::vector<std::string>({"house", "farm", "well"}));
  EXPECT_EQ(inv.liIAmount, std::vector<int>({-1, 5, 4}));
  EXPECT_EQ(inv.IGet("farm"), 5);
  inv.Clear();
  EXPECT_TRUE(inv.liT.empty());
  EXPECT_TRUE(inv.liIAmount.empty());
  EXPECT_EQ(inv.IGet("house"), 0);
}

TEST(InventoryTest, ACountListShorterThanTheItemsReadsAsAbsentInsteadOfOverrunning) {
  // As a damaged save could leave it.
  Inventory<int> inv;
  inv.liT = {1, 2, 3};
  inv.liIAmount = {10};
  EXPECT_EQ(inv.IGet(1), 10);
  EXPECT_EQ(inv.IGet(3), 0);
}

}  // namespace
