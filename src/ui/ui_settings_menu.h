// UISettingsMenu: the settings panel with five tabs; shows one page at a time and animates the
// background to the page's size.
#pragma once
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_page_size_calculator.h"

class UISettingsMenu : public pel::Component {
 public:
  enum class SettingsState : int { Gameplay = 0, Video = 1, Audio = 2, Controls = 3, Credits = 4 };

  pel::Ref<pel::GameObject> gameplayContent, videoContent, audioContent, controlsContent, creditsContent;
  /// Shown with the controls page.
  pel::Ref<pel::GameObject> inputRevertButton;
  pel::Ref<pel::Image> gameplayTab, videoTab, audioTab, controlsTab, creditsTab;
  pel::Color colSelected{1, 1, 1, 1};
  pel::Color colUnselected{1, 1, 1, 1};
  pel::Ref<pel::RectTransform> rtBackground;
  pel::Vector2 gameplaySize{0, 0}, videoSize{0, 0}, audioSize{0, 0}, controlsSize{0, 0}, creditsSize{0, 0};
  /// Optional: measure a page's width.
  pel::Ref<UIPageSizeCalculator> gameplayPage, videoPage, audioPage, controlsPage, creditsPage;
  float pagePaddingWidth = 40;
  float sizeAdjustTime = 0.25f;  ///< seconds
  pel::Curve acSizeAdjustCuve = pel::Curve::Linear(0, 0, 1, 1);

  SettingsState state = SettingsState::Gameplay;
  std::vector<pel::Ref<pel::GameObject>> contentObjs;
  std::vector<pel::Ref<pel::Image>> tabs;
  pel::Ref<pel::Transform> currentContent;
  pel::Vector2 backgroundTargetSize{0, 0};
  pel::Vector2 sizeAdjustOrigin{0, 0};
  float sizeAdjustClock = 0;

  void ToGameplay() { SwitchState(SettingsState::Gameplay); }
  void ToVideo() { SwitchState(SettingsState::Video); }
  void ToAudio() { SwitchState(SettingsState::Audio); }
  void ToControls() { SwitchState(SettingsState::Controls); }
  void ToCredits() { SwitchState(SettingsState::Credits); }
  /// Restarts the size animation from the background's present size.
  void ForceResize();
  void SwitchState(SettingsState _newState);

 protected:
  void Awake() override;
  void Update() override;

 private:
  pel::Routine MeasurePageLater(pel::Ref<UIPageSizeCalculator> page);
};
