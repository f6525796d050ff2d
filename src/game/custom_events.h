// CustomEvents: event hooks that carry one argument.
#pragma once
#include "platform/content/event_hook.h"
#include "platform/core/core.h"

class CustomEvents {
 public:
  using BoolEvent = pel::EventHook<bool>;
  using FloatEvent = pel::EventHook<float>;
  using Vector3Event = pel::EventHook<pel::Vector3>;
  /// Carries a template (or scene object).
  using GoEvent = pel::EventHook<pel::GameObject*>;
};
