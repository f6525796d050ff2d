// UIUndoButton: the undo button, shown and usable exactly while undo is available.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/selectable.h"

class UIUndoButton : public pel::Component {
 public:
  /// Greyed out while undo is unavailable.
  pel::Ref<pel::Selectable> button;
  /// Shown while undo is available (the button's own parent, so the button's object stays awake).
  pel::Ref<pel::GameObject> parentObject;

 protected:
  void Update() override;
};
