// UiBuildingButtonManager: the placement controller (preview, placement requests, the button bar).
#pragma once
#include <vector>

#include "platform/core/core.h"

class UiBuildingButton;

class UiBuildingButtonManager : public pel::Component {
 public:
  static inline pel::Ref<UiBuildingButtonManager> singleton;

  /// Parent of the building buttons and the plus button.
  pel::Ref<pel::Transform> transButtonParent;
  /// Every building button, in registration order.
  std::vector<pel::Ref<UiBuildingButton>> liBuildingButtonsExisting;

  /// A building is being placed.
  pel::Event<> eventOnBuildingPlace;
  /// A building was selected.
  pel::Event<> eventOnBuildingButtonClick;
  /// A build request was refused.
  pel::Event<> eventOnBuildingCantPlace;

 protected:
  void Awake() override;
};
