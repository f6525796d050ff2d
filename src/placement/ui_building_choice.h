// UIBuildingChoice: the pack choice screen.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/core.h"

class BBPack;

class UIBuildingChoice : public pel::Component {
 public:
  static inline pel::Ref<UIBuildingChoice> singleton;
  static UIBuildingChoice* Singleton() { return singleton.get(); }

  /// The packs on offer; not empty while a choice is waiting (the match then opens on it).
  std::vector<std::shared_ptr<BBPack>> liBuildingPackSelection;

  /// Asks the dealer for an offer and shows it.
  void Activate();

 protected:
  void Awake() override;
};
