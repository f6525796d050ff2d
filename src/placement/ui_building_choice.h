// UIBuildingChoice: the pack choice screen.
#pragma once
#include "platform/core/core.h"

class UIBuildingChoice : public pel::Component {
 public:
  static inline pel::Ref<UIBuildingChoice> singleton;
  static UIBuildingChoice* Singleton() { return singleton.get(); }

  /// Asks the dealer for an offer and shows it.
  void Activate();

 protected:
  void Awake() override;
};
