// LanguageSwitcher: the localisation facility's current language, chosen at start and on request.
#include "services/language_switcher.h"

#include <algorithm>

#include "platform/content/registry.h"
#include "platform/i18n/localization.h"
#include "ui/ui_input_rebinder.h"

// Chooses a language once at start and changes it on request, while pel::Localization holds the
// current one. Both request methods refresh the optional controls page even when the language
// stays the same; the start choice does not.
void LanguageSwitcher::Awake() { singleton = this; }

void LanguageSwitcher::OnDestroy() {
  // Another switcher may have taken over singleton in its Awake, and destroying this one must not
  // clear that reference.
  if (singleton.get() == this) singleton = nullptr;
}

// The settings store may have chosen it already in its own start, which then applies the stored
// language after it.
void LanguageSwitcher::Start() { ChooseStartLanguage(); }

void LanguageSwitcher::ChooseStartLanguage() {
  // Whoever calls first makes the choice. Without the flag, Start would run it again and overwrite
  // a language set since.
  if (bStartLanguageChosen) return;
  bStartLanguageChosen = true;
  const std::string device = pel::Localization::DeviceLanguage();
  if (!device.empty() && pel::Localization::HasLanguage(device, true)) {
    pel::Localization::SetCurrentLanguage(device);
  } else {
    const std::vector<std::string> all = pel::Localization::GetAllLanguages(true);
    // With no enabled language at all, the current one stays.
    if (!all.empty()) pel::Localization::SetCurrentLanguage(all.front());
  }
}

void LanguageSwitcher::SetLanguage(const std::string& languageName) {
  if (!languageName.empty() && pel::Localization::HasLanguage(languageName, true))
    pel::Localization::SetCurrentLanguage(languageName);
  RefreshControlMapper();
}

void LanguageSwitcher::CycleToNextLanguage() {
  const std::vector<std::string> all = pel::Localization::GetAllLanguages(true);
  if (!all.empty()) {
    auto it = std::find(all.begin(), all.end(), pel::Localization::CurrentLanguage());
    // With three languages, index 2 gives (2 + 1) % 3 = 0, the first. A current language that is
    // not in the list also leads to 0.
    const size_t next = it == all.end() ? 0 : (static_cast<size_t>(it - all.begin()) + 1) % all.size();
    pel::Localization::SetCurrentLanguage(all[next]);
  }
  RefreshControlMapper();
}

void LanguageSwitcher::RefreshControlMapper() {
  if (UIInputRebinder* m = controlMapper.get()) m->RefreshTexts();
}

PEL_REGISTER_COMPONENT(LanguageSwitcher) {
  PEL_FIELD(controlMapper);
  PEL_METHOD(CycleToNextLanguage);
}
