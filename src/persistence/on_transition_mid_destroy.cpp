// OnTransitionMidDestroy: subscribes at start, destroys its object at the transition's mid-end.
#include "persistence/on_transition_mid_destroy.h"

#include "persistence/save_load_manager.h"
#include "platform/content/registry.h"

void OnTransitionMidDestroy::Start() {
  if (SaveLoadManager* slm = SaveLoadManager::singleton.get())
    slm->eventOnTransitionMidEnd.Add(this, [this] { pel::Destroy(gameObject()); });
}

PEL_REGISTER_COMPONENT(OnTransitionMidDestroy) {}
