// A whole run across two processes: one plays (placements, a pack, a travel) and ends; a second one
// started on the same data folder loads the autosave. What the second gathers after its load is what
// the first held at its end, field by field, and the live game is the same.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "persistence/run_persistence_fixture.h"
#include "support/test_data_folder.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;
constexpr const char* kDirVar = "PELVORIN_ROUND_TRIP_DIR";

// One side of the round trip, run as a child process: PELVORIN_ROUND_TRIP_DIR names the folder that
// holds the data folder and where each side writes what it saw.
class RoundTripSide : public RunOnGeneratedIsland {
 protected:
  void SetUp() override {
    const char* dir = std::getenv(kDirVar);
    if (!dir) GTEST_SKIP() << "runs only as a child of the round trip test";
    root_ = dir;
    StartOnKeptFolder(root_ / "data");
    if (HasFatalFailure()) return;
    FinishTutorial();
  }
  void TearDown() override {
    if (std::getenv(kDirVar)) World::TearDown();
  }
  /// What this side holds now: the record the next save would write, and the live game.
  void Write(const std::string& name) {
    SaveLoadManager::saveGameCurrent.PopulateFile();
    nlohmann::ordered_json j;
    j["record"] = RecordJson(GameFile(SaveLoadManager::saveGameCurrent));
    j["live"] = LiveJson(ReadLive());
    j["uiState"] = static_cast<int>(UiCanvasManager::singleton->UIState());
    j["islandName"] = IslandManager::singleton->goCurrentIsland->name;
    j["rebuilt"] = IslandManager::singleton->bLastRebuiltFromRecord;
    std::ofstream(root_ / (name + ".json")) << j.dump(1);
  }
  static nlohmann::ordered_json LiveJson(const Live& l) {
    auto state = [](const Random::State& s) { return nlohmann::ordered_json::array({s.s0, s.s1, s.s2, s.s3}); };
    nlohmann::ordered_json j;
    j["placementHash"] = std::to_string(l.uPlacementHash);
    j["score"] = l.iScore;
    j["inventory"] = l.liInventory;
    j["bar"] = l.liBar;
    j["dealerRemaining"] = l.liDealerRemaining;
    j["dealerUnlocked"] = l.liDealerUnlocked;
    j["dealerGuaranteed"] = l.liDealerGuaranteed;
    j["dealerReceived"] = l.liDealerReceived;
    j["dealerPacks"] = l.liDealerPacks;
    j["stateCreation"] = state(l.stateCreation);
    j["stateColors"] = state(l.stateColors);
    j["stateNextChoice"] = state(l.stateNextChoice);
    return j;
  }
  fs::path root_;
};

TEST_F(RoundTripSide, Plays) {
  ClickShown("Play");
  OpenWaitingPack();  // the starter pack
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(PlaceOne()) << "placement " << i;
  if (UIPlusBuildingsButton::singleton->gameObject()->activeInHierarchy()) OpenWaitingPack();
  ASSERT_TRUE(PlaceOne());
  TravelThroughTheUi();
  ASSERT_EQ(gm->ICurrentActiveIsland(), 1);
  OpenWaitingPack();  // the new island's first pack
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(PlaceOne()) << "placement on the second island " << i;
  // The player turns to the menu and quits: nothing more is saved.
  ClickShown("Menu Button");
  Write("end");
}

TEST_F(RoundTripSide, Loads) { Write("loaded"); }

/// Runs one side in a child process; true when it passed.
bool RunSide(const fs::path& root, const std::string& side) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string filter = "--gtest_filter=RoundTripSide." + side;
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    setenv(kDirVar, root.c_str(), 1);
    const int log = open((root / (side + ".log")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
      dup2(log, 1);
      dup2(log, 2);
    }
    execl(self.c_str(), self.c_str(), filter.c_str(), "--gtest_brief=1", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

nlohmann::ordered_json Read(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::ordered_json::parse(in, nullptr, false);
}

TEST(ProcessRoundTrip, ASecondProcessLoadsTheRunTheFirstEndedWith) {
  const fs::path root = TestDataFolder() / "round-trip";
  fs::remove_all(root);
  fs::create_directories(root / "data");
  ASSERT_TRUE(RunSide(root, "Plays")) << "the playing process failed; see " << (root / "Plays.log");
  ASSERT_TRUE(RunSide(root, "Loads")) << "the loading process failed; see " << (root / "Loads.log");
  const nlohmann::ordered_json end = Read(root / "end.json"), loaded = Read(root / "loaded.json");
  ASSERT_FALSE(end.is_discarded());
  ASSERT_FALSE(loaded.is_discarded());

  EXPECT_EQ(loaded["uiState"], static_cast<int>(UiCanvasManager::EUIState::MenuWithCurrent));
  EXPECT_TRUE(loaded["rebuilt"].get<bool>()) << "the island is rebuilt from the file, not generated again";
  EXPECT_EQ(loaded["islandName"], end["islandName"]);
  EXPECT_EQ(end["record"]["iCurrentActiveIsland"], 1) << "the run travelled once";

  // Field by field. Time played runs on after the last save until the player leaves play; the file
  // holds it as of that save, so the loaded time may only be short of the end's by those frames.
  nlohmann::ordered_json a = end["record"], b = loaded["record"];
  const float played = a["statsMatch"]["fTotalTimePlayed"], reloaded = b["statsMatch"]["fTotalTimePlayed"];
  EXPECT_GT(reloaded, 0.0f);
  EXPECT_LE(reloaded, played);
  EXPECT_GE(reloaded, played - 5.0f);
  a["statsMatch"].erase("fTotalTimePlayed");
  b["statsMatch"].erase("fTotalTimePlayed");
  for (auto it = a.begin(); it != a.end(); ++it) EXPECT_EQ(b[it.key()], it.value()) << "field " << it.key();
  EXPECT_EQ(a.size(), b.size());
  for (auto it = end["live"].begin(); it != end["live"].end(); ++it)
    EXPECT_EQ(loaded["live"][it.key()], it.value()) << "live " << it.key();
}

}  // namespace
}  // namespace pel::test
