// DemolitionController: removes buildings tapped away in sandbox mode.
#pragma once
#include "platform/core/core.h"

class DemolitionController : public pel::Component {
 public:
  /// Demolition suspended.
  static inline bool locked = false;
  static inline bool unlockNextFrame = false;
  static inline bool lockedThisFrame = false;
  /// Set by placing: the release that ends the placing press must not demolish.
  static inline bool bBuildingWasJustCreatedAndShouldNotBeRemoved = false;

  /// Pointer travel (screen heights) below which a press counts as a tap.
  float fMouseMoveTreshholdLeft = 0.01f;
};
