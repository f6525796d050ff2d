// SaveFileWriter: one thread that rotates, writes and deletes save files in the order they were
// handed over, so the frame of a placement never waits for the disk's flushes.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class SaveFileWriter {
 public:
  /// Work on files only (no scene, no log): what goes wrong is added to the warnings.
  using Job = std::function<void(std::vector<std::string>& warnings)>;
  /// Jobs waiting at most; a caller handing over more waits for the oldest to finish, so a disk
  /// slower than the placements cannot pile up records in memory.
  static constexpr size_t kMaxPending = 4;

  /// Queues the job behind every job handed over before it; starts the thread when needed.
  static void Enqueue(Job job);
  /// Returns once every job handed over so far has finished.
  static void WaitUntilIdle();
  /// The warnings of finished jobs since the last call, oldest first.
  static std::vector<std::string> TakeWarnings();
  /// Jobs handed over and not finished.
  static size_t Pending();
};
