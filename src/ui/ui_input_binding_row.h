// UIInputBindingRow: one row of the controls page: the action's name and its key slots.
#pragma once
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class UIInputBindingRow : public pel::Component {
 public:
  pel::Ref<pel::Text> label;
  std::vector<pel::Ref<pel::Button>> slots;
  std::vector<pel::Ref<pel::Text>> slotLabels;
};
