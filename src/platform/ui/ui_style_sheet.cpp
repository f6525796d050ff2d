// UIStyleSheet: the content style sheet, loaded once per run.
#include "platform/ui/ui_style_sheet.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/content/json_text.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace pel {
namespace {
// Holds the named text styles and a version number that rises whenever they are replaced, edited
// or reset. Find and Set first load the default file if nothing has been loaded yet; Load and
// Check share one strict parser, and Check discards the result.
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
  // Marked before the attempt, so a missing or broken file is tried and logged once rather than on
  // each lookup.
  S().loaded = true;
  std::filesystem::path file = Storage::ContentRoot() / "ui" / "styles.json";
  std::error_code ec;
  // Having no style sheet is allowed and leaves the set empty; the error_code form keeps a file
  // system error from throwing.
  if (!std::filesystem::exists(file, ec)) return;
  if (Status st = UIStyleSheet::Load(file, "ui/styles.json"); !st) Log::Error(st.error());
}
}  // namespace

PEL_RESET_HOOK(ui_style_sheet) {
  // The version continues across a reset, for example from 5 to 6, so a number remembered from
  // before never matches the new empty sheet.
  uint64_t v = S().version + 1;
  S() = Sheet{};
  S().version = v;
}

const TextStyle* UIStyleSheet::Find(std::string_view name) {
  EnsureLoaded();
  // The map's transparent comparison lets a string_view be looked up without building a string.
  // The pointer returned stays good while other styles are added, but not after a Load or a reset.
  auto it = S().styles.find(name);
  return it == S().styles.end() ? nullptr : &it->second;
}

void UIStyleSheet::Set(const std::string& name, TextStyle style) {
  // The file is loaded first; otherwise a later lazy load would replace the whole map and lose
  // this style.
  EnsureLoaded();
  S().styles[name] = std::move(style);
  ++S().version;
}

uint64_t UIStyleSheet::version() { return S().version; }

namespace {
using Styles = std::map<std::string, TextStyle, std::less<>>;

// Builds a complete map or returns the first error with its path, such as "styles.title.open:
// expected a string" after the sheet's name. It touches no shared state.
Result<Styles> Parse(std::string_view text, const std::string& name) {
  const std::string at = "[ui] " + name + ": ";
  auto parsed = ParseJsonText(text);
  if (!parsed) return Error{at + parsed.error()};
  const nlohmann::json& j = parsed.value();
  // contains is tested before the lookup because operator[] on a const json object requires the
  // key to exist.
  if (!j.is_object() || !j.contains("styles") || !j["styles"].is_object())
    return Error{at + "styles: expected an object of styles"};
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "styles") return Error{at + it.key() + ": unknown key (a style sheet has styles)"};
  Styles out;
  for (auto it = j["styles"].begin(); it != j["styles"].end(); ++it) {
    const std::string path = at + "styles." + it.key();
    const nlohmann::json& v = it.value();
    if (!v.is_object()) return Error{path + ": expected an object with open and close"};
    TextStyle s;
    // Both keys are optional: a style that gives just open keeps the default close.
    for (auto f = v.begin(); f != v.end(); ++f) {
      if (f.key() != "open" && f.key() != "close") return Error{path + "." + f.key() + ": unknown key (a style has open, close)"};
      if (!f.value().is_string()) return Error{path + "." + f.key() + ": expected a string"};
      (f.key() == "open" ? s.open : s.close) = f.value().get<std::string>();
    }
    out[it.key()] = std::move(s);
  }
  return out;
}
}  // namespace

Status UIStyleSheet::Check(std::string_view text, const std::string& name) {
  auto r = Parse(text, name);
  return r ? Status::Ok() : Status::Fail(r.error());
}

Status UIStyleSheet::Load(const std::filesystem::path& file, const std::string& name) {
  const std::string shown = name.empty() ? file.string() : name;
  auto text = Storage::ReadTextFile(file, 4u << 20);
  if (!text) return Status::Fail("[ui] " + shown + ": cannot read the style sheet (" + text.error() + ")");
  auto styles = Parse(text.value(), shown);
  if (!styles) return Status::Fail(styles.error());
  // Reached only after a full parse, so a failed load leaves the previous styles and version in
  // place.
  S().styles = std::move(styles.value());
  // Also stops a later lookup from loading the default file over a sheet loaded explicitly.
  S().loaded = true;
  ++S().version;
  return Status::Ok();
}

}  // namespace pel
