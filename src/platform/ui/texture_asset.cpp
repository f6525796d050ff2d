// Texture2D as a content asset: {"type": "Texture2D", "png": "ui/cursor.png", "bilinear": false}.
#include "platform/content/registry.h"
#include "platform/core/log.h"
#include "platform/render/texture_2d.h"
#include "platform/storage/storage.h"
#include "platform/ui/sprite.h"

namespace pel {

// Stores the given path, then decodes the PNG under the content root straight into this texture.
// The asset's png property uses it as setter, so filling in an asset also loads its pixels. A
// rejected path or failed decode is logged, and the path stays stored.
void Texture2D::SetSource(const std::string& contentPath) {
  source_ = contentPath;
  if (contentPath.empty()) return;
  if (contentPath.find("..") != std::string::npos || contentPath.front() == '/') {
    Log::Error("[ui] texture \"" + contentPath + "\": expected a path inside the content folder");
    return;
  }
  auto loaded = Sprite::DecodePNGInto((Storage::ContentRoot() / contentPath).string(), *this);
  if (!loaded) Log::Error(loaded.error());
}

}  // namespace pel

PEL_REGISTER_ASSET(pel::Texture2D) {
  PEL_FIELD(bilinear);
  PEL_FIELD(repeat);
  PEL_PROPERTY("png", source, SetSource);
}
