// System cursor visibility flag.
#include "platform/input/cursor.h"

#include "platform/core/engine.h"

namespace pel {
namespace {
bool g_visible = true;
}

PEL_RESET_HOOK(cursor) { g_visible = true; }

bool Cursor::visible() { return g_visible; }
void Cursor::SetVisible(bool value) { g_visible = value; }

}  // namespace pel
