// Reading rules: classes and members matched by name in any order, missing members at their
// zero value, unknown members skipped, any id numbering, forward references.
#include <gtest/gtest.h>

#include <string>

#include "persistence/game_files.h"
#include "persistence/nrbf_format.h"

namespace {

// Builds a stream byte by byte, the way another writer might lay it out.
struct Stream {
  std::vector<uint8_t> b;
  Stream& U8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Stream& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return *this;
  }
  Stream& Str(std::string_view s) {
    size_t n = s.size();
    do {
      uint8_t c = n & 0x7f;
      n >>= 7;
      b.push_back(c | (n ? 0x80 : 0));
    } while (n);
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
};

constexpr uint8_t kPrimitive = 0, kSystemClass = 3, kPrimitiveArray = 7;
constexpr uint8_t kInt32 = 8, kBoolean = 1, kInt64 = 9;

TEST(NrbfReadingRules, MembersByNameInAnyOrderWithOddIdsAndUnknownMembers) {
  Stream s;
  s.U8(0).I32(1000).I32(-1).I32(1).I32(0);             // header: root 1000
  s.U8(12).I32(77).Str(NrbfNames::kGameLibrary);       // library 77
  s.U8(5).I32(1000).Str("Stats").I32(5);               // root, members out of order
  s.Str("liIPlacedBuildings").Str("sFieldOfAnOlderLayout").Str("iHighscore").Str("bGlobalStats").Str("arNames");
  s.U8(kSystemClass).U8(kPrimitive).U8(kPrimitive).U8(kPrimitive).U8(6 /* StringArray */);
  s.Str(NrbfNames::kIntList).U8(kInt64).U8(kInt32).U8(kBoolean);
  s.I32(77);
  s.U8(9).I32(-5);                                      // forward reference, negative id
  s.I32(1).I32(2);                                      // the unknown Int64
  s.I32(42);                                            // iHighscore
  s.U8(1);                                              // bGlobalStats
  // An unknown string array in place: a string, a reference to it and an empty slot.
  s.U8(17).I32(900).I32(3).U8(6).I32(901).Str("a").U8(9).I32(901).U8(10);
  s.U8(4).I32(-5).Str(NrbfNames::kIntList).I32(2);      // the list, _size before _items
  s.Str("_size").Str("_items").U8(kPrimitive).U8(kPrimitiveArray).U8(kInt32).U8(kInt32);
  s.I32(2).U8(9).I32(123456);
  s.U8(15).I32(123456).I32(4).U8(kInt32).I32(9).I32(8).I32(7).I32(6);  // capacity 4, size 2
  s.U8(11);

  auto r = DecodeStats(s.b);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->bGlobalStats);
  EXPECT_EQ(r->iHighscore, 42);
  EXPECT_EQ(r->liIPlacedBuildings, (std::vector<int>{9, 8}));
  // Members the file lacks are zero, not the constructor's values.
  EXPECT_EQ(r->iMaxIslandsReachedInAnyOrThisRun, 0);
  EXPECT_EQ(r->iTotalIslandsReached, 0);
  EXPECT_TRUE(r->liIScorePerBuilding.empty());
}

TEST(NrbfReadingRules, AFileOfAnOlderSaveLayoutLoadsWithZeroes) {
  Stream s;
  s.U8(0).I32(1).I32(-1).I32(1).I32(0);
  s.U8(12).I32(2).Str(NrbfNames::kGameLibrary);
  s.U8(5).I32(1).Str("SaveGame").I32(2).Str("iScore").Str("iRequiredScoreForNextPack");
  s.U8(kPrimitive).U8(kPrimitive).U8(kInt32).U8(kInt32).I32(2);
  s.I32(55).I32(60);
  s.U8(11);
  auto r = DecodeSaveGame(s.b);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->iScore, 55);
  EXPECT_EQ(r->iRequiredScoreForNextPack, 60);
  EXPECT_EQ(r->iRequiredScoreForNextIsland, 0);  // zero, not the constructor's -1
  EXPECT_EQ(r->iCurrendIslandGenID, 0);
  EXPECT_TRUE(r->liIPlaceableIds.empty());
  EXPECT_EQ(r->randomStateIslandCreation, pel::Random::State{});
  EXPECT_EQ(r->statsMatch.iTotalIslandsReached, 0);
}

TEST(NrbfReadingRules, ArraysOfObjectsAndBoxedValuesFromOtherWritersAreRead) {
  // A transform list whose array is an ArraySingleObject, and an int given as a boxed value.
  Stream s;
  s.U8(0).I32(1).I32(-1).I32(1).I32(0);
  s.U8(12).I32(2).Str(NrbfNames::kGameLibrary);
  s.U8(5).I32(1).Str("SaveGame").I32(2).Str("liSeriTransOfPlaceables").Str("iScore");
  s.U8(kSystemClass).U8(2 /* Object */).Str(NrbfNames::kTransformList).I32(2);
  s.U8(9).I32(10);
  s.U8(8).U8(kInt32).I32(-3);  // boxed Int32
  s.U8(4).I32(10).Str(NrbfNames::kTransformList).I32(3).Str("_items").Str("_size").Str("_version");
  s.U8(5 /* ObjectArray */).U8(kPrimitive).U8(kPrimitive).U8(kInt32).U8(kInt32);
  s.U8(9).I32(11).I32(1).I32(0);
  s.U8(16).I32(11).I32(3);  // three slots: one inline transform, two nulls
  s.U8(5).I32(12).Str("SeriTransform").I32(1).Str("iVariation").U8(kPrimitive).U8(kInt32).I32(2).I32(5);
  s.U8(13).U8(2);
  s.U8(11);
  auto r = DecodeSaveGame(s.b);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->iScore, -3);
  ASSERT_EQ(r->liSeriTransOfPlaceables.size(), 1u);
  EXPECT_EQ(r->liSeriTransOfPlaceables[0].iVariation, 5);
  EXPECT_EQ(r->liSeriTransOfPlaceables[0].sv3Position, SeriVector3{});
}

TEST(NrbfReadingRules, NullRecordsReadAsRecordsOfZeroes) {
  // statsMatch null, and a transform list whose one element is null.
  Stream s;
  s.U8(0).I32(1).I32(-1).I32(1).I32(0);
  s.U8(12).I32(2).Str(NrbfNames::kGameLibrary);
  s.U8(5).I32(1).Str("SaveGame").I32(2).Str("statsMatch").Str("liSeriTransformsOfStructIds");
  s.U8(4 /* Class */).U8(kSystemClass).Str("Stats").I32(2).Str(NrbfNames::kTransformList).I32(2);
  s.U8(10).U8(9).I32(3);
  s.U8(4).I32(3).Str(NrbfNames::kTransformList).I32(2).Str("_items").Str("_size");
  s.U8(4).U8(kPrimitive).Str("SeriTransform[]").I32(2).U8(kInt32).U8(9).I32(4).I32(1);
  s.U8(7).I32(4).U8(0).I32(1).I32(1).U8(4).Str("SeriTransform").I32(2).U8(10);
  s.U8(11);
  auto r = DecodeSaveGame(s.b);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->statsMatch.iMaxIslandsReachedInAnyOrThisRun, 0);
  EXPECT_TRUE(r->statsMatch.liIPlacedBuildings.empty());
  ASSERT_EQ(r->liSeriTransformsOfStructIds.size(), 1u);
  EXPECT_EQ(r->liSeriTransformsOfStructIds[0], SeriTransform{});
}

}  // namespace
