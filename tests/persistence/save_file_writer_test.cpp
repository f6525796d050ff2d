// The save writer: its order, its wait and its bound; and through the game, that a placement's
// frame does not wait for the disk while everything that reads save files waits for the writer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include "persistence/game_files.h"
#include "persistence/save_file_writer.h"
#include "run_persistence_fixture.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Holds the writer on a job of its own until opened (at the latest when it goes out of scope, so
/// a failed check cannot leave the writer stuck for the tests after it). Made, the writer is on it.
class Gate {
 public:
  Gate() {
    std::promise<void> running;
    std::future<void> reached = running.get_future();
    SaveFileWriter::Enqueue([f = opened_, r = std::make_shared<std::promise<void>>(std::move(running))](std::vector<std::string>&) {
      r->set_value();
      f.wait();
    });
    reached.wait();
  }
  ~Gate() { Open(); }
  void Open() {
    if (open_.exchange(false)) promise_.set_value();
  }
  /// Opens from another thread after a while, for a caller that is about to wait on the writer.
  std::thread OpenLater(std::chrono::milliseconds after) {
    return std::thread([this, after] {
      std::this_thread::sleep_for(after);
      Open();
    });
  }

 private:
  std::promise<void> promise_;
  std::shared_future<void> opened_ = promise_.get_future().share();
  std::atomic<bool> open_{true};
};

TEST(SaveFileWriter, RunsJobsInTheOrderGivenAndTheWaitEndsWhenAllAreDone) {
  std::vector<int> done;
  for (int i = 0; i < 20; ++i)
    SaveFileWriter::Enqueue([&done, i](std::vector<std::string>&) {
      std::this_thread::sleep_for(100us);
      done.push_back(i);
    });
  SaveFileWriter::WaitUntilIdle();
  EXPECT_EQ(SaveFileWriter::Pending(), 0u);
  ASSERT_EQ(done.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(done[static_cast<size_t>(i)], i);
}

TEST(SaveFileWriter, AFullQueueHoldsTheCallerUntilTheOldestJobFinishes) {
  Gate gate;
  for (size_t i = 0; i < SaveFileWriter::kMaxPending; ++i) SaveFileWriter::Enqueue([](std::vector<std::string>&) {});
  std::atomic<bool> handedOver{false};
  std::thread caller([&] {
    SaveFileWriter::Enqueue([](std::vector<std::string>&) {});
    handedOver = true;
  });
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(handedOver) << "one job too many was queued while the writer was held";
  EXPECT_EQ(SaveFileWriter::Pending(), SaveFileWriter::kMaxPending + 1);
  gate.Open();
  caller.join();
  EXPECT_TRUE(handedOver);
  SaveFileWriter::WaitUntilIdle();
  EXPECT_EQ(SaveFileWriter::Pending(), 0u);
}

TEST(SaveFileWriter, WarningsComeBackOnceInTheOrderTheJobsSaidThem) {
  SaveFileWriter::Enqueue([](std::vector<std::string>& w) { w.push_back("first"); });
  SaveFileWriter::Enqueue([](std::vector<std::string>&) {});
  SaveFileWriter::Enqueue([](std::vector<std::string>& w) {
    w.push_back("second");
    w.push_back("third");
  });
  SaveFileWriter::WaitUntilIdle();
  EXPECT_EQ(SaveFileWriter::TakeWarnings(), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_TRUE(SaveFileWriter::TakeWarnings().empty());
}

using SaveWriterInGame = RunOnGeneratedIsland;

size_t BuildingsOnDiskNow(const fs::path& file) {
  auto bytes = Storage::ReadFile(file);
  if (!bytes) return 0;
  auto r = DecodeSaveGame(*bytes);
  return r ? r->liIStructIds.size() : 0;
}

TEST_F(SaveWriterInGame, APlacementDoesNotWaitForTheDiskAndALoadWaitsForThePlacementsSave) {
  ASSERT_TRUE(PlaceOne());
  const fs::path autosave = Autosave();
  const size_t before = BuildingsOnDiskNow(autosave);
  ASSERT_GT(before, 0u);

  Gate gate;
  std::atomic<bool> placed{false};
  // Were the placement to wait for the held writer, this opens it so the test ends, and fails.
  std::thread watchdog([&] {
    for (int i = 0; i < 400 && !placed; ++i) std::this_thread::sleep_for(10ms);
    if (!placed) gate.Open();
  });
  const bool ok = PlaceOne();
  placed = true;
  watchdog.join();
  ASSERT_TRUE(ok);
  EXPECT_EQ(BuildingsOnDiskNow(autosave), before) << "the placement's frame waited for its save";
  EXPECT_GE(SaveFileWriter::Pending(), 2u) << "the gate and the placement's save";

  // Reading the files at a load must see the placement, so it waits for the held writer.
  std::thread opener = gate.OpenLater(100ms);
  ASSERT_TRUE(SaveLoadManager::ReadSaveFile("TheSaveV02"));
  opener.join();
  EXPECT_EQ(SaveLoadManager::saveGameCurrent.liIStructIds.size(), before + 1);
}

TEST_F(SaveWriterInGame, GameOverDeletesTheAutosaveEvenWhileItsLastSaveIsOnItsWay) {
  ASSERT_TRUE(PlaceOne());
  {
    Gate gate;
    ASSERT_TRUE(PlaceOne());
    gm->SetGameState(LocalGameManager::EGameState::GameOver);
  }
  EXPECT_FALSE(fs::exists(Autosave())) << "the save in flight came back after the deletion";
  EXPECT_TRUE(fs::exists(Backup()));
}

TEST_F(SaveWriterInGame, AFailedWriteIsWarnedOfInTheNextFrame) {
  // A plain file where the archive folder belongs: the archive cannot be written.
  const fs::path folder = Storage::DataFolder() / SaveLoadManager::ARCHIVE_FOLDER;
  SaveLoadManager::WaitForSaves();
  fs::remove_all(folder);
  std::ofstream(folder) << "in the way";
  ASSERT_TRUE(fs::is_regular_file(folder));
  LogCapture log;
  SaveLoadManager::ArchiveIsland();
  SaveFileWriter::WaitUntilIdle();
  EXPECT_FALSE(log.Contains("the save was not written")) << "said on the writer's thread";
  Step();
  EXPECT_TRUE(log.Contains("the save was not written"));
}

}  // namespace
}  // namespace pel::test
