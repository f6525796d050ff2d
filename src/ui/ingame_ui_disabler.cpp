// IngameUIDisabler: the register and the group switch.
#include "ui/ingame_ui_disabler.h"

#include <algorithm>

#include "platform/content/registry.h"

// Keeps a static list of the live components and switches all their objects on or off together.
// Awake adds an instance once and OnDestroy removes it, so the list holds no pointer to a
// destroyed one.
void IngameUIDisabler::Awake() {
  if (std::find(liIngameUiDisabler.begin(), liIngameUiDisabler.end(), this) == liIngameUiDisabler.end())
    liIngameUiDisabler.push_back(this);
}

void IngameUIDisabler::OnDestroy() { std::erase(liIngameUiDisabler, this); }

void IngameUIDisabler::Enable() {
  // Loops over a copy, since activating an object may run an Awake that grows the list.
  for (IngameUIDisabler* d : std::vector<IngameUIDisabler*>(liIngameUiDisabler)) d->gameObject()->SetActive(true);
}

void IngameUIDisabler::Disable() {
  for (IngameUIDisabler* d : std::vector<IngameUIDisabler*>(liIngameUiDisabler)) d->gameObject()->SetActive(false);
}

PEL_RESET_HOOK(ingame_ui_disabler) { IngameUIDisabler::liIngameUiDisabler.clear(); }
PEL_REGISTER_COMPONENT(IngameUIDisabler) {
  PEL_METHOD(EnableAll);
  PEL_METHOD(DisableAll);
}
