// UIElement: one screen element shown or hidden by the UI state machine, with delays and hooks.
#pragma once
#include <vector>

#include "platform/content/event_hook.h"
#include "platform/core/core.h"

/// Its own object stays active; it switches the objects in ObjectsToToggle. Delays are scaled
/// seconds; even a zero delay takes effect in a later frame, never in the frame of the call.
class UIElement : public pel::Component {
 public:
  struct ToggleObjectData {
    pel::Ref<pel::GameObject> goToToggle;
    float fInDelay = 0;   ///< seconds before showing
    float fOutDelay = 0;  ///< seconds before hiding
  };

  std::vector<ToggleObjectData> ObjectsToToggle;
  pel::EventHook<> eventOnActivation;
  pel::EventHook<> eventOnDeactivation;
  float activationEventDelay = 0;
  float deactivationEventDelay = 0;
  bool active = false;

  /// Does nothing when already active.
  void EnableElement();
  /// Runs even when inactive: pending activations are cancelled and the hook is raised again.
  void DisableElement();
  void DisableElementImmediate();

 private:
  pel::Routine SetObjectActiveAfter(pel::Ref<pel::GameObject> go, float delay, bool value);
  pel::Routine RaiseAfter(float delay, bool activation);
};
