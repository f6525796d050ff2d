// Crash safety: the game is killed (SIGKILL) at random moments of a scripted run, again and again on
// one data folder; every start must load a readable save holding every finished placement.
// PELVORIN_CRASH_CYCLES sets the number of kills (scripts/test runs 50; ctest a few).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "persistence/run_persistence_fixture.h"
#include "support/test_data_folder.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;
constexpr const char* kChildDir = "PELVORIN_CRASH_CHILD_DIR";

int BuildingsIn(const std::vector<int>& ids) {
  return static_cast<int>(std::count_if(ids.begin(), ids.end(), [](int id) { return id < 100; }));
}
std::string ReadFrom(const fs::path& file, size_t offset) {
  std::ifstream in(file);
  in.seekg(static_cast<std::streamoff>(offset));
  return std::string(std::istreambuf_iterator<char>(in), {});
}
int Count(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}
int TemporariesIn(const fs::path& dir) {
  int n = 0;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(dir, ec)) n += e.path().filename().string().ends_with(".tmp");
  return n;
}

// The scripted run, played by a child process until it is killed: start (continuing the autosave
// when there is one), then place building after building. It logs what it has finished.
class CrashChild : public RunOnGeneratedIsland {
 protected:
  void SetUp() override {
    const char* dir = std::getenv(kChildDir);
    if (!dir) GTEST_SKIP() << "runs only as the child of the crash safety test";
    dir_ = dir;
    StartOnKeptFolder(dir_);
    if (HasFatalFailure()) return;
    // The start's own first saves may still be on their way; what counts is what they leave.
    SaveLoadManager::WaitForSaves();
    Log("start " + std::to_string(Buildings()) + " tmp " + std::to_string(TemporariesIn(dir_)));
  }
  void TearDown() override {
    if (std::getenv(kChildDir)) World::TearDown();
  }
  int Buildings() const {
    int n = 0;
    for (const auto& id : SaveLoadManager::liStructIDRegister) n += id && id->iID < 100;
    return n;
  }
  /// A placement or travel is finished once its save is on disk, not when its frame ends.
  void Log(const std::string& line) const {
    SaveLoadManager::WaitForSaves();
    std::ofstream(dir_.parent_path() / "progress.log", std::ios::app) << line << "\n" << std::flush;
  }
  fs::path dir_;
};

TEST_F(CrashChild, PlaysUntilKilled) {
  ClickShown(UiCanvasManager::singleton->UIState() == UiCanvasManager::EUIState::MenuWithCurrent ? "Continue" : "Play");
  for (int i = 0; i < 400; ++i) {
    if (UIPlusBuildingsButton::singleton->gameObject()->activeInHierarchy()) OpenWaitingPack();
    // Never run out, so the run goes on for as long as the kill takes.
    UiBuildingButton* first = controller->liBuildingButtonsExisting.empty() ? nullptr : controller->liBuildingButtonsExisting.front().get();
    if (first && gm->IBuildingsInInventory(first->goResourceBuilding.get()) <= 0) {
      gm->AddBuildingToInventory(first->goResourceBuilding.get(), 2);
      Step(2);
    }
    if (PlaceOne()) {
      Log("placed " + std::to_string(Buildings()));
      continue;
    }
    // The island is full: on to the next one (the placements stay behind).
    Log("travelling");
    TravelThroughTheUi();
    Log("travelled " + std::to_string(Buildings()));
    if (gm->liIPlusBuildingButtonsIncludingBuildingCounts.empty()) break;
  }
}

TEST(CrashSafety, KilledAtRandomMomentsEveryStartLoadsAReadableSaveWithEveryFinishedPlacement) {
  const char* env = std::getenv("PELVORIN_CRASH_CYCLES");
  const int cycles = env ? std::max(1, std::atoi(env)) : 3;
  const fs::path root = TestDataFolder() / "crash";
  const fs::path dir = root / "data";
  fs::remove_all(root);
  fs::create_directories(dir);
  const fs::path autosave = dir / "TheSaveV02.island";
  const fs::path progress = root / "progress.log";
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  std::mt19937 rng(20261230);
  std::uniform_int_distribution<int> placements(0, 4), extraUs(0, 40000);

  int finished = 0;  // buildings standing after the last placement a child reported finished
  int expectLoaded = -1;
  int starts = 0;
  for (int cycle = 0; cycle < cycles; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    const size_t logBefore = fs::exists(progress) ? fs::file_size(progress) : 0;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      setenv(kChildDir, dir.c_str(), 1);
      const int log = open((root / "child.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (log >= 0) {
        dup2(log, 1);
        dup2(log, 2);
      }
      execl(self.c_str(), self.c_str(), "--gtest_filter=CrashChild.PlaysUntilKilled", static_cast<char*>(nullptr));
      _exit(127);
    }
    // The kill comes at a moment of the child's own progress (not of the clock, so a slow machine
    // changes nothing): after its start and a random number of finished placements, plus a few
    // random milliseconds into whatever it does next.
    const int placementsFirst = placements(rng);
    for (int ms = 0; ms < 30000; ms += 2) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) break;
      const std::string seen = ReadFrom(progress, logBefore);
      if (seen.find("start") != std::string::npos && Count(seen, "placed") >= placementsFirst) break;
      usleep(2000);
    }
    usleep(static_cast<useconds_t>(extraUs(rng)));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    // What this child said it did.
    std::ifstream in(progress);
    in.seekg(static_cast<std::streamoff>(logBefore));
    std::string line;
    int beforeTravel = -1;  // set while a travel was under way when the child died
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string what;
      int n = 0;
      words >> what >> n;
      if (what == "start") {
        ++starts;
        int tmp = -1;
        std::string label;
        words >> label >> tmp;
        EXPECT_EQ(tmp, 0) << "a start finds no temporary file left over";
        if (expectLoaded >= 0) {
          EXPECT_EQ(n, expectLoaded) << "the start continued the stored run";
        }
      } else if (what == "placed" || what == "travelled") {
        finished = n;
        beforeTravel = -1;
      } else if (what == "travelling") {
        beforeTravel = finished;
      }
    }
    if (!fs::exists(autosave)) {
      EXPECT_EQ(finished, 0) << "an autosave exists once anything was placed";
      continue;
    }
    auto bytes = Storage::ReadFile(autosave);
    ASSERT_TRUE(bytes.ok());
    auto stored = DecodeSaveGame(*bytes);
    ASSERT_TRUE(stored.ok()) << "the autosave is always whole: " << stored.error();
    const int saved = BuildingsIn(stored->liIStructIds);
    if (beforeTravel >= 0) {
      EXPECT_TRUE(saved == beforeTravel || saved == 0) << "killed while travelling: the old island or the new";
    } else {
      EXPECT_GE(saved, finished) << "no finished placement is lost";
      EXPECT_LE(saved, finished + 1) << "at most one placement saved but not yet reported";
    }
    expectLoaded = saved;
    finished = saved;
  }
  EXPECT_EQ(starts, cycles) << "every child got through its start";
}

}  // namespace
}  // namespace pel::test
