// The dealer, its packs and building kinds read from content files, played through one island.
#include <gtest/gtest.h>

#include "buildings/building.h"
#include "game/buildorder_brain_b.h"
#include "islands/terrain_generator.h"
#include "platform/content/asset_database.h"
#include "platform/content/content_files.h"
#include "support/world.h"

namespace pel::test {
namespace {

// Runs the dealer on JSON content instead of objects built in code. SetUp only writes the files:
// prefabs, packs that refer to them by "@" paths, and a scene whose dealer refers to the packs.
// The test then loads the scene and follows one island through offer, unlock, deal and next offer,
// converting packs to indices and back on the way.
class DealerContentTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    files.Write("prefabs/pier.json", R"({ "name": "Pier", "components": [
        { "type": "StructureID", "iID": 31 },
        { "type": "Building", "strBuildingName": "Pier", "iAmount": 1, "iAmountWater": 2,
          "fAmountPerUnlocks": 0.5, "bReAddIntoDeck": false } ] })");
    files.Write("prefabs/hut.json", R"({ "name": "Hut", "components": [
        { "type": "StructureID", "iID": 32 }, { "type": "Building", "strBuildingName": "Hut", "iAmount": 2 } ] })");
    files.Write("prefabs/wall.json", R"({ "name": "Wall", "components": [
        { "type": "StructureID", "iID": 33 }, { "type": "Building", "strBuildingName": "Wall", "bReAddIntoDeck": false } ] })");
    files.Write("packs/water.json", R"({ "type": "BBPack", "strPackName": "Packs/Water",
        "liGoBuildings": ["@prefabs/pier", "@prefabs/hut"] })");
    // With 99 required kinds and a tolerance that stops at 10, this pack and the statue pack
    // cannot qualify as ordinary ones, which keeps them out of the second offer.
    files.Write("packs/wall.json", R"({ "type": "BBPack", "strPackName": "Packs/Wall", "liGoBuildings": ["@prefabs/wall"],
        "iMinimumRequiredTotalUnlocks": 99 })");
    files.Write("packs/statue.json", R"({ "type": "BBPack", "strPackName": "Packs/Statue", "iMinimumRequiredTotalUnlocks": 99 })");
    files.Write("packs/huts.json", R"({ "type": "BBPack", "strPackName": "Packs/Huts",
        "liGoBuildings": ["@prefabs/hut"], "eAvailableIn": "Summer", "bRequiresSand": true,
        "liGoRequirements": ["@prefabs/pier"], "iMinimumRequiredTotalUnlocks": 2 })");
    // An always-shown pack would join the second offer if it were available; its season alone
    // keeps it out, as the island has no snow.
    files.Write("packs/winter.json", R"({ "type": "BBPack", "strPackName": "Packs/Winter", "eAvailableIn": "Winter",
        "bAlwaysShowWhenAvailable": true })");
    files.Write("scenes/island.json", R"({ "objects": [
        { "name": "Island", "components": [ { "type": "TerrainGenerator", "bWaterHeavy": true } ] },
        { "name": "Dealer", "components": [ { "type": "BuildorderBrainB",
            "liBBPacksAll": ["@packs/huts", "@packs/winter"],
            "bbPackWaterPlateau": "@packs/water", "bbPackWallPlateau": "@packs/wall",
            "bbPackAncientStatue": "@packs/statue", "goWallPlateau": "@prefabs/wall" } ] } ] })");
  }
  ContentFiles files;
};

TEST_F(DealerContentTest, AWaterHeavyIslandFromContentOffersDealsAndStoresItsPacks) {
  AssetDatabase db(files.root());
  auto roots = db.LoadScene("scenes/island");
  ASSERT_TRUE(roots) << roots.error();
  BuildorderBrainB* dealer = BuildorderBrainB::singleton.get();
  ASSERT_NE(dealer, nullptr);
  ASSERT_NE(TerrainGenerator::singleton.get(), nullptr);
  // Loaded separately so that the dealt pointers can be compared with them: the packs' references
  // and this call must yield the same template object.
  auto pier = db.LoadTemplate("prefabs/pier");
  auto hut = db.LoadTemplate("prefabs/hut");
  ASSERT_TRUE(pier && hut);
  ASSERT_EQ(dealer->liBBPacksAll.size(), 2u);
  EXPECT_EQ(dealer->liBBPacksAll[0]->eAvailableIn, BBPack::EAvailableIn::Summer);
  // The pack file does not set this field, so the default term must survive loading.
  EXPECT_EQ(dealer->liBBPacksAll[0]->strPackDescriptionTemplate.term, "Tooltips/Building Pack Description Template 01");

  auto offer = dealer->LiBBPacksGetUnlockable(2);
  // Two packs were asked for, but a special pack is offered alone.
  ASSERT_EQ(offer.size(), 1u);
  EXPECT_EQ(offer[0], dealer->bbPackWaterPlateau);
  // A pack the dealer does not know is also stored as -1, so the pointer check above is what
  // proves this is the water pack.
  EXPECT_EQ(dealer->LiIBBPacksToIndecies(offer), std::vector<int>({-1}));

  // Decks 1 + 2 = 3 piers and 2 huts, 5 copies in all, and queues one of each kind in the pack's
  // order. The two deals below come from that queue, so no random draw affects them.
  dealer->UnlockBBPack(offer[0]);
  // Water copies of the pier come with the water-heavy island.
  EXPECT_EQ(dealer->liGoRemaining.size(), 5u);
  EXPECT_EQ(dealer->GoGetBuilding(), pier.value());
  EXPECT_EQ(dealer->GoGetBuilding(), hut.value());

  // The hut pack needs sand (allowed), summer (no snow), the pier (unlocked) and two kinds.
  offer = dealer->LiBBPacksGetUnlockable(2);
  // Index 0 is the hut pack's position in liBBPacksAll.
  EXPECT_EQ(dealer->LiIBBPacksToIndecies(offer), std::vector<int>({0}));
  // Covers both index ranges: 0 and 1 are list positions, -1 to -3 the water, wall and statue
  // packs. The water pack still resolves although it has been unlocked.
  auto back = dealer->LiBBPackFromIndecies({0, 1, -1, -2, -3});
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ((*back)[1], dealer->liBBPacksAll[1]);
  EXPECT_EQ((*back)[3], dealer->bbPackWallPlateau);
}

}  // namespace
}  // namespace pel::test
