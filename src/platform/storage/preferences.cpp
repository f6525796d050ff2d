// Preferences held in memory, read lazily from and saved to the data folder.
#include "platform/storage/preferences.h"

#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace pel {
namespace {
using Value = std::variant<int, float, std::string>;
struct Store {
  bool loaded = false;
  std::map<std::string, Value> values;
};
Store& S() {
  static Store s;
  return s;
}

void Load() {
  Store& s = S();
  if (s.loaded) return;
  s.loaded = true;
  s.values.clear();
  auto file = Storage::DataFolder() / Preferences::kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  auto text = Storage::ReadTextFile(file, 4u << 20);
  if (!text) {
    Log::Warning("[storage] " + text.error() + "; preferences start empty");
    return;
  }
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning("[storage] " + file.string() + ": not a JSON object; preferences start empty");
    return;
  }
  for (auto& [k, v] : j.items()) {
    if (!v.is_object() || !v.contains("t") || !v.contains("v")) continue;
    const std::string t = v["t"].is_string() ? v["t"].get<std::string>() : "";
    const auto& val = v["v"];
    if (t == "i" && val.is_number_integer()) s.values[k] = val.get<int>();
    else if (t == "f" && val.is_number()) s.values[k] = val.get<float>();
    else if (t == "s" && val.is_string()) s.values[k] = val.get<std::string>();
  }
}

template <class T>
T Get(const std::string& key, T fallback) {
  Load();
  auto it = S().values.find(key);
  if (it == S().values.end()) return fallback;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return fallback;
}
}  // namespace

int Preferences::GetInt(const std::string& k, int f) { return Get<int>(k, f); }
float Preferences::GetFloat(const std::string& k, float f) { return Get<float>(k, f); }
std::string Preferences::GetString(const std::string& k, const std::string& f) { return Get<std::string>(k, f); }
void Preferences::SetInt(const std::string& k, int v) {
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
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : S().values) {
    if (auto* i = std::get_if<int>(&v)) j[k] = {{"t", "i"}, {"v", *i}};
    else if (auto* f = std::get_if<float>(&v)) j[k] = {{"t", "f"}, {"v", *f}};
    else j[k] = {{"t", "s"}, {"v", std::get<std::string>(v)}};
  }
  auto st = Storage::WriteFileAtomic(Storage::DataFolder() / kFileName, j.dump(1));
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
