// check-content reads the files other modules own (key bindings, text styles) with their own readers.
#include "platform/content/asset_database.h"
#include "platform/input/binding.h"
#include "platform/ui/ui_style_sheet.h"

namespace pel {
namespace {
struct ModuleFileChecks {
  ModuleFileChecks() {
    RegisterContentChecker("input/", [](const std::string& file, const std::string&, const std::string& text) -> Status {
      BindingsFileRead r = ReadBindings(text, file);
      if (r.errors.empty()) return Status::Ok();
      std::string all;
      for (const std::string& e : r.errors) {
        if (!all.empty()) all += '\n';
        all += "[content] ";
        all += e;
      }
      return Status::Fail(all);
    });
    // The style sheet reader takes a path; checking reloads the sheet from this file.
    RegisterContentChecker("ui/styles.json", [](const std::string&, const std::string& full, const std::string&) {
      return UIStyleSheet::Load(full);
    });
  }
} g_moduleFileChecks;
}  // namespace
}  // namespace pel
