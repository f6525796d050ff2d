// Pack dealer: special packs, tolerance, unlocking, dealing, quotas, the ratio rule, offers, pack indices.
#include "game/buildorder_brain_b.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/dealer_fixture.h"
#include "game/list_tools.h"

namespace pel::test {
namespace {

using Packs = std::vector<std::string>;
using Gos = std::vector<std::string>;

class DealerTest : public DealerWorld {
 protected:
  /// Draws one value per call from a copy of the given state, as the dealer would.
  static std::vector<int32_t> Draws(Random::State from, const std::vector<int32_t>& ranges) {
    const Random::State saved = Random::GetState();
    Random::SetState(from);
    std::vector<int32_t> out;
    for (int32_t n : ranges) out.push_back(Random::Range(0, n));
    Random::SetState(saved);
    return out;
  }
  static size_t Count(const BuildorderBrainB::GoList& list, const GameObject* go) {
    return static_cast<size_t>(std::count(list.begin(), list.end(), go));
  }
};

TEST_F(DealerTest, PerIslandInitialisationListsOrdinaryPacksThenTheThreeSpecialOnes) {
  Pack("Farming");
  Pack("Fishing");
  GameObject* house = Kind("House");
  dealer->liGoGuaranteedNext.emplace_back(house);  // as a load would leave it
  dealer->randomStateForNextChoice = {1, 2, 3, 4};
  dealer->CheckShuffled();
  EXPECT_TRUE(dealer->bShuffled);
  EXPECT_EQ(Names(dealer->liBBPackUnlockableRemaining),
            Packs({"Farming", "Fishing", "Water plateau", "Wall plateau", "Ancient statue"}));
  EXPECT_EQ(Names(dealer->liGoGuaranteedNext), Gos({"House"}));
  EXPECT_EQ(dealer->randomStateForNextChoice, (Random::State{1, 2, 3, 4}));

  // Once initialised, a further check leaves the island's progress alone; a reset starts it again.
  dealer->UnlockBBPack(dealer->liBBPacksAll[0]);
  dealer->inventoryReceivedBuildings.Add(house, 2);
  dealer->CheckShuffled();
  EXPECT_EQ(dealer->liBBPackUnlockableRemaining.size(), 4u);
  dealer->Reset();
  EXPECT_EQ(dealer->liBBPackUnlockableRemaining.size(), 5u);
  EXPECT_TRUE(dealer->liGoUnlockedBuildings.empty());
  EXPECT_TRUE(dealer->liGoRemaining.empty());
  EXPECT_EQ(dealer->inventoryReceivedBuildings.IGet(house), 0);
}

TEST_F(DealerTest, SpecialIslandsOfferTheirSpecialPackAloneWhileItRemains) {
  struct Case {
    bool water, vertical, ancient;
    Packs unlockedFirst;  // special packs already chosen on this island
    Packs expected;
  };
  const Case cases[] = {
      {true, false, false, {}, {"Water plateau"}},
      {false, true, false, {}, {"Wall plateau"}},
      {false, false, true, {}, {"Ancient statue"}},
      {true, true, true, {}, {"Water plateau"}},  // water first, then vertical, then ancient
      {true, true, true, {"Water plateau"}, {"Wall plateau"}},
      {true, true, true, {"Water plateau", "Wall plateau"}, {"Ancient statue"}},
      // With its special pack gone, the island offers the ordinary packs again.
      {true, false, false, {"Water plateau"}, {"Always", "Farming"}},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    SetUp();
    Pack("Farming");
    Pack("Always", {}, [](BBPack& p) { p.bAlwaysShowWhenAvailable = true; });
    // The special packs would qualify as ordinary ones too; precedence does not ask.
    for (const auto& special : {dealer->bbPackWaterPlateau, dealer->bbPackWallPlateau, dealer->bbPackAncientStatue})
      special->iMinimumRequiredTotalUnlocks = 99;
    terrain->bWaterHeavy = c.water;
    terrain->bVertical = c.vertical;
    terrain->bAncient = c.ancient;
    dealer->CheckShuffled();
    for (const std::string& name : c.unlockedFirst)
      for (const auto& p : dealer->liBBPackUnlockableRemaining)
        if (p->strPackName.term == name) {
          dealer->UnlockBBPack(p);
          break;
        }
    EXPECT_EQ(Names(dealer->LiBBPacksGetUnlockable(2)), c.expected) << c.water << c.vertical << c.ancient;
  }
}

TEST_F(DealerTest, ToleranceForgivesMissingRequirementsAndUnlocksOneStepAtATime) {
  GameObject* a = Kind("A");
  for (const auto& special : {dealer->bbPackWaterPlateau, dealer->bbPackWallPlateau, dealer->bbPackAncientStatue})
    special->iMinimumRequiredTotalUnlocks = 99;  // keep the special packs out of this
  auto needsD = Pack("Needs D", {}, [&](BBPack& p) { p.liGoRequirements = {a, Kind("D")}; });
  Pack("Needs E and F", {}, [&](BBPack& p) { p.liGoRequirements = {Kind("E"), Kind("F")}; });
  auto five = Pack("Five kinds", {}, [](BBPack& p) { p.iMinimumRequiredTotalUnlocks = 5; });
  Pack("Six kinds", {}, [](BBPack& p) { p.iMinimumRequiredTotalUnlocks = 6; });
  auto winter = Pack("Winter only", {}, [](BBPack& p) { p.eAvailableIn = BBPack::EAvailableIn::Winter; });
  dealer->CheckShuffled();
  dealer->UnlockBBPack(NamedPack("Start", {a, Kind("B"), Kind("C")}));
  ASSERT_EQ(dealer->liGoUnlockedBuildings.size(), 3u);

  // Nothing qualifies as authored; one missing requirement is forgiven at tolerance 1, which
  // ends the search before the packs that need tolerance 2.
  EXPECT_FALSE(dealer->BCanUlockThisPack(*needsD, terrain, 0));
  EXPECT_TRUE(dealer->BCanUlockThisPack(*needsD, terrain, 1));
  EXPECT_EQ(Names(dealer->LiBBPacksGetUnlockable()), Packs({"Needs D"}));

  // With that pack gone: two missing requirements, and five kinds with three unlocked, both
  // need tolerance 2; six kinds would need 3.
  dealer->UnlockBBPack(needsD);
  for (int t = 0; t <= 3; ++t) EXPECT_EQ(dealer->BCanUlockThisPack(*five, terrain, t), t >= 2) << t;
  EXPECT_EQ(Names(dealer->LiBBPacksGetUnlockable()), Packs({"Needs E and F", "Five kinds"}));

  // Tolerance stops at 10: 13 kinds with three unlocked qualify, 14 never do.
  dealer->liBBPackUnlockableRemaining = {NamedPack("Far", {}, [](BBPack& p) { p.iMinimumRequiredTotalUnlocks = 14; })};
  EXPECT_TRUE(dealer->LiBBPacksGetUnlockable().empty());
  dealer->liBBPackUnlockableRemaining = {NamedPack("Near", {}, [](BBPack& p) { p.iMinimumRequiredTotalUnlocks = 13; })};
  EXPECT_EQ(Names(dealer->LiBBPacksGetUnlockable()), Packs({"Near"}));

  // A season is never relaxed.
  dealer->liBBPackUnlockableRemaining = {winter};
  EXPECT_TRUE(dealer->LiBBPacksGetUnlockable().empty());
  terrain->bSnow = true;
  EXPECT_EQ(Names(dealer->LiBBPacksGetUnlockable()), Packs({"Winter only"}));
}

TEST_F(DealerTest, ResourceAndSeasonConditionsFollowTheIslandsTerrainFacts) {
  struct Case {
    const char* what;
    std::function<void(BBPack&)> pack;
    std::function<void(TerrainGenerator&)> island;
    bool qualifies;
  };
  const Case cases[] = {
      {"gold allowed", [](BBPack& p) { p.bRequiresGold = true; }, [](TerrainGenerator&) {}, true},
      {"gold barred", [](BBPack& p) { p.bRequiresGold = true; }, [](TerrainGenerator& t) { t.bAllowGoldUnlocks = false; }, false},
      {"grass barred", [](BBPack& p) { p.bRequiresGrass = true; }, [](TerrainGenerator& t) { t.bAllowGrassUnlocks = false; }, false},
      {"rock barred", [](BBPack& p) { p.bRequiresRock = true; }, [](TerrainGenerator& t) { t.bAllowRockUnlocks = false; }, false},
      {"sand barred", [](BBPack& p) { p.bRequiresSand = true; }, [](TerrainGenerator& t) { t.bAllowSandUnlocks = false; }, false},
      {"wood barred", [](BBPack& p) { p.bRequiresWood = true; }, [](TerrainGenerator& t) { t.bAllowWoodUnlocks = false; }, false},
      {"no sand on sand", [](BBPack& p) { p.bRequiresNoSand = true; }, [](TerrainGenerator&) {}, false},
      {"no sand without", [](BBPack& p) { p.bRequiresNoSand = true; }, [](TerrainGenerator& t) { t.bAllowSandUnlocks = false; }, true},
      {"summer on snow", [](BBPack& p) { p.eAvailableIn = BBPack::EAvailableIn::Summer; }, [](TerrainGenerator& t) { t.bSnow = true; }, false},
      {"summer", [](BBPack& p) { p.eAvailableIn = BBPack::EAvailableIn::Summer; }, [](TerrainGenerator&) {}, true},
      {"winter", [](BBPack& p) { p.eAvailableIn = BBPack::EAvailableIn::Winter; }, [](TerrainGenerator&) {}, false},
      {"both on snow", [](BBPack&) {}, [](TerrainGenerator& t) { t.bSnow = true; }, true},
  };
  for (const Case& c : cases) {
    TerrainGenerator island;
    c.island(island);
    BBPack pack;
    c.pack(pack);
    // A barred resource is never relaxed by tolerance.
    EXPECT_EQ(dealer->BCanUlockThisPack(pack, &island, 10), c.qualifies) << c.what;
  }
}

TEST_F(DealerTest, UnlockingQueuesEachBuildingAndTheWallPlateauThreeTimesButNeverDecksIt) {
  GameObject* wall = Kind("Wall plateau", [](Building& b) { b.iAmount = 4; });
  GameObject* house = Kind("House", [](Building& b) { b.iAmount = 3; b.iAmountWater = 2; });
  dealer->goWallPlateau = wall;
  auto pack = Pack("Walls", {wall, house});
  dealer->CheckShuffled();
  dealer->UnlockBBPack(pack);
  EXPECT_EQ(Names(dealer->liGoGuaranteedNext), Gos({"Wall plateau", "Wall plateau", "Wall plateau", "House"}));
  EXPECT_EQ(Names(dealer->liGoUnlockedBuildings), Gos({"Wall plateau", "House"}));
  EXPECT_EQ(Names(dealer->liGoRemaining), Gos({"House", "House", "House"}));
  EXPECT_EQ(Names(dealer->liBBPackUnlockableRemaining),
            Packs({"Water plateau", "Wall plateau", "Ancient statue"}));

  // A second pack with the same kinds queues them again but unlocks and decks nothing new;
  // on a water-heavy island new kinds bring their water copies.
  terrain->bWaterHeavy = true;
  GameObject* boat = Kind("Boat", [](Building& b) { b.iAmount = 1; b.iAmountWater = 2; });
  dealer->UnlockBBPack(NamedPack("Again", {house, wall, boat}));
  EXPECT_EQ(Count(dealer->liGoGuaranteedNext, wall), 6u);
  EXPECT_EQ(Count(dealer->liGoGuaranteedNext, house), 2u);
  EXPECT_EQ(Count(dealer->liGoRemaining, wall), 0u);
  EXPECT_EQ(Count(dealer->liGoRemaining, house), 3u);
  EXPECT_EQ(Count(dealer->liGoRemaining, boat), 3u);
  EXPECT_EQ(Names(dealer->liGoUnlockedBuildings), Gos({"Wall plateau", "House", "Boat"}));
}

TEST_F(DealerTest, UnlockingShufflesTheDeckWithTheEngineGenerator) {
  GameObject* a = Kind("A", [](Building& b) { b.iAmount = 2; });
  GameObject* b = Kind("B", [](Building& b) { b.iAmount = 2; });
  GameObject* c = Kind("C", [](Building& b) { b.iAmount = 2; });
  dealer->CheckShuffled();
  Random::InitState(7);
  const Random::State before = Random::GetState();
  dealer->UnlockBBPack(NamedPack("All", {a, b, c}));
  const Random::State after = Random::GetState();
  // The deck is built as A A B B C C and then shuffled from the same generator state.
  std::vector<std::string> expected = {"A", "A", "B", "B", "C", "C"};
  Random::SetState(before);
  ListTools::Shuffle(expected);
  EXPECT_EQ(Names(dealer->liGoRemaining), expected);
  EXPECT_EQ(after, Random::GetState());
  EXPECT_NE(after, before);
}

TEST_F(DealerTest, DealingTakesTheQueueFirstThenDrawsFromTheDeckAndRefillsIt) {
  GameObject* house = Kind("House", [](Building& b) { b.iAmount = 2; });
  GameObject* well = Kind("Well", [](Building& b) { b.iAmount = 1; b.iAmountWater = 1; });
  GameObject* statue = Kind("Statue", [](Building& b) { b.bReAddIntoDeck = false; });
  dealer->CheckShuffled();
  dealer->UnlockBBPack(NamedPack("Village", {house, well, statue}));
  ASSERT_EQ(dealer->liGoRemaining.size(), 4u);

  // The queue is dealt from its front, and each dealt kind leaves one copy of the deck.
  EXPECT_EQ(dealer->GoGetBuilding(), house);
  EXPECT_EQ(dealer->GoGetBuilding(), well);
  EXPECT_EQ(dealer->GoGetBuilding(), statue);
  EXPECT_EQ(Names(dealer->liGoRemaining), Gos({"House"}));
  EXPECT_TRUE(dealer->liGoGuaranteedNext.empty());

  // Then the deck; the draw position is the engine generator's next value.
  EXPECT_EQ(dealer->GoGetBuilding(), house);
  EXPECT_TRUE(dealer->liGoRemaining.empty());

  // An empty deck is refilled from the kinds that go back in, in unlock order (a water-heavy
  // island adds the water copies), and the draw is made on the refilled deck.
  terrain->bWaterHeavy = true;
  Random::InitState(3);
  const int32_t at = Draws(Random::GetState(), {4})[0];
  const std::vector<std::string> refill = {"House", "House", "Well", "Well"};
  pel::GameObject* dealt = dealer->GoGetBuilding();
  ASSERT_NE(dealt, nullptr);
  EXPECT_EQ(dealt->name, refill[at]);
  EXPECT_EQ(dealer->liGoRemaining.size(), 3u);
  EXPECT_EQ(dealer->inventoryReceivedBuildings.IGet(house) + dealer->inventoryReceivedBuildings.IGet(well), 4);
  EXPECT_EQ(dealer->inventoryReceivedBuildings.IGet(statue), 1);
}

TEST_F(DealerTest, NothingIsDealtWhenNoUnlockedKindGoesBackIntoTheDeck) {
  GameObject* statue = Kind("Statue", [](Building& b) { b.bReAddIntoDeck = false; });
  dealer->CheckShuffled();
  EXPECT_EQ(dealer->GoGetBuilding(), nullptr);  // nothing unlocked at all
  dealer->UnlockBBPack(NamedPack("Statue", {statue}));
  // Dealt from the queue, it takes its one deck copy along; it never goes back in.
  EXPECT_EQ(dealer->GoGetBuilding(), statue);
  EXPECT_TRUE(dealer->liGoRemaining.empty());
  EXPECT_EQ(dealer->GoGetBuilding(), nullptr);
  EXPECT_EQ(dealer->inventoryReceivedBuildings.IGet(statue), 1);
}

TEST_F(DealerTest, TheRatioRuleHoldsAKindBackUntilEnoughOfItsRelationWereDealtExceptOnSnow) {
  GameObject* house = Kind("House");
  GameObject* farm = Kind("Farm", [&](Building& b) {
    b.goRequiredRelation = house;
    b.fRequiredRelationAmount = 2;
  });
  dealer->CheckShuffled();
  struct Case {
    int houses, farms;
    bool snow, allowed;
  };
  const Case cases[] = {
      {0, 0, false, false}, {1, 0, false, false}, {2, 0, false, true},  {3, 1, false, false},
      {4, 1, false, true},  {0, 0, true, true},   {1, 5, true, true},
  };
  for (const Case& c : cases) {
    dealer->inventoryReceivedBuildings.Set(house, c.houses);
    dealer->inventoryReceivedBuildings.Set(farm, c.farms);
    terrain->bSnow = c.snow;
    EXPECT_EQ(dealer->BCanGiveOutThisBuilding(farm), c.allowed) << c.houses << " " << c.farms << " " << c.snow;
  }
  // A kind without a relation and no amount always qualifies; one with an amount but no relation never.
  EXPECT_TRUE(dealer->BCanGiveOutThisBuilding(house));
  terrain->bSnow = false;
  GameObject* orphan = Kind("Orphan", [](Building& b) { b.fRequiredRelationAmount = 0.5f; });
  EXPECT_FALSE(dealer->BCanGiveOutThisBuilding(orphan));
}

TEST_F(DealerTest, DealsFromTheDeckKeepTheRatioOfAKindToItsRelation) {
  GameObject* house = Kind("House", [](Building& b) { b.iAmount = 12; });
  GameObject* farm = Kind("Farm", [&](Building& b) {
    b.iAmount = 12;
    b.goRequiredRelation = house;
    b.fRequiredRelationAmount = 2;
  });
  for (bool snow : {false, true}) {
    dealer->Reset();
    terrain->bSnow = snow;
    Random::InitState(11);
    dealer->UnlockBBPack(NamedPack("Farmstead", {farm, house}));
    dealer->liGoGuaranteedNext.clear();
    int houses = 0, farms = 0;
    bool farmBeforeTwoHouses = false;
    for (int i = 0; i < 18; ++i) {
      GameObject* go = dealer->GoGetBuilding();
      if (go == farm) {
        ++farms;
        if (2 * farms > houses) farmBeforeTwoHouses = true;
      } else {
        ++houses;
      }
    }
    // Off snow every farm waits for two houses; the deck (half farms) makes snow break that.
    EXPECT_EQ(farmBeforeTwoHouses, snow) << snow;
  }
}

TEST_F(DealerTest, AfterAHundredRejectedDrawsTheLastDrawIsDealtAnyway) {
  GameObject* house = Kind("House");
  GameObject* farm = Kind("Farm", [&](Building& b) {
    b.iAmount = 3;
    b.goRequiredRelation = house;
    b.fRequiredRelationAmount = 1;
  });
  // Off snow every draw of a farm is rejected (no house was dealt): exactly 100 draws, then the
  // farm anyway. On snow the first draw is accepted.
  for (bool snow : {false, true}) {
    dealer->Reset();
    terrain->bSnow = snow;
    dealer->UnlockBBPack(NamedPack("Farms", {farm}));
    dealer->liGoGuaranteedNext.clear();
    Random::InitState(5);
    for (int i = 0; i < (snow ? 1 : 100); ++i) Random::Range(0, 3);
    const Random::State expected = Random::GetState();
    Random::InitState(5);
    EXPECT_EQ(dealer->GoGetBuilding(), farm) << snow;
    EXPECT_EQ(Random::GetState(), expected) << snow;
    EXPECT_EQ(dealer->liGoRemaining.size(), 2u);
  }
}

TEST_F(DealerTest, QuotasQueueTheWholePartAndTheFractionByOneDrawPerKind) {
  GameObject* half = Kind("One and a half", [](Building& b) { b.fAmountPerUnlocks = 1.5f; });
  GameObject* none = Kind("None");
  GameObject* water = Kind("Water", [](Building& b) {
    b.fAmountPerUnlocks = 0.25f;
    b.fAmountPerUnlocksWater = 1.0f;
    b.fAmountPerUnlocksVertical = 2.0f;
  });
  Pack("Next");  // something must still qualify
  dealer->CheckShuffled();
  dealer->UnlockBBPack(NamedPack("Start", {half, none, water}));
  std::map<size_t, int> seen;  // copies of the 1.5 kind -> how often
  for (int32_t seed = 1; seed <= 40; ++seed) {
    for (bool waterHeavy : {false, true}) {
      terrain->bWaterHeavy = waterHeavy;
      dealer->liGoGuaranteedNext.clear();
      Random::InitState(seed);
      // One value per unlocked kind, in unlock order.
      float v[3];
      for (float& x : v) x = Random::value();
      const Random::State afterDraws = Random::GetState();
      Random::InitState(seed);
      dealer->SetNextGuaranteedBuilings();
      EXPECT_EQ(Random::GetState(), afterDraws);
      const size_t halves = Count(dealer->liGoGuaranteedNext, half);
      EXPECT_EQ(halves, v[0] < 0.5f ? 2u : 1u) << seed;
      EXPECT_EQ(Count(dealer->liGoGuaranteedNext, none), 0u);
      // 0.25 alone, 1.25 on a water-heavy island.
      EXPECT_EQ(Count(dealer->liGoGuaranteedNext, water), (waterHeavy ? 1u : 0u) + (v[2] < 0.25f ? 1u : 0u)) << seed;
      ++seen[halves];
    }
  }
  // Both outcomes of the 1.5 draw turn up.
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_EQ(seen.size(), 2u);

  // A vertical island adds its part too, and the queue keeps what it held before.
  terrain->bWaterHeavy = false;
  terrain->bVertical = true;
  dealer->liGoGuaranteedNext = {none};
  Random::InitState(2);
  dealer->SetNextGuaranteedBuilings();
  EXPECT_EQ(dealer->liGoGuaranteedNext.front(), none);
  EXPECT_GE(Count(dealer->liGoGuaranteedNext, water), 2u);
}

TEST_F(DealerTest, QuotasAreNotQueuedOnceNoPackQualifies) {
  GameObject* house = Kind("House", [](Building& b) { b.fAmountPerUnlocks = 3; });
  dealer->CheckShuffled();
  dealer->UnlockBBPack(NamedPack("Start", {house}));
  dealer->liBBPackUnlockableRemaining.clear();
  dealer->liGoGuaranteedNext.clear();
  const Random::State before = Random::GetState();
  dealer->SetNextGuaranteedBuilings();
  EXPECT_TRUE(dealer->liGoGuaranteedNext.empty());
  EXPECT_EQ(Random::GetState(), before);
}

TEST_F(DealerTest, AlwaysShownPacksAreAllOfferedInReverseOrderBeyondTheOfferSize) {
  dealer->bbPackWaterPlateau->iMinimumRequiredTotalUnlocks = 99;
  dealer->bbPackWallPlateau->iMinimumRequiredTotalUnlocks = 99;
  dealer->bbPackAncientStatue->iMinimumRequiredTotalUnlocks = 99;
  auto always = [](BBPack& p) { p.bAlwaysShowWhenAvailable = true; };
  Pack("Plain 1");
  Pack("Always 1", {}, always);
  Pack("Always 2", {}, always);
  Pack("Plain 2");
  Pack("Always 3", {}, always);
  dealer->randomStateForNextChoice = {11, 22, 33, 44};
  EXPECT_EQ(Names(dealer->LiBBPacksGetUnlockable(2)), Packs({"Always 3", "Always 2", "Always 1"}));
  // No random pick was needed, so the stored state did not move.
  EXPECT_EQ(dealer->randomStateForNextChoice, (Random::State{11, 22, 33, 44}));

  // One always-shown pack leaves room for one random pick among the others.
  dealer->liBBPackUnlockableRemaining = {dealer->liBBPacksAll[0], dealer->liBBPacksAll[1], dealer->liBBPacksAll[3]};
  const int32_t pick = Draws(dealer->randomStateForNextChoice, {2})[0];
  const Packs plain = {"Plain 1", "Plain 2"};
  EXPECT_EQ(Names(dealer->LiBBPacksGetUnlockable(2)), Packs({"Always 1", plain[pick]}));
}

TEST_F(DealerTest, OffersDrawFromTheStoredStateAndLeaveTheEngineSequenceAlone) {
  for (int i = 1; i <= 5; ++i) Pack("Pack " + std::to_string(i));
  dealer->CheckShuffled();
  dealer->liBBPackUnlockableRemaining.resize(5);  // the ordinary packs only
  const Random::State stored{123456, -7, 99, 2024};

  Random::InitState(42);
  const Random::State engine = Random::GetState();
  dealer->randomStateForNextChoice = stored;
  const Packs first = Names(dealer->LiBBPacksGetUnlockable(2));
  const Random::State storedAfter = dealer->randomStateForNextChoice;
  EXPECT_EQ(Random::GetState(), engine);

  // The picks are two draws from the stored state: a position among 5, then among the 4 left.
  const std::vector<int32_t> at = Draws(stored, {5, 4});
  Packs left = {"Pack 1", "Pack 2", "Pack 3", "Pack 4", "Pack 5"};
  Packs expected;
  for (int32_t i : at) {
    expected.push_back(left[i]);
    left.erase(left.begin() + i);
  }
  EXPECT_EQ(first, expected);
  Random::SetState(stored);
  Random::Range(0, 5);
  Random::Range(0, 4);
  EXPECT_EQ(storedAfter, Random::GetState());
  Random::SetState(engine);

  // The same stored state and packs give the same offer (as after a reload), whatever the
  // engine generator holds meanwhile; the next offer goes on from the advanced state.
  Random::InitState(9);
  dealer->randomStateForNextChoice = stored;
  EXPECT_EQ(Names(dealer->LiBBPacksGetUnlockable(2)), first);
  EXPECT_EQ(dealer->randomStateForNextChoice, storedAfter);
  Random::InitState(9);
  const uint32_t engineNext = Random::Next();
  Random::InitState(9);
  (void)dealer->LiBBPacksGetUnlockable(2);
  EXPECT_EQ(Random::Next(), engineNext);

  // After a choice the stored state is all zeros, from which xorshift never moves: the offer
  // starts from the engine's state instead, and the engine's own sequence is still left alone.
  for (int32_t seed : {5, 6, 7, 8}) {
    Random::InitState(seed);
    const Random::State engineNow = Random::GetState();
    dealer->randomStateForNextChoice = {};
    const Packs fromZero = Names(dealer->LiBBPacksGetUnlockable(2));
    EXPECT_EQ(Random::GetState(), engineNow);
    EXPECT_NE(dealer->randomStateForNextChoice, Random::State{});
    dealer->randomStateForNextChoice = engineNow;
    EXPECT_EQ(Names(dealer->LiBBPacksGetUnlockable(2)), fromZero) << "seed " << seed;
  }
}

TEST_F(DealerTest, PackIndicesNameTheSpecialPacksNegativeAndTheOthersByPosition) {
  auto farming = Pack("Farming");
  auto fishing = Pack("Fishing");
  const BuildorderBrainB::PackList packs = {fishing, dealer->bbPackAncientStatue, farming,
                                            dealer->bbPackWaterPlateau, dealer->bbPackWallPlateau};
  const std::vector<int> indices = dealer->LiIBBPacksToIndecies(packs);
  EXPECT_EQ(indices, std::vector<int>({1, -3, 0, -1, -2}));
  auto back = dealer->LiBBPackFromIndecies(indices);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, packs);

  for (const std::vector<int>& corrupt : {std::vector<int>{0, 2}, std::vector<int>{-4}}) {
    auto bad = dealer->LiBBPackFromIndecies(corrupt);
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().find(std::to_string(corrupt.back())), std::string::npos) << bad.error();
  }
  // A pack from nowhere is stored as -1.
  EXPECT_EQ(dealer->LiIBBPacksToIndecies({NamedPack("Stray")}), std::vector<int>({-1}));
}

}  // namespace
}  // namespace pel::test
