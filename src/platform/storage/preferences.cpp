// Preferences held in memory, read lazily from and saved to the data folder.
#include "platform/storage/preferences.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace pel {
namespace {
using Value = std::variant<int, float, std::string>;
// Holds typed key-value preferences in one process-wide map, filled from the JSON file on demand.
// The getters, setters, deletes and Save all call Load first, so changes land on top of what the
// file held, and they stay in memory until Save writes the whole map back. Whatever cannot be read
// goes through Damaged, which sets a flag that makes Save move the old file aside before it writes
// a new one.
struct Store {
  bool loaded = false;
  /// The file on disk holds something this store does not (unreadable, broken, entries
  /// dropped): the next save keeps it aside as "<file>.damaged" before replacing it.
  bool damaged = false;
  std::map<std::string, Value> values;
};
Store& S() {
  static Store s;
  return s;
}

// Worked out on each call, so it follows Storage::SetDataFolder; values already loaded stay until
// Reload reads the new place.
std::filesystem::path File() { return Storage::DataFolder() / Preferences::kFileName; }

void Damaged(const std::string& message) {
  S().damaged = true;
  Log::Warning("[storage] " + message);
}

// A value as the log shows it: short, and safe for any bytes.
std::string Shown(const nlohmann::json& v) {
  // The replace handler turns invalid UTF-8 into U+FFFD, where the default one would throw.
  std::string d = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return d.size() > 40 ? d.substr(0, 37) + "..." : d;
}

// One entry {"t": "i"|"f"|"s", "v": value}; false (with the reason) when it does not fit.
bool ReadEntry(const nlohmann::json& e, Value& out, std::string& why) {
  if (!e.is_object() || !e.contains("t") || !e.contains("v") || !e["t"].is_string()) {
    why = "expected {\"t\": \"i\", \"f\" or \"s\", \"v\": value}";
    return false;
  }
  const std::string t = e["t"].get<std::string>();
  const nlohmann::json& v = e["v"];
  if (t == "i") {
    if (v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())) {
      out = static_cast<int>(v.get<uint64_t>());
      return true;
    }
    // Non-negative literals parse as unsigned, so this branch takes negatives. Without that test
    // 18446744073709551615 would become -1 as int64_t and pass the range check.
    if (v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() >= std::numeric_limits<int>::min() &&
        v.get<int64_t>() <= std::numeric_limits<int>::max()) {
      out = static_cast<int>(v.get<int64_t>());
      return true;
    }
    why = v.is_number_integer() ? "the integer " + Shown(v) + " does not fit in 32 bits" : "expected an integer, not " + Shown(v);
    return false;
  }
  if (t == "f") {
    // Whole numbers count too, so 2 is read as 2.0f. 1e39 is a finite double but above the largest
    // float, about 3.4e38, and is refused.
    if (v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()) {
      out = v.get<float>();
      return true;
    }
    why = v.is_number() ? "the number " + Shown(v) + " does not fit a float" : "expected a number, not " + Shown(v);
    return false;
  }
  if (t == "s") {
    if (v.is_string()) {
      out = v.get<std::string>();
      return true;
    }
    why = "expected a string, not " + Shown(v);
    return false;
  }
  why = "unknown type \"" + t + "\"";
  return false;
}

void Load() {
  Store& s = S();
  if (s.loaded) return;
  // Set before reading, so a broken file is tried, and warned about, once and not on every Get.
  s.loaded = true;
  s.damaged = false;
  s.values.clear();
  auto file = File();
  std::error_code ec;
  // symlink_status does not follow links: a dangling link counts as present, fails to read and is
  // marked damaged, while a missing file is a plain empty start.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)) || ec) return;
  const std::string aside = " (kept as " + std::string(Preferences::kFileName) + ".damaged when preferences are saved)";
  auto text = Storage::ReadTextFile(file, 4u << 20);
  if (!text) {
    Damaged(text.error() + "; preferences start empty" + aside);
    return;
  }
  // With exceptions off, bad JSON comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Damaged(file.string() + ": not a JSON object; preferences start empty" + aside);
    return;
  }
  for (auto& [k, v] : j.items()) {
    Value value;
    std::string why;
    if (ReadEntry(v, value, why)) s.values[k] = std::move(value);
    else Damaged(file.string() + ": entry \"" + k + "\": " + why + "; it is ignored" + aside);
  }
}

template <class T>
T Get(const std::string& key, T fallback) {
  Load();
  auto it = S().values.find(key);
  if (it == S().values.end()) return fallback;
  // An entry of another type is not converted: after SetInt, GetFloat on that key returns the
  // fallback.
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return fallback;
}
}  // namespace

int Preferences::GetInt(const std::string& k, int f) { return Get<int>(k, f); }
float Preferences::GetFloat(const std::string& k, float f) { return Get<float>(k, f); }
std::string Preferences::GetString(const std::string& k, const std::string& f) { return Get<std::string>(k, f); }
void Preferences::SetInt(const std::string& k, int v) {
  // Load has to come first: it clears the map, so a value set before the first load would be lost
  // at the next read.
  Load();
  S().values[k] = v;
}
void Preferences::SetFloat(const std::string& k, float v) {
  Load();
  S().values[k] = v;
}
void Preferences::SetString(const std::string& k, const std::string& v) {
  Load();
  S().values[k] = v;
}
bool Preferences::HasKey(const std::string& k) {
  Load();
  return S().values.count(k) > 0;
}
void Preferences::DeleteKey(const std::string& k) {
  Load();
  S().values.erase(k);
}
void Preferences::DeleteAll() {
  Load();
  S().values.clear();
}

bool Preferences::Save() {
  Load();
  // An explicit object, since an empty json value would be written as null, which Load rejects.
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : S().values) {
    if (auto* i = std::get_if<int>(&v)) j[k] = {{"t", "i"}, {"v", *i}};
    else if (auto* f = std::get_if<float>(&v)) j[k] = {{"t", "f"}, {"v", *f}};
    else j[k] = {{"t", "s"}, {"v", std::get<std::string>(v)}};
  }
  auto file = File();
  if (S().damaged) {
    // What could not be read is the player's: keep it aside rather than write over it.
    std::filesystem::path aside = file;
    aside += ".damaged";
    std::error_code ec, sec;
    std::filesystem::rename(file, aside, ec);
    // A failed rename matters only while the file is still there; if it is gone, the save goes on.
    // Returning early leaves damaged set, so the next Save tries again.
    if (ec && std::filesystem::exists(std::filesystem::symlink_status(file, sec))) {
      Log::Warning("[storage] preferences not saved: cannot keep " + file.string() + " aside as " + aside.string() +
                   ": " + ec.message());
      return false;
    }
    if (!ec) Log::Warning("[storage] the damaged " + file.string() + " is kept as " + aside.string());
    S().damaged = false;
  }
  auto st = Storage::WriteFileAtomic(file, j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (!st) Log::Warning("[storage] preferences not saved: " + st.error());
  return st.ok();
}

void Preferences::Reload() {
  S().loaded = false;
  Load();
}

PEL_RESET_HOOK(preferences) {
  S().loaded = false;
  S().values.clear();
}

}  // namespace pel
