// ImageShaderSource: reads the pass files and hands out shaders by name.
#include "platform/render/image_shader_source.h"

#include "platform/content/asset_database.h"
#include "platform/content/registry.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace pel {

// Reads each listed pass file into memory and builds shaders from the texts. OnLoaded returns an
// empty string on success, otherwise a message naming the failing entry by its index. Find loads
// the asset under "shaders/" through the AssetDatabase and makes a new ImageShader on each call,
// so callers do not share uniform values.
std::string ImageShaderSource::OnLoaded(const std::string& contentRoot) {
  if (liPassFiles.empty()) return "liPassFiles: expected at least one pass file";
  // Emptied first so that a repeated load does not append to the earlier texts.
  passes.clear();
  for (size_t i = 0; i < liPassFiles.size(); ++i) {
    const std::string& f = liPassFiles[i];
    if (f.empty() || f.front() == '/' || f.find("..") != std::string::npos)
      return "liPassFiles[" + std::to_string(i) + "]: expected a path inside the content folder";
    auto text = Storage::ReadTextFile(contentRoot + "/" + f, 1u << 20);
    if (!text) return "liPassFiles[" + std::to_string(i) + "]: " + text.error();
    passes.push_back(std::move(text.value()));
  }
  return {};
}

std::shared_ptr<ImageShader> ImageShaderSource::Find(const std::string& name) {
  auto source = AssetDatabase::Main().Load<ImageShaderSource>("shaders/" + name);
  if (!source) {
    Log::Error("[render] shader " + name + ": " + source.error());
    return nullptr;
  }
  return source.value()->MakeShader();
}

}  // namespace pel

PEL_REGISTER_ASSET(pel::ImageShaderSource) {
  PEL_FIELD(strName);
  PEL_FIELD(liPassFiles);
}
