// UIElementOverrideSize: registration only; UICombinedElement reads it.
#include "ui/ui_element_override_size.h"

#include "platform/content/registry.h"

PEL_REGISTER_COMPONENT(UIElementOverrideSize) { PEL_FIELD(size); }
