// SXUIVideoResolution: the resolution selector; also tells the settings store which screen modes
// the display offers and which one to fall back to.
#pragma once
#include <vector>

#include "platform/core/core.h"
#include "platform/render/screen.h"
#include "ui/ui_selector.h"

class SXUIVideoResolution : public pel::Component {
 public:
  static inline pel::Ref<SXUIVideoResolution> singleton;
  /// The display's full-screen modes of at least 800 x 600 and a known refresh rate.
  static inline std::vector<pel::Resolution> possibleResolutions;
  static constexpr int minScreenWidth = 800;
  static constexpr int minScreenHeight = 600;
  static constexpr int minRefreshRate = 1;

  pel::Ref<UISelector> selector;
  pel::Resolution currentResolution;

  static void UpdatePossibleResolutions();
  /// Renews the list; true when it holds exactly this mode.
  static bool BIsResolutionSupported(int _iWidth, int _iHeight, int _iRefreshRate);
  /// The display's mode if offered, else the screen's size at that rate if offered, else the
  /// largest offered mode, else 1920 x 1080 at 60 Hz.
  static pel::Resolution ResolutionGetBestDefault();
  /// The apply button: stores the chosen mode and applies every setting (only while shown).
  void ApplySettings();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSelectionChange();
};
