// UIStyleSheet: the content style sheet, loaded once per run.
#include "platform/ui/ui_style_sheet.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace pel {
namespace {
struct Sheet {
  std::map<std::string, TextStyle, std::less<>> styles;
  bool loaded = false;
  uint64_t version = 1;
};
Sheet& S() {
  static Sheet s;
  return s;
}
void EnsureLoaded() {
  if (S().loaded) return;
  S().loaded = true;
  std::filesystem::path file = Storage::ContentRoot() / "ui" / "styles.json";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  if (Status st = UIStyleSheet::Load(file); !st) Log::Error(st.error());
}
}  // namespace

PEL_RESET_HOOK(ui_style_sheet) {
  uint64_t v = S().version + 1;
  S() = Sheet{};
  S().version = v;
}

const TextStyle* UIStyleSheet::Find(std::string_view name) {
  EnsureLoaded();
  auto it = S().styles.find(name);
  return it == S().styles.end() ? nullptr : &it->second;
}

void UIStyleSheet::Set(const std::string& name, TextStyle style) {
  EnsureLoaded();
  S().styles[name] = std::move(style);
  ++S().version;
}

uint64_t UIStyleSheet::version() { return S().version; }

Status UIStyleSheet::Load(const std::filesystem::path& file) {
  std::ifstream f(file);
  if (!f) return Status::Fail("[ui] " + file.string() + ": cannot open the style sheet");
  nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
  if (j.is_discarded()) return Status::Fail("[ui] " + file.string() + ": not valid JSON");
  if (!j.is_object() || !j.contains("styles") || !j["styles"].is_object())
    return Status::Fail("[ui] " + file.string() + ": styles: expected an object of styles");
  std::map<std::string, TextStyle, std::less<>> out;
  for (auto& [name, v] : j["styles"].items()) {
    std::string path = "[ui] " + file.string() + ": styles." + name;
    if (!v.is_object()) return Status::Fail(path + ": expected an object with open and close");
    TextStyle s;
    for (const char* key : {"open", "close"}) {
      if (!v.contains(key)) continue;
      if (!v[key].is_string()) return Status::Fail(path + "." + key + ": expected a string");
      (std::string(key) == "open" ? s.open : s.close) = v[key].get<std::string>();
    }
    out[name] = std::move(s);
  }
  S().styles = std::move(out);
  S().loaded = true;
  ++S().version;
  return Status::Ok();
}

}  // namespace pel
