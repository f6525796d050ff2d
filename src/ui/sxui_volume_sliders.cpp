// The volume sliders: show on enable, write and apply on change.
#include "ui/sxui_volume_sliders.h"

#include "platform/content/registry.h"

// Shares one exchange between slider and settings record among all the volume controls; a subclass
// only picks its volume by returning a reference from Field. The record holds fractions, so values
// are scaled by the slider's maximum on the way out and divided by it on the way back.
void SXUIVolumeSlider::Awake() {
  if (!slider) slider = GetComponent<pel::Slider>();
}

void SXUIVolumeSlider::OnEnable() {
  SettingsManager* store = SettingsManager::Singleton();
  if (!store) return;
  // A volume of 0.5 on a slider with maximum 10 shows as 5. Not notifying keeps this from being
  // written back.
  if (pel::Slider* s = slider.get()) s->SetValueWithoutNotify(Field(store->currentData) * s->maxValue());
}

void SXUIVolumeSlider::Start() {
  if (pel::Slider* s = slider.get()) s->onValueChanged.Add(this, [this](float v) { OnSliderChanged(v); });
}

void SXUIVolumeSlider::OnSliderChanged(float _value) {
  SettingsManager* store = SettingsManager::Singleton();
  const pel::Slider* s = slider.get();
  // The maximum is the divisor below, so it has to be positive.
  if (!store || !s || s->maxValue() <= 0) return;
  Field(store->currentData) = pel::Clamp01(_value / s->maxValue());
  store->ApplySettings();
}

PEL_REGISTER_COMPONENT(SXUIVolumeSlider) { PEL_FIELD(slider); }
PEL_REGISTER_COMPONENT(SXUIVMaster) { PEL_BASE(SXUIVolumeSlider); }
PEL_REGISTER_COMPONENT(SXUIVWorld) { PEL_BASE(SXUIVolumeSlider); }
PEL_REGISTER_COMPONENT(SXUIVScore) { PEL_BASE(SXUIVolumeSlider); }
PEL_REGISTER_COMPONENT(SXUIVMusic) { PEL_BASE(SXUIVolumeSlider); }
PEL_REGISTER_COMPONENT(SXUIVUI) { PEL_BASE(SXUIVolumeSlider); }
