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
  /// created on first use; SetDataFolder overrides it (--data-dir, tests).
  static std::filesystem::path DataFolder();
  static void SetDataFolder(const std::filesystem::path& dir);
  /// The read-only folder of shipped data files (content/streaming).
  static std::filesystem::path StreamingAssetsFolder();
  static void SetContentRoot(const std::filesystem::path& dir);
  /// The content folder (content/).
  static std::filesystem::path ContentRoot();

  /// Writes through a temporary file, flush and rename, so a crash never leaves half a file.
  static Status WriteFileAtomic(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
  static Status WriteFileAtomic(const std::filesystem::path& file, const std::string& text);
  /// Reads a whole file; fails above maxBytes.
  static Result<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file, size_t maxBytes = 64u << 20);
  static Result<std::string> ReadTextFile(const std::filesystem::path& file, size_t maxBytes = 64u << 20);
};

}  // namespace pel
