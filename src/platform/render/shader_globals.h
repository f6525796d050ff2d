// ShaderGlobals: textures every image pass can read by uniform name (a copied shadow map, say).
#pragma once
#include <map>
#include <string>

#include "platform/render/render_texture.h"

namespace pel {

class ShaderGlobals {
 public:
  static void SetTexture(const std::string& name, RenderTexturePtr texture);
  /// Null when nothing was set under the name.
  static RenderTexturePtr GetTexture(const std::string& name);
  static const std::map<std::string, RenderTexturePtr>& textures();
};

}  // namespace pel
