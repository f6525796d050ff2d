// LegacyLocalizationManager: reading the key table, bounded and without exceptions.
#include "services/legacy_localization_manager.h"

#include <nlohmann/json.hpp>

#include "platform/content/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace {
// Holds a key-to-text table read from a JSON file in the streaming assets folder and looks texts
// up in it. The first access through dicLocalizedText reads the default file; LoadLocalizationFile
// replaces the contents with another. Read errors are logged, and keys that are absent afterwards
// give strMissingText. The reset hook empties the table, so the next access reads the default file
// again.
struct Table {
  bool loaded = false;
  std::map<std::string, std::string> map;
};
Table& T() {
  static Table t;
  return t;
}
void EnsureLoaded() {
  if (T().loaded) return;
  // Stays set even when the read fails, so a missing file is tried and logged once and not at
  // every lookup.
  T().loaded = true;
  LegacyLocalizationManager::LoadLocalizationFile(LegacyLocalizationManager::strDefaultLocalizationFileName);
}
// 4 * 1,048,576 = 4,194,304 bytes, passed to ReadTextFile as the limit.
constexpr size_t kMaxFileBytes = 4u << 20;

/// Adds the items in file order; stops at the first fault (the items before it stay).
pel::Status ReadItems(const std::string& text, const std::string& name, std::map<std::string, std::string>& out) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error yields a discarded value, hence the first test. contains
  // must come before [], because operator[] on a const json object is undefined for a missing key.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("items") || !doc["items"].is_array())
    return pel::Status::Fail(name + ": expected an object with an array \"items\"");
  const nlohmann::json& items = doc["items"];
  for (size_t i = 0; i < items.size(); ++i) {
    const nlohmann::json& item = items[i];
    const std::string where = name + ": items[" + std::to_string(i) + "]";
    if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("value") ||
        !item["value"].is_string())
      return pel::Status::Fail(where + ": expected string members \"key\" and \"value\"");
    const std::string key = item["key"].get<std::string>();
    // emplace does not overwrite, so the first text of a repeated key stays. Keys a, b, a, c leave
    // a and b in the table, and c is not read.
    if (!out.emplace(key, item["value"].get<std::string>()).second)
      return pel::Status::Fail(where + ": the key \"" + key + "\" occurs twice");
  }
  return pel::Status::Ok();
}

// check-content reads the table with the same rules.
const bool g_checker = (pel::RegisterContentChecker("streaming/localization_master.json",
                                                    [](const std::string& file, const std::string&, const std::string& text) {
                                                      // Filled only to find faults and then dropped, so a
                                                      // check leaves the table in use alone.
                                                      std::map<std::string, std::string> scratch;
                                                      pel::Status s = ReadItems(text, file, scratch);
                                                      return s ? s : pel::Status::Fail("[content] " + s.error());
                                                    }),
                        true);
}  // namespace

// Tests may point the content folder elsewhere between runs.
PEL_RESET_HOOK(legacy_localization) { T() = Table{}; }

// Refers to the live table, so a later load or reset changes what the caller sees and invalidates
// its iterators.
const std::map<std::string, std::string>& LegacyLocalizationManager::dicLocalizedText() {
  EnsureLoaded();
  return T().map;
}

void LegacyLocalizationManager::LoadLocalizationFile(const std::string& _strFileName) {
  // An explicit load counts as first use; otherwise the next lookup would replace these items with
  // the default file's.
  T().loaded = true;
  T().map.clear();
  const std::filesystem::path path = pel::Storage::StreamingAssetsFolder() / (_strFileName + ".json");
  // The error_code overload does not throw on a file system error; such a path is reported as not
  // found.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    pel::Log::Error("[i18n] No file found at: " + path.string());
    return;
  }
  pel::Result<std::string> text = pel::Storage::ReadTextFile(path, kMaxFileBytes);
  if (!text) {
    pel::Log::Error("[i18n] " + path.string() + ": " + text.error());
    return;
  }
  if (pel::Status read = ReadItems(*text, path.string(), T().map); !read) pel::Log::Error("[i18n] " + read.error());
}

std::string LegacyLocalizationManager::StrGetLocalizedString(const std::string& _strKey) {
  const auto& map = dicLocalizedText();
  auto it = map.find(_strKey);
  return it == map.end() ? strMissingText : it->second;
}
