// UIInputRebinder: the controls page: every action of the input record with its keys; a slot
// pressed waits for the new key or mouse button; revert goes back to the shipped bindings.
#pragma once
#include "platform/core/core.h"

class UIInputRebinder : public pel::Component {
 public:
  /// Re-reads the labels in the current language.
  void RefreshTexts();
};
