// UISelector: a cyclic choice among named options, stepped by two arrow buttons.
#pragma once
#include <string>
#include <vector>

#include "platform/content/event_hook.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

class UISelector : public pel::Component {
 public:
  std::vector<std::string> options;
  /// Raised by the arrows (IndexUp, IndexDown), not by SetIndex.
  pel::EventHook<> eventOnSelectionChange;
  /// The label that shows the option; the first text on this object or below it when unset.
  pel::Ref<pel::Text> display;
  int index = 0;

  int Index() const { return index; }
  /// Sets and shows the index without raising the hook.
  void SetIndex(int i);
  void IndexUp();
  void IndexDown();
  /// Wraps the index into the options and shows the option.
  void DisplayIndex();

 protected:
  void Awake() override;
  void Start() override;
};
