// The bot plays whole runs through injected input: runs end, what the preview shows is what scores,
// and a seed gives the same run again.
#include "bot/bot_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "bot/bot_report.h"
#include "platform/app/app.h"
#include "platform/core/engine.h"
#include "platform/storage/storage.h"
#include "support/test_data_folder.h"

namespace pel::bot {
namespace {

class BotPlayerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Engine::Reset();
    Storage::SetDataFolder(test::TestDataFolder());
    OpenDataFolder();
  }
  static BotRunRecord PlayIn(const std::string& folder, BotOptions o) {
    std::filesystem::path dir = test::TestDataFolder() / folder;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Storage::SetDataFolder(dir);
    OpenDataFolder();
    return BotPlayer(o).Play();
  }
};

TEST_F(BotPlayerTest, AGreedyRunEndsInGameOverWithEveryPreviewScored) {
  BotOptions o;
  o.seed = 11;
  o.samples = 8;
  BotRunRecord r = PlayIn("bot-greedy", o);
  EXPECT_EQ(r.ending, "game over");
  EXPECT_TRUE(r.violations.empty()) << r.violations.front();
  ASSERT_FALSE(r.placements.empty());
  EXPECT_GE(r.packsOpened, 1);
  // Without travel the final score is the sum of what the previews showed.
  if (r.islandsReached == 1) {
    int sum = std::accumulate(r.placements.begin(), r.placements.end(), 0,
                              [](int s, const BotPlacement& p) { return s + p.score; });
    EXPECT_EQ(r.finalScore, sum);
  }
}

TEST_F(BotPlayerTest, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
  BotOptions o;
  o.seed = 5;
  o.samples = 6;
  o.policy = Policy::Random;
  BotRunRecord a = PlayIn("bot-a", o);
  BotRunRecord b = PlayIn("bot-b", o);
  o.seed = 6;
  BotRunRecord c = PlayIn("bot-c", o);
  EXPECT_EQ(a.ending, "game over");
  EXPECT_EQ(RunToJson(a)["placements"], RunToJson(b)["placements"]);
  EXPECT_EQ(a.fingerprint, b.fingerprint);
  // Frame counts may differ: the island's creation is sliced by a wall-clock budget per frame.
  EXPECT_EQ(a.finalScore, b.finalScore);
  EXPECT_NE(a.fingerprint, c.fingerprint);
}

TEST(BotReportTest, SummaryGivesMediansSharesAndMeansPerKind) {
  BotRunRecord x, y, z;
  x.islandsReached = 1;
  x.finalScore = 10;
  x.placements = {{"House", 4, 1}, {"House", 6, 1}};
  y.islandsReached = 3;
  y.finalScore = 30;
  y.placements = {{"Quarry", -2, 1}};
  z.islandsReached = 2;
  z.finalScore = 20;
  z.placements = {{"House", 2, 1}};
  nlohmann::json s = Summary({x, y, z});
  EXPECT_DOUBLE_EQ(s["islandsReached"]["median"].get<double>(), 2);
  EXPECT_DOUBLE_EQ(s["finalScore"]["median"].get<double>(), 20);
  EXPECT_DOUBLE_EQ(s["finalScore"]["max"].get<double>(), 30);
  ASSERT_EQ(s["kinds"].size(), 2u);
  EXPECT_EQ(s["kinds"][0]["kind"], "House");
  EXPECT_DOUBLE_EQ(s["kinds"][0]["share"].get<double>(), 0.75);
  EXPECT_DOUBLE_EQ(s["kinds"][0]["meanScore"].get<double>(), 4);
  EXPECT_DOUBLE_EQ(s["kinds"][1]["meanScore"].get<double>(), -2);
  // A record read back is the record written.
  BotRunRecord back = RunFromJson(RunToJson(x));
  EXPECT_EQ(RunToJson(back), RunToJson(x));
}

}  // namespace
}  // namespace pel::bot
