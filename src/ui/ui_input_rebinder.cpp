// UIInputRebinder: rows built from the bindings, rebinding by the next press.
#include "ui/ui_input_rebinder.h"

#include "platform/content/registry.h"

void UIInputRebinder::RefreshTexts() {}

PEL_REGISTER_COMPONENT(UIInputRebinder) { PEL_METHOD(RefreshTexts); }
