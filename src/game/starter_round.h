// StarterRound: plays on the scene's starter island until the menu, the load and the pack choice screen exist.
#pragma once
#include "platform/core/core.h"

/// Every earned pack is opened with the first pack the
/// dealer offers (its buildings fly into the bar). It is removed from the game scene once the
/// menu, the load transition and the pack choice land.
class StarterRound : public pel::Component {
 public:
  /// Packs opened so far.
  int iPacksOpened = 0;

 protected:
  void Start() override;
  void Update() override;
};
