// LocalizedText: one look-up at start; later language changes do not reach it.
#include "services/localized_text.h"

#include "platform/content/registry.h"
#include "services/legacy_localization_manager.h"

void LocalizedText::Start() {
  if (!txt) txt = GetComponent<pel::Text>();
  if (pel::Text* t = txt.get()) t->text = LegacyLocalizationManager::StrGetLocalizedString(key);
}

PEL_REGISTER_COMPONENT(LocalizedText) {
  PEL_FIELD(key);
  PEL_FIELD(txt);
}
