// UISelector: wrapping index, shown in its label.
#include "ui/ui_selector.h"

#include "platform/content/registry.h"

// Holds an index into the options and leaves the wrapping to DisplayIndex. The arrows step without
// a range check, then refresh the label, and raise the hook last, so listeners run after the label
// has been updated.
void UISelector::Awake() {
  if (!display) display = GetComponentInChildren<pel::Text>(true);
}

void UISelector::Start() { DisplayIndex(); }

void UISelector::SetIndex(int i) {
  index = i;
  DisplayIndex();
}

void UISelector::IndexUp() {
  ++index;
  DisplayIndex();
  eventOnSelectionChange.Invoke();
}

void UISelector::IndexDown() {
  --index;
  DisplayIndex();
  eventOnSelectionChange.Invoke();
}

void UISelector::DisplayIndex() {
  pel::Text* t = display.get();
  if (!t) return;
  const int n = static_cast<int>(options.size());
  // With three options, 3 becomes 0 and -1 becomes 2. With no options the range test below fails
  // and the label is emptied.
  if (index >= n) index = 0;
  if (index < 0) index = n - 1;
  t->text = index >= 0 && index < n ? options[static_cast<size_t>(index)] : std::string();
}

PEL_REGISTER_COMPONENT(UISelector) {
  PEL_FIELD(options);
  PEL_FIELD(eventOnSelectionChange);
  PEL_FIELD(display);
  PEL_FIELD(index);
  PEL_METHOD(IndexUp);
  PEL_METHOD(IndexDown);
  PEL_METHOD(SetIndex);
}
