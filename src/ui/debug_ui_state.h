// DebugUIState: writes the game state, the UI state and the game mode into three labels.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/text.h"

class DebugUIState : public pel::Component {
 public:
  pel::Ref<pel::Text> txtGameState, txtUIState, txtGameMode;

 protected:
  void Update() override;
};
