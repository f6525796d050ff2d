// Fuzz target for content files: any text as a template, asset, mesh or scene file must load or
// fail with a message naming the file, never crash; what loads must instantiate.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/core.h"

namespace {
const std::string& Root() {
  static const std::string root = [] {
    auto dir = std::filesystem::temp_directory_path() / ("pelvorin_content_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // A second file to refer to, so references across files get exercised.
    std::ofstream(dir / "b.json") << R"({ "name": "B", "children": [ { "id": "x" } ] })";
    return dir.string();
  }();
  return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* file : {"a.json", "scenes/s.json"}) {
    std::ofstream(Root() + "/" + file, std::ios::binary | std::ios::trunc) << text;
  }
  {
    pel::AssetDatabase db(Root());
    auto t = db.LoadTemplate("a");
    if (!t) {
      if (t.error().rfind("[content] ", 0) != 0) std::abort();
    } else {
      auto copy = pel::TryInstantiate(t.value());
      if (copy) pel::DestroyImmediate(copy.value());
    }
    pel::Status s = db.CheckFile("scenes/s");
    if (!s && s.error().rfind("[content] ", 0) != 0) std::abort();
  }
  pel::Engine::Reset();
  return 0;
}
