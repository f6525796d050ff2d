// DebugUIState: the three read-outs, by the enumerations' registered names.
#include "ui/debug_ui_state.h"

#include "game/local_game_manager.h"
#include "platform/content/registry.h"
#include "ui/ui_canvas_manager.h"

namespace {
// Refreshes three debug labels every frame, turning each enumeration value into its registered
// name through one shared lookup. Each label is written only if both it and the manager it reads
// from exist; otherwise it keeps its last text.
template <class E>
std::string NameOf(E e) {
  if (const pel::EnumInfo* info = pel::Registry::FindEnum(typeid(E)))
    for (const auto& [name, value] : info->values)
      if (value == static_cast<long long>(e)) return name;
  // An enumeration or value that is not registered still shows, as its number.
  return std::to_string(static_cast<long long>(e));
}
}  // namespace

void DebugUIState::Update() {
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  const UiCanvasManager* ui = UiCanvasManager::singleton.get();
  if (pel::Text* t = txtGameState.get(); t && gm) t->text = "GAME STATE: " + NameOf(gm->GameState());
  if (pel::Text* t = txtUIState.get(); t && ui) t->text = "UI STATE: " + NameOf(ui->UIState());
  if (pel::Text* t = txtGameMode.get(); t && gm) t->text = "GAME MODE: " + NameOf(gm->GameMode());
}

PEL_REGISTER_COMPONENT(DebugUIState) {
  PEL_FIELD(txtGameState);
  PEL_FIELD(txtUIState);
  PEL_FIELD(txtGameMode);
}
