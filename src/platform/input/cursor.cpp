// System cursor visibility flag.
#include "platform/input/cursor.h"

#include "platform/core/engine.h"

namespace pel {
namespace {
// Holds the cursor's visibility, image, hotspot and software flag as plain values: the setters
// store them, the getters return them, and the reset hook restores a visible cursor with no image.
bool g_visible = true;
Texture2DPtr g_image;
Vector2 g_hotspot{0, 0};
bool g_software = false;
}  // namespace

PEL_RESET_HOOK(cursor) {
  g_visible = true;
  g_image = nullptr;
  g_hotspot = {0, 0};
  g_software = false;
}

bool Cursor::visible() { return g_visible; }
void Cursor::SetVisible(bool value) { g_visible = value; }
void Cursor::SetImage(Texture2DPtr texture, Vector2 hotspot, bool software) {
  g_image = std::move(texture);
  g_hotspot = hotspot;
  g_software = software;
}
// The reference shows later SetImage calls too; copy the pointer to keep an image.
const Texture2DPtr& Cursor::image() { return g_image; }
Vector2 Cursor::hotspot() { return g_hotspot; }
bool Cursor::software() { return g_software; }

}  // namespace pel
