// UITooltip: the one tooltip panel that follows the pointer, with a header and a description.
#pragma once
#include <string>

#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

class UITooltip : public pel::Component {
 public:
  static inline pel::Ref<UITooltip> singleton;

  /// Seconds from a request to the panel showing.
  float fPopUpDelay = 1;
  /// Offset of the panel from the pointer, in canvas units.
  pel::Vector3 v3Offset{1, 1, 1};
  /// The panel; its parent should span the canvas, centred on it.
  pel::Ref<pel::GameObject> goTarget;
  pel::Ref<pel::Image> imgBackground;
  pel::Ref<pel::RectTransform> rtBackground;
  pel::Ref<pel::Text> textHeader;
  pel::Ref<pel::RectTransform> rtHeader;
  pel::Ref<pel::Text> textDescription;
  pel::Ref<pel::RectTransform> rtDescription;
  /// Background height when there is no description, canvas units.
  float fHeaderOnlyHeight = 60;
  /// Space kept under the description inside the background, canvas units.
  float fDescriptionBottomMargin = 24;
  /// A request is active.
  bool bShow = false;
  /// Seconds since the request.
  float fTimer = 0;

  /// Requests the panel; it shows after the pop-up delay. Nothing while tooltips are switched off.
  void Enable(const std::string& _header, const std::string& _description);
  /// Requests the panel and shows it at once.
  void EnableImmediate(const std::string& _header, const std::string& _description);
  /// Hides the panel.
  void Disable();
  /// Hides the scene's panel, if there is one (for callers that may run without it).
  static void DisableCurrent();
  /// The settings' tooltip flag (on when there is no settings store).
  static bool BTooltipsEnabled();
  /// The panel is visible now.
  bool BShown() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetShown(bool shown);
  void FitBackground();
  void FollowPointer();
};
