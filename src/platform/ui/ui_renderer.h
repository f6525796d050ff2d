// UIRenderer: turns every canvas's graphics into the renderer's UI draw list, batched by brush and clip.
#pragma once
#include "platform/render/ui_draw.h"

namespace pel {

class Canvas;

class UIRenderer {
 public:
  /// Adds all canvases, in sorting order, to the list.
  static void Draw(UiDrawList& list);
  /// Adds one canvas.
  static void DrawCanvas(Canvas& canvas, UiDrawList& list);
  /// Subscribes Draw to the renderer's UI hook (once per engine reset; canvases call it).
  static void Hook();
};

}  // namespace pel
