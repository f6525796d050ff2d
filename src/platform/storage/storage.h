// Storage: the data folder, the read-only streaming-assets folder, atomic file writes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace pel {

class Storage {
 public:
  /// The per-application data folder ($XDG_DATA_HOME/Pelvorin, else ~/.local/share/Pelvorin),
  /// created on first use; SetDataFolder overrides it (--data-dir, tests). The first use of a
  /// folder removes the temporary files interrupted writes left in it.
  static std::filesystem::path DataFolder();
  static void SetDataFolder(const std::filesystem::path& dir);
  /// The read-only folder of shipped data files (content/streaming).
  static std::filesystem::path StreamingAssetsFolder();
  static void SetContentRoot(const std::filesystem::path& dir);
  /// The content folder (content/).
  static std::filesystem::path ContentRoot();

  /// Writes through a temporary file ("<file>.pelvorin-<pid>.tmp"), flush, rename and a flush
  /// of the folder, so neither a crash nor a power cut leaves half a file.
  static Status WriteFileAtomic(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
  static Status WriteFileAtomic(const std::filesystem::path& file, const std::string& text);
  /// Reads a whole regular file; fails above maxBytes, and says what it is when it is not a
  /// regular file (a folder, a named pipe, a device) without waiting on it.
  static Result<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file, size_t maxBytes = 64u << 20);
  static Result<std::string> ReadTextFile(const std::filesystem::path& file, size_t maxBytes = 64u << 20);
  /// Removes "*.pelvorin-<pid>.tmp" files below dir whose writing process is gone (each is
  /// named in the log); returns how many went.
  static size_t RemoveStaleTemporaries(const std::filesystem::path& dir);
  /// "a folder", "a named pipe (FIFO)", ... for a stat mode.
  static std::string FileKind(unsigned mode);
};

}  // namespace pel
