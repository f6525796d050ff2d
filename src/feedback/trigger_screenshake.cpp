// TriggerScreenshake: one shake at start.
#include "feedback/trigger_screenshake.h"

#include "feedback/screenshake_manager.h"
#include "platform/content/registry.h"

// Passes fStrength on unchanged, so a component whose strength was never authored asks for a shake
// of 0.
void TriggerScreenshake::Start() { ScreenshakeManager::Shake(fStrength); }

PEL_REGISTER_COMPONENT(TriggerScreenshake) { PEL_FIELD(fStrength); }
