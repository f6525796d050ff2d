// BuildingBarRow: lays the active buttons under its object out in one centred row and fits the bar to them.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/rect_transform.h"

/// A plain row until the bar's smooth layout group lands.
class BuildingBarRow : public pel::Component {
 public:
  /// Canvas units between neighbouring buttons.
  float fSpacing = 12;
  /// Extra width of the background on each side.
  float fPadding = 20;
  /// The panel behind the row, resized to it (hidden while the row is empty).
  pel::Ref<pel::RectTransform> rectBackground;

 protected:
  void LateUpdate() override;
};
