// The settings toggles: each shows one stored flag when it is shown and writes the toggle's state
// into the settings store's record, then asks the store to apply (full screen only through its
// apply button).
#pragma once
#include "persistence/settings_manager.h"
#include "platform/core/core.h"
#include "platform/ui/toggle.h"

class SXUIToggleSetting : public pel::Component {
 public:
  pel::Ref<pel::Toggle> toggle;  ///< the one on this object when unset

 protected:
  /// The flag in the record this control shows and writes.
  virtual bool& Field(SettingsManager::SettingsData& _data) const = 0;
  /// False: a change waits for ApplySettings (the apply button).
  virtual bool WritesOnChange() const { return true; }
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnToggleChanged(bool _value);
};

class SXUIDragBuildmode : public SXUIToggleSetting {
 protected:
  bool& Field(SettingsManager::SettingsData& d) const override { return d.gameplayData.dragCameraInBuildmode; }
};
class SXUITooltips : public SXUIToggleSetting {
 protected:
  bool& Field(SettingsManager::SettingsData& d) const override { return d.gameplayData.enableTooltips; }
};
class SXUITutorial : public SXUIToggleSetting {
 protected:
  bool& Field(SettingsManager::SettingsData& d) const override { return d.gameplayData.bShowTutorial; }
};
class SXUISSAO : public SXUIToggleSetting {
 protected:
  bool& Field(SettingsManager::SettingsData& d) const override { return d.videoData.ssao; }
};
class SXUIVsync : public SXUIToggleSetting {
 protected:
  bool& Field(SettingsManager::SettingsData& d) const override { return d.videoData.vSync; }
};
class SXUIFullscreen : public SXUIToggleSetting {
 public:
  /// The apply button: stores the toggle's state and applies (only while shown).
  void ApplySettings();

 protected:
  bool& Field(SettingsManager::SettingsData& d) const override { return d.videoData.fullScreen; }
  bool WritesOnChange() const override { return false; }
};
