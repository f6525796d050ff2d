// The volume sliders: each shows one stored volume (0..1) scaled to the slider's maximum and
// writes value / maximum back, then asks the settings store to apply.
#pragma once
#include "persistence/settings_manager.h"
#include "platform/core/core.h"
#include "platform/ui/slider.h"

class SXUIVolumeSlider : public pel::Component {
 public:
  pel::Ref<pel::Slider> slider;  ///< the one on this object when unset

 protected:
  virtual float& Field(SettingsManager::SettingsData& _data) const = 0;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnSliderChanged(float _value);
};

class SXUIVMaster : public SXUIVolumeSlider {
 protected:
  float& Field(SettingsManager::SettingsData& d) const override { return d.audioData.volumeMaster; }
};
class SXUIVWorld : public SXUIVolumeSlider {
 protected:
  float& Field(SettingsManager::SettingsData& d) const override { return d.audioData.volumeWorld; }
};
class SXUIVScore : public SXUIVolumeSlider {
 protected:
  float& Field(SettingsManager::SettingsData& d) const override { return d.audioData.volumeScore; }
};
class SXUIVMusic : public SXUIVolumeSlider {
 protected:
  float& Field(SettingsManager::SettingsData& d) const override { return d.audioData.volumeMusic; }
};
class SXUIVUI : public SXUIVolumeSlider {
 protected:
  float& Field(SettingsManager::SettingsData& d) const override { return d.audioData.volumeUI; }
};
