// Key-value preferences (ints, floats, strings), saved as JSON in the data folder.
#pragma once
#include <string>

namespace pel {

class Preferences {
 public:
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetInt(const std::string& key, int v);
  static void SetFloat(const std::string& key, float v);
  static void SetString(const std::string& key, const std::string& v);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Writes the preferences file atomically.
  static bool Save();
  /// Drops what is in memory and reads the file again (missing or broken file: empty, with a warning).
  static void Reload();
  static constexpr const char* kFileName = "preferences.json";
};

}  // namespace pel
