// UIPreviewBar: a second fill over the pack progress bar showing where the previewed placement would take it.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/image.h"

class UIPreviewBar : public pel::Component {
 public:
  /// A filled image laid over the pack progress bar.
  pel::Ref<pel::Image> imgTarget;
  /// Fill per second the image moves at most.
  static constexpr float kFillSpeed = 3.5f;

  /// Where the fill heads: the share of the way from the last to the next pack threshold.
  static float FTarget(int _iScore, int _iPreview, int _iLast, int _iNext);

 protected:
  void Update() override;
};
