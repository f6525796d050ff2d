// SXUILanguage: shows the current language, stores and applies the chosen one, then re-lays out
// the menu a frame later.
#include "ui/sxui_language.h"

#include <algorithm>

#include "persistence/settings_manager.h"
#include "platform/content/registry.h"
#include "platform/i18n/localization.h"
#include "ui/ui_settings_menu.h"

// Ties the selector to the offered languages by position alone: the place of the current language
// in the list becomes the selector's index, and a chosen index is read back through the same list.
// The choice is written to the settings record and applied, and a routine then lays out the
// settings menu again.
void SXUILanguage::Awake() {
  if (!selector) selector = GetComponent<UISelector>();
}

void SXUILanguage::Start() {
  if (UISelector* s = selector.get()) s->eventOnSelectionChange.Add(this, [this] { OnSelectionChange(); });
}

void SXUILanguage::OnEnable() {
  availableLanguages = pel::Localization::GetAllLanguages(true);
  const auto it = std::find(availableLanguages.begin(), availableLanguages.end(), pel::Localization::CurrentLanguage());
  // -1 marks a current language that is not on offer, and the selector is given it unchanged.
  currentLanguageIndex = it == availableLanguages.end() ? -1 : static_cast<int>(it - availableLanguages.begin());
  if (UISelector* s = selector.get()) s->SetIndex(currentLanguageIndex);
}

void SXUILanguage::OnSelectionChange() {
  const UISelector* s = selector.get();
  SettingsManager* store = SettingsManager::Singleton();
  // The bound is the language list, so a surplus option text changes nothing.
  if (!s || !store || s->index < 0 || s->index >= static_cast<int>(availableLanguages.size())) return;
  currentLanguageIndex = s->index;
  store->currentData.gameplayData.currentLanguage = availableLanguages[static_cast<size_t>(s->index)];
  store->ApplySettings();
  StartRoutine(RelayoutNextFrame());
}

pel::Routine SXUILanguage::RelayoutNextFrame() {
  co_await pel::Wait::Frame();
  if (UISettingsMenu* m = menu.get()) {
    m->ForceResize();
    m->ToGameplay();
  }
}

PEL_REGISTER_COMPONENT(SXUILanguage) {
  PEL_FIELD(selector);
  PEL_FIELD(menu);
}
