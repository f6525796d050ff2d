// UIBuildingBarBackground: width following the row, and pointer tracking over the bar.
#include "placement/ui_building_bar_background.h"

#include "platform/content/registry.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_smooth_layout_group.h"

// Eases the panel's width each frame toward the displayed width of the button row plus padding. It
// also keeps the pointer-over flag that the placement controller reads through the singleton
// before it handles a build request.
void UIBuildingBarBackground::Awake() { singleton = this; }

void UIBuildingBarBackground::Update() {
  const float shown = buildingBar ? buildingBar->DisplayWidth() : 0;
  targetWidth = shown > 0 ? shown + fPadding : 0;
  currentWidth = pel::Lerp(currentWidth, targetWidth, pel::Clamp01(smoothingSpeed * pel::Time::deltaTime));
  auto* rect = dynamic_cast<pel::RectTransform*>(transform());
  const float scale = transform()->localScale().x;
  // Dividing by the local scale keeps the drawn width: 300 at scale 0.5 is set as 600.
  if (rect && scale > 0) rect->SetWidth(currentWidth / scale);
}

void UIBuildingBarBackground::OnPointerEnter(pel::PointerEventData&) { bMouseOver = true; }
void UIBuildingBarBackground::OnPointerExit(pel::PointerEventData&) { bMouseOver = false; }
void UIBuildingBarBackground::OnDisable() { bMouseOver = false; }

PEL_REGISTER_COMPONENT(UIBuildingBarBackground) {
  PEL_FIELD(buildingBar);
  PEL_FIELD(fPadding);
  PEL_FIELD(smoothingSpeed);
}
