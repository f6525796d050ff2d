// SXUIShadows: option texts in the current language; index <-> shadowResolution.
#include "ui/sxui_shadows.h"

#include "persistence/settings_manager.h"
#include "platform/content/registry.h"

// Uses the selector's index directly as the stored shadow level, in both directions. Enabling
// fills in the texts and shows the stored level; a change is written to the settings record and
// applied at once.
void SXUIShadows::Awake() {
  if (!selector) selector = GetComponent<UISelector>();
}

void SXUIShadows::Start() {
  if (UISelector* s = selector.get()) s->eventOnSelectionChange.Add(this, [this] { OnSelectionChange(); });
}

void SXUIShadows::OnEnable() {
  UISelector* s = selector.get();
  if (!s) return;
  // Fetched anew on every enable, which lets a language change reach the texts. Their order fixes
  // the stored levels: 0 is low, 3 is ultra.
  s->options = {descritorLow.Get(), descritorMedium.Get(), descritorHigh.Get(), descritorUltra.Get()};
  const SettingsManager* store = SettingsManager::Singleton();
  s->SetIndex(store ? store->currentData.videoData.shadowResolution : s->index);
}

void SXUIShadows::OnSelectionChange() {
  SettingsManager* store = SettingsManager::Singleton();
  const UISelector* s = selector.get();
  if (!store || !s) return;
  store->currentData.videoData.shadowResolution = s->index;
  store->ApplySettings();
}

PEL_REGISTER_COMPONENT(SXUIShadows) {
  PEL_FIELD(selector);
  PEL_FIELD(descritorLow);
  PEL_FIELD(descritorMedium);
  PEL_FIELD(descritorHigh);
  PEL_FIELD(descritorUltra);
}
