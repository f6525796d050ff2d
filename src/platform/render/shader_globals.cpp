// ShaderGlobals: a name-to-texture table, emptied by every engine reset.
#include "platform/render/shader_globals.h"

#include "platform/core/engine.h"

namespace pel {
namespace {
// Keeps one process-wide map from uniform name to texture, created on first use. Entries share
// ownership, so a texture stays alive until it is replaced, removed or cleared by a reset.
std::map<std::string, RenderTexturePtr>& Table() {
  static std::map<std::string, RenderTexturePtr> t;
  return t;
}
}  // namespace

void ShaderGlobals::SetTexture(const std::string& name, RenderTexturePtr texture) {
  // Null removes the name instead of storing it, so readers of textures() find no null entries.
  if (texture)
    Table()[name] = std::move(texture);
  else
    Table().erase(name);
}

RenderTexturePtr ShaderGlobals::GetTexture(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

const std::map<std::string, RenderTexturePtr>& ShaderGlobals::textures() { return Table(); }

PEL_RESET_HOOK(shader_globals) { Table().clear(); }

}  // namespace pel
