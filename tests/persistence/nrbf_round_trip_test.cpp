// Round trips of the three file records and the exact shape of the graph our writer emits.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "persistence/game_files.h"
#include "persistence/nrbf_reader.h"
#include "persistence/nrbf_writer.h"
#include "persistence/sample_records.h"

namespace {

using Settings = SettingsManager::SettingsData;

// Encodes records, decodes them again and compares every listed field, then parses the encoded
// bytes into a graph to check ids, record order, shared class descriptions and list arrays. The
// two Expect helpers serve the round trips, while RootMember gives the graph tests their way in
// from a member's name. Value checks alone would miss a changed layout that still decodes, which
// is why the graph and null-run tests pin the layout itself.
void ExpectStatsEqual(const Stats& a, const Stats& b) {
  EXPECT_EQ(a.bGlobalStats, b.bGlobalStats);
  EXPECT_EQ(a.iHighscore, b.iHighscore);
  EXPECT_EQ(a.iMaxIslandsReachedInAnyOrThisRun, b.iMaxIslandsReachedInAnyOrThisRun);
  EXPECT_EQ(a.iMaxIslandsReachedInBestRun, b.iMaxIslandsReachedInBestRun);
  EXPECT_EQ(a.iMaxBuildingsInInventoryInAnyOrThisRun, b.iMaxBuildingsInInventoryInAnyOrThisRun);
  EXPECT_EQ(a.iTotalNegativePoints, b.iTotalNegativePoints);
  EXPECT_EQ(a.iTotalScore, b.iTotalScore);
  EXPECT_EQ(a.iTotalIslandsReached, b.iTotalIslandsReached);
  EXPECT_EQ(a.iTotalBuildingsBuilt, b.iTotalBuildingsBuilt);
  EXPECT_EQ(a.fTotalTimePlayed, b.fTotalTimePlayed);
  EXPECT_EQ(a.iBuildingsBuilt, b.iBuildingsBuilt);
  EXPECT_EQ(a.iReceivedBuildings, b.iReceivedBuildings);
  EXPECT_EQ(a.iBuildingPacksUnlocked, b.iBuildingPacksUnlocked);
  EXPECT_EQ(a.liIPlacedBuildings, b.liIPlacedBuildings);
  EXPECT_EQ(a.liIScorePerBuilding, b.liIScorePerBuilding);
  EXPECT_EQ(a.liIReceivedBuildings, b.liIReceivedBuildings);
  EXPECT_EQ(a.liIRequiredScoreForPack, b.liIRequiredScoreForPack);
  EXPECT_EQ(a.liIWentToNextIslandAtScores, b.liIWentToNextIslandAtScores);
}

// The fields are listed by hand, so a new SaveGame member is not compared until it gets a line
// here. The checks are non-fatal, so one run reports all the fields that differ.
void ExpectSaveEqual(const SaveGame& a, const SaveGame& b) {
  EXPECT_EQ(a.liIStructIds, b.liIStructIds);
  EXPECT_EQ(a.liSeriTransformsOfStructIds, b.liSeriTransformsOfStructIds);
  EXPECT_EQ(a.liIPlaceableIds, b.liIPlaceableIds);
  EXPECT_EQ(a.liSeriTransOfPlaceables, b.liSeriTransOfPlaceables);
  EXPECT_EQ(a.iDebugLinearIndexIslandGenerator, b.iDebugLinearIndexIslandGenerator);
  EXPECT_EQ(a.randomStateIslandCreation, b.randomStateIslandCreation);
  EXPECT_EQ(a.liIIslandsInThisRun, b.liIIslandsInThisRun);
  EXPECT_EQ(a.iCurrendIslandGenID, b.iCurrendIslandGenID);
  EXPECT_EQ(a.randomStateBeforeColorGen, b.randomStateBeforeColorGen);
  EXPECT_EQ(a.iGameVersion, b.iGameVersion);
  EXPECT_EQ(a.iScore, b.iScore);
  EXPECT_EQ(a.liIBuildingInventory, b.liIBuildingInventory);
  EXPECT_EQ(a.iRequiredScoreForNextPack, b.iRequiredScoreForNextPack);
  EXPECT_EQ(a.iRequiredScoreForLastPack, b.iRequiredScoreForLastPack);
  EXPECT_EQ(a.iUnlockedBoosterPacks, b.iUnlockedBoosterPacks);
  EXPECT_EQ(a.iRequiredScoreForNextIsland, b.iRequiredScoreForNextIsland);
  EXPECT_EQ(a.iScoreWhenEnteredThisIsland, b.iScoreWhenEnteredThisIsland);
  EXPECT_EQ(a.iCurrentActiveIsland, b.iCurrentActiveIsland);
  EXPECT_EQ(a.iLastGottenBuildingAmountSave, b.iLastGottenBuildingAmountSave);
  EXPECT_EQ(a.liIPlusBuildingButtonsIncludingBuildingCounts, b.liIPlusBuildingButtonsIncludingBuildingCounts);
  EXPECT_EQ(a.iGameMode, b.iGameMode);
  EXPECT_EQ(a.bViewingArchivedIsland, b.bViewingArchivedIsland);
  EXPECT_EQ(a.bBBrainShuffled, b.bBBrainShuffled);
  EXPECT_EQ(a.liIBBPackUnlockableRemaining, b.liIBBPackUnlockableRemaining);
  EXPECT_EQ(a.liGoUnlockedBuildings, b.liGoUnlockedBuildings);
  EXPECT_EQ(a.liGoRemaining, b.liGoRemaining);
  EXPECT_EQ(a.liGoGuaranteedNext, b.liGoGuaranteedNext);
  EXPECT_EQ(a.liIPlacedBuildings, b.liIPlacedBuildings);
  EXPECT_EQ(a.liIPlacedBuildingsAmount, b.liIPlacedBuildingsAmount);
  EXPECT_EQ(a.randomStateNextBuildingChoice, b.randomStateNextBuildingChoice);
  EXPECT_EQ(a.liIBuildingButtonBuildings, b.liIBuildingButtonBuildings);
  EXPECT_EQ(a.liIBuildingButtonVariations, b.liIBuildingButtonVariations);
  EXPECT_EQ(a.liIBuildingButtonVariationsNext, b.liIBuildingButtonVariationsNext);
  EXPECT_EQ(a.liIBBPacksCurrentChoice, b.liIBBPacksCurrentChoice);
  // Stats are compared field by field through the helper, which names the differing field.
  ExpectStatsEqual(a.statsMatch, b.statsMatch);
  EXPECT_EQ(a.bApplyFileDone, b.bApplyFileDone);
}

TEST(NrbfRoundTrip, SaveGameKeepsEveryField) {
  SaveGame in = sample::FilledSaveGame();
  auto out = DecodeSaveGame(EncodeSaveGame(in));
  ASSERT_TRUE(out.ok()) << out.error();
  ExpectSaveEqual(*out, in);
}

TEST(NrbfRoundTrip, FreshSaveGameKeepsItsConstructionValues) {
  SaveGame in;
  auto out = DecodeSaveGame(EncodeSaveGame(in));
  ASSERT_TRUE(out.ok()) << out.error();
  ExpectSaveEqual(*out, in);
  // Literal values, because comparing with the input would not show a changed constructor. They
  // are not zero, so a member missing from the file, which reads as zero, would show up too.
  EXPECT_EQ(out->iCurrendIslandGenID, -1);
  EXPECT_EQ(out->iRequiredScoreForNextIsland, -1);
  EXPECT_EQ(out->statsMatch.iTotalIslandsReached, 1);
}

TEST(NrbfRoundTrip, StatsKeepEveryField) {
  // The flag is written like any other member, so both values have to survive.
  for (bool global : {false, true}) {
    Stats in = sample::FilledStats(global, 1000);
    auto out = DecodeStats(EncodeStats(in));
    ASSERT_TRUE(out.ok()) << out.error();
    ExpectStatsEqual(*out, in);
  }
}

TEST(NrbfRoundTrip, SettingsKeepEveryFieldWithAndWithoutTheOptionalOnes) {
  Settings filled = sample::FilledSettings();
  Settings empty;  // no language, no resolution
  Settings emptyString = filled;
  // An empty string is not the same as no language; the two must stay apart in the file.
  emptyString.gameplayData.currentLanguage = "";
  for (const Settings& in : {filled, empty, emptyString}) {
    auto out = DecodeSettingsData(EncodeSettingsData(in));
    ASSERT_TRUE(out.ok()) << out.error();
    EXPECT_TRUE(*out == in);
    // The comparison above prints only true or false. These two lines tell whether an optional
    // value was lost or appeared from nowhere.
    EXPECT_EQ(out->gameplayData.currentLanguage.has_value(), in.gameplayData.currentLanguage.has_value());
    EXPECT_EQ(out->videoData.resolution.has_value(), in.videoData.resolution.has_value());
  }
}

// Values of the root's members, by name.
const NrbfValue& RootMember(const NrbfGraph& g, std::string_view name) {
  // Needs a successfully parsed graph, as the root is dereferenced unchecked.
  const NrbfObject& root = *g.Root();
  const NrbfClass& c = g.ClassOf(root);
  auto it = std::find(c.memberNames.begin(), c.memberNames.end(), name);
  EXPECT_NE(it, c.memberNames.end()) << name;
  // Member values sit next to each other from root.first, in the order of the class's names, so
  // the name's position is the offset. The reference points into g and must not outlive it.
  return g.values[root.first + (it - c.memberNames.begin())];
}

TEST(NrbfGraphShape, RandomStatesAndStatsTakeTheirIdsInMemberOrder) {
  auto bytes = EncodeSaveGame(sample::FilledSaveGame());
  auto g = NrbfReader::Parse(bytes);
  ASSERT_TRUE(g.ok()) << g.error();
  // The root has id 1 and the libraries 2 and 3, so the first four lists take 4 to 7 and this
  // state takes 8. It is negative because the record is nested in place. The next list takes 9 and
  // the next state 10, and so on down to statsMatch at 24.
  EXPECT_EQ(RootMember(*g, "randomStateIslandCreation").i32, -8);
  EXPECT_EQ(RootMember(*g, "randomStateBeforeColorGen").i32, -10);
  EXPECT_EQ(RootMember(*g, "randomStateNextBuildingChoice").i32, -19);
  // Positive, unlike the random states: statsMatch is a reference to a record written later.
  EXPECT_EQ(RootMember(*g, "statsMatch").i32, 24);
  EXPECT_EQ(RootMember(*g, "liIStructIds").i32, 4);
  ASSERT_EQ(g->libraries.size(), 2u);
  EXPECT_EQ(g->libraries[0], (std::pair<int32_t, std::string>(2, std::string(NrbfNames::kGameLibrary))));
  EXPECT_EQ(g->libraries[1], (std::pair<int32_t, std::string>(3, std::string(NrbfNames::kEngineLibrary))));
}

TEST(NrbfGraphShape, ObjectsFollowTheRootInQueueOrderWithOneClassRecordPerClass) {
  auto bytes = EncodeSaveGame(sample::FilledSaveGame());
  auto g = NrbfReader::Parse(bytes);
  ASSERT_TRUE(g.ok()) << g.error();
  // Ids are given when an object is first referenced and the queue is first in, first out,
  // so the records of referenced objects appear in increasing id order.
  // One counter numbers libraries, objects and (negated) nested records.
  std::vector<int32_t> top;
  // The library ids are already taken, as they come from the same counter.
  std::set<int32_t> used = {2, 3};
  for (const NrbfObject& o : g->objects) {
    if (o.id > 0) top.push_back(o.id);
    // insert reports false for a number already present. Negative ids are compared without their
    // sign, so -8 and 8 would clash.
    EXPECT_TRUE(used.insert(o.id > 0 ? o.id : -o.id).second) << o.id;
  }
  ASSERT_GE(top.size(), 3u);
  EXPECT_EQ(top[0], 1);
  // With duplicates ruled out above, sorted means strictly increasing.
  EXPECT_TRUE(std::is_sorted(top.begin(), top.end()));
  // Every later record of a class reuses the first one's member list.
  std::set<std::string> names;
  // A class described twice would appear twice in the list and make the insert fail.
  for (const NrbfClass& c : g->classes) EXPECT_TRUE(names.insert(c.name).second) << c.name;
  EXPECT_EQ(names, (std::set<std::string>{"SaveGame", std::string(NrbfNames::kIntList),
                                          std::string(NrbfNames::kTransformList), std::string(NrbfNames::kRandomState),
                                          "Stats", "SeriTransform", "SeriVector3", "SeriQuaternion"}));
}

TEST(NrbfGraphShape, ListsCarryTheirCapacityAndEmptyListsShareOneArray) {
  SaveGame in = sample::FilledSaveGame();
  auto g = NrbfReader::Parse(EncodeSaveGame(in));
  ASSERT_TRUE(g.ok()) << g.error();
  // Follows two references, from the root member to the list and from its first value to the
  // array. The name check makes sure that the first value really is _items.
  auto itemsOf = [&](std::string_view member) {
    const NrbfObject* list = g->Find(RootMember(*g, member).i32);
    const NrbfClass& c = g->ClassOf(*list);
    EXPECT_EQ(c.memberNames, (std::vector<std::string>{"_items", "_size", "_version"}));
    return g->Find(g->values[list->first].i32);
  };
  const NrbfObject* placeables = itemsOf("liSeriTransOfPlaceables");
  // Compares with the very object that was encoded, since a copied vector need not keep its
  // capacity.
  EXPECT_EQ(placeables->length, in.liSeriTransOfPlaceables.capacity());
  EXPECT_GE(placeables->length, 300u);
  // The sample holds five placeables, so slots from index 5 on are spare capacity and must be
  // null.
  for (uint32_t i = 5; i < placeables->length; ++i)
    EXPECT_EQ(g->values[placeables->first + i].kind, NrbfValue::Kind::Null);
  const NrbfObject* remaining = itemsOf("liGoRemaining");
  const NrbfObject* next = itemsOf("liIBuildingButtonVariationsNext");
  // Find returns a pointer into the graph, so equal pointers mean both lists refer to the same
  // array object, not just to equal ones.
  EXPECT_EQ(remaining, next);
  EXPECT_EQ(remaining->length, 0u);
}

TEST(NrbfWriterRecords, NullRunsTakeTheShortestForm) {
  struct Case {
    size_t count;
    std::vector<uint8_t> bytes;
  };
  // One null is the single byte 10. Runs of 2 to 255 use type 13 with a one-byte count, and longer
  // ones type 14 with a four-byte count, lowest byte first: 70000 is 0x11170, hence 70 11 01 00.
  // The values 255 and 256 sit on both sides of the switch.
  const Case cases[] = {{1, {10}}, {2, {13, 2}}, {255, {13, 255}}, {256, {14, 0, 1, 0, 0}}, {70000, {14, 0x70, 0x11, 1, 0}}};
  for (const Case& c : cases) {
    NrbfWriter w({});
    // One type byte and four int32 fields. With no libraries given, the run starts right after it.
    size_t header = 17;
    w.NullRun(c.count);
    auto out = w.Finish(nullptr, [](NrbfWriter&, int32_t, const void*) {});
    // The callback adds nothing, so dropping the header and the one-byte end record leaves just
    // the run.
    std::vector<uint8_t> run(out.begin() + header, out.end() - 1);
    EXPECT_EQ(run, c.bytes) << c.count;
  }
}

}  // namespace
