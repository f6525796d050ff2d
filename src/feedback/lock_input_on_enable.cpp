// The lock is the manager's plain flag: disabling any lock clears it.
#include "feedback/lock_input_on_enable.h"

#include "feedback/input_manager.h"
#include "platform/content/registry.h"

static void SetLock(bool locked) {
  if (InputManager* m = InputManager::Singleton()) m->InputLocked = locked;
}

void LockInputOnEnable::OnEnable() { SetLock(true); }
void LockInputOnEnable::OnDisable() { SetLock(false); }

PEL_REGISTER_COMPONENT(LockInputOnEnable) {}
