// UIDemolitionCursorManager: shows the demolition cursor while a building that a tap would remove is under the pointer.
#pragma once
#include "platform/core/core.h"
#include "platform/render/texture_2d.h"

class UIDemolitionCursorManager : public pel::Component {
 public:
  pel::Texture2DPtr defaultCursor;
  pel::Texture2DPtr demolitionCursor;
  /// Pixels from each image's top-left corner to its tip.
  pel::Vector2 v2DefaultCursorHotspot{0, 0};
  pel::Vector2 v2DemolitionCursorHotspot{0, 0};
  bool showDemolitionCursor = false;

  void SwitchToDefault();
  /// Only in play with demolition not locked.
  void SwitchToDemolition();

 protected:
  void LateUpdate() override;
};
