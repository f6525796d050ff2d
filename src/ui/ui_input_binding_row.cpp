// UIInputBindingRow: registration only; the rebinder fills and drives the rows.
#include "ui/ui_input_binding_row.h"

#include "platform/content/registry.h"

PEL_REGISTER_COMPONENT(UIInputBindingRow) {
  PEL_FIELD(label);
  PEL_FIELD(slots);
  PEL_FIELD(slotLabels);
}
