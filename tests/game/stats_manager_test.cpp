// The lifetime statistics file: match end, reading at start, the highscore kept, damaged files kept aside.
#include "game/stats_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persistence/game_files.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"
#include "support/test_data_folder.h"
#include "support/world.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a data folder of its own, empty at the start, and checks the lifetime statistics
// there through the real disk file. A test usually fills `StatsManager::statsMatch` as if a run
// had been played, lets `OnMatchEnd` merge and write it, and decodes the file again to see what
// was stored. `OnGameStart` goes the other way and reads the file into `statsGlobal`. Both records
// are statics, so a second process is imitated by resetting the engine and starting again while
// the file stays where it is.
class StatsFileTest : public pel::test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = pel::test::TestDataFolder() / (std::string("stats-") + info->name());
    // Files from an earlier execution of the same test would be read at start and merged into, so
    // the folder is emptied before the storage points at it.
    fs::remove_all(dir);
    fs::create_directories(dir);
    pel::Storage::SetDataFolder(dir);
  }
  void TearDown() override {
    // The data folder is a static setting that outlives the fixture. Left as it is, a later test
    // without a folder of its own would go on using this one.
    pel::Storage::SetDataFolder(pel::test::TestDataFolder());
    World::TearDown();
  }
  fs::path File() const { return dir / "StatsV06.stats"; }
  // A file that cannot be opened gives an empty vector, just as an empty file does. Where the
  // difference matters, the tests check `fs::exists` first.
  static std::vector<uint8_t> Bytes(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Puts bytes in place without going through the game's own writing. An empty vector still
  // creates the file, with length zero, which the damaged-file cases need.
  static void Write(const fs::path& f, const std::vector<uint8_t>& b) {
    std::ofstream out(f, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  Stats OnDisk() const {
    auto decoded = DecodeStats(Bytes(File()));
    // The error is only streamed when the check fails, so `error()` is not called on a good
    // result. The failure does not end the test: the caller gets an empty lifetime record and goes
    // on.
    EXPECT_TRUE(decoded) << decoded.error();
    return decoded ? *decoded : Stats(true);
  }
  /// A run that scored `score` in `built` placements.
  static void PlayRun(int score, int built) {
    // Starting from a fresh match record wipes the previous run and leaves the island counts at 1,
    // so a run made here took place on the first island.
    StatsManager::statsMatch = Stats(false);
    StatsManager::statsMatch.iHighscore = score;
    StatsManager::statsMatch.iTotalScore = score;
    StatsManager::statsMatch.iTotalBuildingsBuilt = built;
    StatsManager::statsMatch.iBuildingsBuilt = built;
    StatsManager::statsMatch.liIPlacedBuildings.assign(static_cast<size_t>(built), 2);
    // Integer division: 640 in 12 placements gives 53 each, which adds up to 636, so the list need
    // not sum to the score. The test for `built` avoids dividing by zero.
    StatsManager::statsMatch.liIScorePerBuilding.assign(static_cast<size_t>(built), built ? score / built : 0);
    StatsManager::statsMatch.fTotalTimePlayed = 100;
  }
  /// A new process: the statics are fresh, then the game starts and reads the file.
  static void Restart() {
    pel::Engine::Reset();
    StatsManager::OnGameStart();
  }

  fs::path dir;
};

TEST_F(StatsFileTest, NoFileAtStartLeavesAFreshRecordAndWritesNothing) {
  StatsManager::OnGameStart();
  EXPECT_TRUE(StatsManager::statsGlobal.bGlobalStats);
  EXPECT_EQ(StatsManager::statsGlobal.iHighscore, 0);
  // Only a missing file is treated this way. A damaged one is replaced by a fresh record already
  // at start.
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(StatsManager::StrSaveFileNameToFullPath("StatsV06"), File());
}

TEST_F(StatsFileTest, MatchEndsMergeIntoTheFileAndTheHighscoreSurvivesRestartsAndWorseRuns) {
  StatsManager::OnGameStart();
  PlayRun(640, 12);
  StatsManager::OnMatchEnd();
  Stats disk = OnDisk();
  EXPECT_EQ(disk.iHighscore, 640);
  EXPECT_EQ(disk.iTotalBuildingsBuilt, 12);
  EXPECT_EQ(disk.liIPlacedBuildings.size(), 12u);

  Restart();
  EXPECT_EQ(StatsManager::statsGlobal.iHighscore, 640) << "read back at start";
  PlayRun(200, 5);
  StatsManager::OnMatchEnd();
  disk = OnDisk();
  EXPECT_EQ(disk.iHighscore, 640) << "a worse run keeps the best";
  // `iBuildingsBuilt` describes the best run and stays at 12, while `iTotalBuildingsBuilt` sums
  // over the runs: 12 + 5 = 17. The score total grows likewise, 640 + 200 = 840, and reaches 1740
  // with the 900 of the last run.
  EXPECT_EQ(disk.iBuildingsBuilt, 12) << "and the best run's details";
  EXPECT_EQ(disk.iTotalScore, 840);
  EXPECT_EQ(disk.iTotalBuildingsBuilt, 17);
  EXPECT_FLOAT_EQ(disk.fTotalTimePlayed, 200);

  Restart();
  PlayRun(900, 9);
  StatsManager::OnMatchEnd();
  EXPECT_EQ(OnDisk().iHighscore, 900);
  EXPECT_EQ(OnDisk().iTotalScore, 1740);
  // Nothing but the file is left in the folder: the write went through a renamed temporary.
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);
}

TEST_F(StatsFileTest, ARunIsMergedOnceAndARunThatNeverBeganNotAtAll) {
  StatsManager::OnGameStart();
  StatsManager::statsMatch.liIRequiredScoreForPack = {0};  // the first pack, earned at start
  StatsManager::OnMatchEnd();  // the new game of a first start: nothing was played
  // A fresh match record already counts one island, so merging the unplayed run would show 1 here.
  EXPECT_EQ(OnDisk().iTotalIslandsReached, 0);
  EXPECT_FLOAT_EQ(OnDisk().fTotalTimePlayed, 0);
  PlayRun(300, 4);
  StatsManager::OnMatchEnd();  // game over
  StatsManager::OnMatchEnd();  // and a new game right after it ends the same record again
  const Stats disk = OnDisk();
  EXPECT_EQ(disk.iTotalScore, 300);
  EXPECT_EQ(disk.iTotalBuildingsBuilt, 4);
  EXPECT_EQ(disk.iTotalIslandsReached, 1);
  EXPECT_FLOAT_EQ(disk.fTotalTimePlayed, 100);
  StatsManager::statsMatch = Stats(false);  // the new game's fresh record, abandoned at once
  StatsManager::statsMatch.liIRequiredScoreForPack = {0};
  StatsManager::OnMatchEnd();
  EXPECT_EQ(OnDisk().iTotalIslandsReached, 1);
  PlayRun(300, 4);  // the same numbers again, but another run
  // Makes the record differ from the one merged before. The lifetime count then becomes 4 + 5 = 9.
  StatsManager::statsMatch.iTotalBuildingsBuilt += 1;
  StatsManager::OnMatchEnd();
  EXPECT_EQ(OnDisk().iTotalBuildingsBuilt, 9);
}

TEST_F(StatsFileTest, AMatchEndBeforeTheGameStartKeepsTheFilesHighscore) {
  Stats best(true);
  best.iHighscore = 1234;
  best.iTotalScore = 5000;
  Write(File(), EncodeStats(best));
  // `statsGlobal` has not been read from disk at this point. Writing it out as it stands would
  // replace the 1234 points with an empty record.
  StatsManager::OnMatchEnd();  // the start-up new game ends its empty match first
  EXPECT_EQ(OnDisk().iHighscore, 1234);
  StatsManager::OnGameStart();
  EXPECT_EQ(StatsManager::statsGlobal.iHighscore, 1234);
  PlayRun(100, 2);
  StatsManager::OnMatchEnd();
  EXPECT_EQ(OnDisk().iHighscore, 1234);
  EXPECT_EQ(OnDisk().iTotalScore, 5100);
}

TEST_F(StatsFileTest, AnUnbelievableRunIsNotMergedButTheFileIsStillWritten) {
  StatsManager::OnGameStart();
  // 500000 is the lowest score the merge refuses; 499999 would still be let in.
  PlayRun(500000, 3);
  std::vector<Stats::EAchievement> asked;
  StatsManager::eventOnUnlockRequest.Add([&](Stats::EAchievement a) { asked.push_back(a); });
  StatsManager::OnMatchEnd();
  ASSERT_TRUE(fs::exists(File()));
  EXPECT_EQ(OnDisk().iHighscore, 0);
  EXPECT_EQ(OnDisk().iTotalScore, 0);
  EXPECT_FALSE(asked.empty()) << "still tested for achievements";
}

TEST_F(StatsFileTest, MatchEndChecksTheRunThenTheLifetimeRecord) {
  StatsManager::OnGameStart();
  // Set in memory only, so that the merge of 5 more buildings lands exactly on 100.
  StatsManager::statsGlobal.iTotalBuildingsBuilt = 95;
  PlayRun(800, 5);  // 160 a building on the first island; 100 built only in all
  std::vector<Stats::EAchievement> asked;
  StatsManager::eventOnUnlockRequest.Add([&](Stats::EAchievement a) { asked.push_back(a); });
  StatsManager::OnMatchEnd();
  using A = Stats::EAchievement;
  // Order matters. The first six requests come from the match record and the last two from the
  // lifetime record after the merge. FINISH_FIRST_MATCH appears twice because both records hold a
  // total score above zero.
  const std::vector<A> expected = {A::FINISH_FIRST_MATCH,           A::SCORE_MATCH_500,
                                   A::BUILDING_WITH_25_PLUS_POINTS, A::BUILDING_WITH_50_PLUS_POINTS,
                                   A::BUILDING_WITH_75_PLUS_POINTS, A::SCORE_FIRST_ISLAND_800,
                                   A::FINISH_FIRST_MATCH,           A::BUILDINGS_TOTAL_100};
  EXPECT_EQ(asked, expected);
}

TEST_F(StatsFileTest, ADamagedFileIsKeptAsideAndAFreshOneWritten) {
  struct Case {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
  };
  Stats best(true);
  best.iHighscore = 1234;
  const std::vector<uint8_t> good = EncodeStats(best);
  const Case cases[] = {
      {"cut short", [&] { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)); }},
      {"not a stream", [] { return std::vector<uint8_t>{'h', 'i', 's', 'c', 'o', 'r', 'e'}; }},
      {"a settings record", [] { return EncodeSettingsData(SettingsManager::SettingsData{}); }},
      {"empty", [] { return std::vector<uint8_t>{}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole loop, so each case cleans up by itself. Otherwise the
    // `.damaged` file of the case before would still be there and this one would be kept under
    // another name.
    pel::Engine::Reset();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<uint8_t> damaged = c.bytes();
    Write(File(), damaged);
    pel::LogCapture log;
    StatsManager::OnGameStart();
    EXPECT_GE(log.Count(pel::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("StatsV06.stats"));
    EXPECT_TRUE(log.Contains("StatsV06.stats.damaged"));
    EXPECT_EQ(StatsManager::statsGlobal.iHighscore, 0);
    ASSERT_TRUE(fs::exists(dir / "StatsV06.stats.damaged"));
    EXPECT_EQ(Bytes(dir / "StatsV06.stats.damaged"), damaged) << "the old file, byte for byte";
    ASSERT_TRUE(fs::exists(File())) << "a fresh file in its place";
    EXPECT_TRUE(OnDisk().bGlobalStats);
    EXPECT_EQ(OnDisk().iHighscore, 0);
  }
}

TEST_F(StatsFileTest, TheDecodersMessageIsLogged) {
  Stats best(true);
  const std::vector<uint8_t> good = EncodeStats(best);
  // The encoded record must be longer than 40 bytes, or the range would be invalid or nothing
  // would be cut off.
  const std::vector<uint8_t> cut(good.begin(), good.begin() + 40);
  Write(File(), cut);
  // The expected text comes from the decoder itself, so rewording its message does not break the
  // test. An empty message would prove nothing, hence the check that follows.
  const std::string message = DecodeStats(cut).error();
  ASSERT_FALSE(message.empty());
  pel::LogCapture log;
  StatsManager::OnGameStart();
  EXPECT_TRUE(log.Contains(message));
}

TEST_F(StatsFileTest, AnEarlierDamagedFileIsNeverOverwritten) {
  Write(File(), {1, 2, 3});
  StatsManager::OnGameStart();
  PlayRun(300, 3);
  StatsManager::OnMatchEnd();
  Write(File(), {4, 5, 6});  // damaged again
  // The second damaged file finds the name `.damaged` taken and gets the suffix `.2`; the bytes 1,
  // 2, 3 from the first time stay as they were.
  Restart();
  EXPECT_EQ(Bytes(dir / "StatsV06.stats.damaged"), std::vector<uint8_t>({1, 2, 3}));
  EXPECT_EQ(Bytes(dir / "StatsV06.stats.damaged.2"), std::vector<uint8_t>({4, 5, 6}));
  EXPECT_TRUE(OnDisk().bGlobalStats);
}

TEST_F(StatsFileTest, AFolderInThePlaceOfTheFileIsLeftAlone) {
  // The inner folder makes the outer one non-empty. If it is still there at the end, nothing has
  // deleted or moved the folder to make room for the file.
  fs::create_directories(File() / "inside");
  pel::LogCapture log;
  StatsManager::OnGameStart();
  EXPECT_TRUE(log.Contains("not a regular file"));
  PlayRun(100, 1);
  StatsManager::OnMatchEnd();  // cannot replace a folder: logged, nothing lost
  EXPECT_TRUE(fs::is_directory(File() / "inside"));
  // The merge happens in memory and holds even though the write cannot succeed.
  EXPECT_EQ(StatsManager::statsGlobal.iHighscore, 100);
}

}  // namespace
