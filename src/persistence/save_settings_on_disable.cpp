// SaveSettingsOnDisable: leaving the settings screen stores the settings, changed or not.
#include "persistence/save_settings_on_disable.h"

#include "persistence/settings_manager.h"
#include "platform/content/registry.h"

void SaveSettingsOnDisable::OnDisable() {
  if (SettingsManager* s = SettingsManager::Singleton()) s->Save();
}

PEL_REGISTER_COMPONENT(SaveSettingsOnDisable) {}
