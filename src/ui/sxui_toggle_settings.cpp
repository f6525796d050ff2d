// The settings toggles: show on enable, write and apply on change.
#include "ui/sxui_toggle_settings.h"

#include "platform/content/registry.h"

// The base class runs the whole exchange between toggle and settings record, and each subclass
// only names its flag through Field. Because Field returns a reference into the record, the same
// accessor serves for reading on enable and for writing on change.
void SXUIToggleSetting::Awake() {
  if (!toggle) toggle = GetComponent<pel::Toggle>();
}

void SXUIToggleSetting::OnEnable() {
  SettingsManager* store = SettingsManager::Singleton();
  if (!store) return;
  // Set without notifying, since showing the stored flag would otherwise count as a change and
  // apply the settings again.
  if (pel::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(Field(store->currentData));
}

void SXUIToggleSetting::Start() {
  if (pel::Toggle* t = toggle.get()) t->onValueChanged.Add(this, [this](bool v) { OnToggleChanged(v); });
}

void SXUIToggleSetting::OnToggleChanged(bool _value) {
  if (!WritesOnChange()) return;
  SettingsManager* store = SettingsManager::Singleton();
  if (!store) return;
  Field(store->currentData) = _value;
  store->ApplySettings();
}

void SXUIFullscreen::ApplySettings() {
  if (!gameObject()->activeInHierarchy()) return;
  SettingsManager* store = SettingsManager::Singleton();
  const pel::Toggle* t = toggle.get();
  if (!store || !t) return;
  // Until this point the choice lives in the toggle alone, so hiding and showing the control first
  // brings back the stored flag.
  Field(store->currentData) = t->isOn();
  store->ApplySettings();
}

PEL_REGISTER_COMPONENT(SXUIToggleSetting) { PEL_FIELD(toggle); }
PEL_REGISTER_COMPONENT(SXUIDragBuildmode) { PEL_BASE(SXUIToggleSetting); }
PEL_REGISTER_COMPONENT(SXUITooltips) { PEL_BASE(SXUIToggleSetting); }
PEL_REGISTER_COMPONENT(SXUITutorial) { PEL_BASE(SXUIToggleSetting); }
PEL_REGISTER_COMPONENT(SXUISSAO) { PEL_BASE(SXUIToggleSetting); }
PEL_REGISTER_COMPONENT(SXUIVsync) { PEL_BASE(SXUIToggleSetting); }
PEL_REGISTER_COMPONENT(SXUIFullscreen) {
  PEL_BASE(SXUIToggleSetting);
  PEL_METHOD(ApplySettings);
}
