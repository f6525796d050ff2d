// check-content reads the key bindings with the input module's own reader.
#include "platform/content/asset_database.h"
#include "platform/input/binding.h"

namespace pel {
namespace {
struct BindingsCheck {
  BindingsCheck() {
    RegisterContentChecker("input/", [](const std::string& file, const std::string& text) -> Status {
      BindingsFileRead r = ReadBindings(text, file);
      if (r.errors.empty()) return Status::Ok();
      std::string all;
      for (const std::string& e : r.errors) all += (all.empty() ? "" : "\n") + ("[content] " + e);
      return Status::Fail(all);
    });
  }
} g_bindingsCheck;
}  // namespace
}  // namespace pel
