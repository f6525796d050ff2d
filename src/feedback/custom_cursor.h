// CustomCursor: draws a texture at the pointer in the GUI pass, optionally hiding the system cursor.
#pragma once
#include "platform/core/component.h"
#include "platform/render/texture_2d.h"
#include "platform/render/ui_draw.h"

class CustomCursor : public pel::Component {
 public:
  pel::Texture2DPtr texCustomCursor;
  int iCursorScaleX = 16;  ///< pixels at a 1080-pixel-high screen; scaled at start
  int iCursorScaleY = 16;
  float fClickScale = 1;  ///< size factor while a mouse button is held
  bool bHidecursor = true;

  /// One GUI pass: draws the cursor into `list` and sets the system cursor's visibility.
  void OnGUI(pel::UiDrawList& list);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  int guiToken_ = 0;
};
