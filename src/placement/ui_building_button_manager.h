// UiBuildingButtonManager: the placement controller (preview, placement requests, the button bar).
#pragma once
#include <vector>

#include "platform/content/event_hook.h"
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
  pel::EventHook<> eventOnBuildingPlace;
  /// A building was selected.
  pel::EventHook<> eventOnBuildingButtonClick;
  /// A build request was refused.
  pel::EventHook<> eventOnBuildingCantPlace;

 protected:
  void Awake() override;
};
