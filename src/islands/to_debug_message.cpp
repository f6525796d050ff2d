// TO_DebugMessage: the log line.
#include "islands/to_debug_message.h"

#include "platform/content/registry.h"

// Logs the message in its first step and finishes there, so the recipe moves on after one frame.
pel::Routine TO_DebugMessage::Execute(TerrainGenerator*) {
  pel::Log::Info(strMessage);
  bExecuteDone = true;
  co_await pel::Wait::Frame();
}

PEL_REGISTER_COMPONENT(TO_DebugMessage) {
  PEL_BASE(TerrainOperation);
  PEL_FIELD(strMessage);
}
