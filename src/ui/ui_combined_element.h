// UICombinedElement: the size of a row (or column) of elements: their sizes summed along its axis.
#pragma once
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/rect_transform.h"

class UICombinedElement : public pel::Component {
 public:
  enum class Axis : int { XY = 0, X = 1, Y = 2 };
  std::vector<pel::Ref<pel::RectTransform>> elements;
  Axis axis = Axis::X;
  float extraSpaceX = 0, extraSpaceY = 0;
  float minimalX = 0, minimalY = 0;
  pel::Ref<pel::RectTransform> rTransform;  ///< its own, taken at creation

  /// X: (summed widths + extra, at least minimalX; own height); Y: (own width; summed heights +
  /// extra, at least minimalY); XY: both sums.
  pel::Vector2 GetSizeDelta() const;
  void LogSize() const;

 protected:
  void Awake() override;
};
