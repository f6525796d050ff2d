// UIMenuMainButtonSwitch: picks the menu's main button from the UI state when shown.
#include "ui/ui_menu_main_button_switch.h"

#include "platform/content/registry.h"
#include "ui/ui_canvas_manager.h"

// Shows one of two objects, depending on whether the menu state has a current game. Enabling
// applies the choice at once; Update compares the state with the last one applied and so follows
// changes while the object stays enabled.
void UIMenuMainButtonSwitch::OnEnable() { Apply(); }

void UIMenuMainButtonSwitch::Update() {
  const UiCanvasManager* ui = UiCanvasManager::singleton.get();
  if (ui && static_cast<int>(ui->UIState()) != iAppliedState_) Apply();
}

void UIMenuMainButtonSwitch::Apply() {
  const UiCanvasManager* ui = UiCanvasManager::singleton.get();
  if (!ui) return;
  const bool withCurrent = ui->UIState() == UiCanvasManager::EUIState::MenuWithCurrent;
  // Outside the two menu states both objects keep their look and iAppliedState_ stays as it was.
  if (!withCurrent && ui->UIState() != UiCanvasManager::EUIState::MenuNoCurrent) return;
  iAppliedState_ = static_cast<int>(ui->UIState());
  if (pel::GameObject* go = GoWithCurrent.get()) go->SetActive(withCurrent);
  if (pel::GameObject* go = GoNoCurrent.get()) go->SetActive(!withCurrent);
}

PEL_REGISTER_COMPONENT(UIMenuMainButtonSwitch) {
  PEL_FIELD(GoNoCurrent);
  PEL_FIELD(GoWithCurrent);
}
