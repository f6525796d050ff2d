// check-content reads the files other modules own (key bindings, text styles) with their own
// readers, and checks what their loaders take as given (a material's shader name).
#include <string_view>

#include "platform/content/asset_database.h"
#include "platform/input/binding.h"
#include "platform/render/material.h"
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
    // The renderer's shaders (renderer.h) and the particle ones (particle_system.h); any other
    // name would quietly draw as Standard. A new shader is added here too.
    RegisterAssetChecker(typeid(Material), [](const void* asset) -> Status {
      static constexpr std::string_view kShaders[] = {"Standard",    "VertexColor",        "Unlit",
                                                      "UnlitVertexColor", "Transparent", "Particles/Additive",
                                                      "Particles/Alpha Blended"};
      const std::string& shader = static_cast<const Material*>(asset)->shader;
      std::string names;
      for (std::string_view s : kShaders) {
        if (s == shader) return Status::Ok();
        names += (names.empty() ? "" : ", ") + std::string(s);
      }
      return Status::Fail("shader: expected one of " + names + ", not \"" + shader + "\"");
    });
    RegisterContentChecker("ui/styles.json", [](const std::string& file, const std::string&, const std::string& text) {
      return UIStyleSheet::Check(text, file);
    });
  }
} g_moduleFileChecks;
}  // namespace
}  // namespace pel
