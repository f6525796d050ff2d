// UIBackgroundFitter: keeps a background as large as its target plus padding, with a minimum size.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/rect_transform.h"

class UIBackgroundFitter : public pel::Component {
 public:
  enum class Axis : int { XY = 0, X = 1, Y = 2 };
  pel::Ref<pel::RectTransform> target;
  Axis matchingAxis = Axis::XY;
  float minX = 0, minY = 0;
  float xPadding = 0, yPadding = 0;
  pel::Vector2 lastTargetSizeDelta{0, 0};

  /// Fits at once.
  void AdjustSize();

 protected:
  void Start() override;
  void Update() override;
};
