// UITooltip: the tooltip panel.
#include "buildings/ui_tooltip.h"

#include "platform/content/registry.h"
#include "platform/core/engine.h"

PEL_RESET_HOOK(ui_tooltip) { UITooltip::singleton = nullptr; }

void UITooltip::Awake() { singleton = this; }

void UITooltip::Enable(const std::string&, const std::string&) {}
void UITooltip::EnableImmediate(const std::string&, const std::string&) {}
void UITooltip::Disable() {}

PEL_REGISTER_COMPONENT(UITooltip) {}
