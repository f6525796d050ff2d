// UISmoothLayoutGroup: a horizontal row that slides its elements into place and shrinks to fit.
#pragma once
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/rect_transform.h"

/// Re-flows when the set of active objects under it changes; the row never takes more than
/// fRelativeMaxWidth of the canvas width, scaling itself down as a whole instead.
class UISmoothLayoutGroup : public pel::Component {
 public:
  struct SmoothingData {
    pel::Ref<pel::Transform> transReference;
    pel::Vector3 v3Origin{0, 0, 0};
    pel::Vector3 v3Target{0, 0, 0};
    pel::Vector3 v3SmoothRef{0, 0, 0};
  };

  float fRelativeMaxWidth = 0.67f;
  float fPrefferedSpacing = 0;  ///< largest gap
  float fMinimumSpacing = 0;    ///< smallest gap
  float fSmoothTime = 1;        ///< seconds of one re-flow
  /// Objects that take the row's scale every frame (the bar's background, the plus button).
  std::vector<pel::Ref<pel::Transform>> transScaleChildren;
  float fOverallWidth = 0;  ///< unscaled width of the laid-out row
  std::vector<pel::Ref<pel::Transform>> goCurrentChildren, goPreviousChildren;
  pel::Ref<pel::RectTransform> thisRT;
  bool doRebuild = true;
  std::vector<SmoothingData> smoothingData;
  pel::Vector3 v3TargetScale{1, 1, 1}, v3OriginScale{1, 1, 1};
  float fSmoothingTimer = 0;

  /// Width on screen in canvas units (row width times its scale).
  float DisplayWidth() const;
  float FHalfExtent() const { return fOverallWidth * 0.5f; }

  void MarkForRebuild() { doRebuild = true; }
  void RebuildLayout();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void CollectActive(pel::Transform* t);
};
