// UIHudAnchors: fills the placement controller's and the coin manager's UI anchors.
#include "ui/ui_hud_anchors.h"

#include "feedback/coin_manager.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"

// Hands the HUD's references to the building button manager and the coin manager once, on waking.
// Each goes only into a field that is still empty, so a reference set earlier is kept. Both
// singletons must be set before this runs, since a manager not found is skipped.
void UIHudAnchors::Awake() {
  if (UiBuildingButtonManager* c = UiBuildingButtonManager::singleton.get()) {
    if (!c->transButtonParent) c->transButtonParent = transButtonParent;
    if (!c->BuildPressButon) c->BuildPressButon = goBuildButton;
    if (!c->AddUI) c->AddUI = goAddUI;
    if (!c->DefaultButton) c->DefaultButton = goDefaultButton;
    if (!c->SandBoxButton) c->SandBoxButton = goSandBoxButton;
  }
  if (CoinManager* coins = CoinManager::Singleton())
    if (!coins->transCoinTargetPosInUI) coins->transCoinTargetPosInUI = transCoinTarget;
}

PEL_REGISTER_COMPONENT(UIHudAnchors) {
  PEL_FIELD(transButtonParent);
  PEL_FIELD(goBuildButton);
  PEL_FIELD(transCoinTarget);
  PEL_FIELD(goAddUI);
  PEL_FIELD(goDefaultButton);
  PEL_FIELD(goSandBoxButton);
}
