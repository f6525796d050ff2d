// DestroyAfterSeconds: a delayed destruction scheduled at start.
#include "feedback/destroy_after_seconds.h"

#include "platform/content/registry.h"

// Schedules a single delayed destruction at start, of the override object if one is set by then,
// otherwise of its own object.
void DestroyAfterSeconds::Start() {
  pel::GameObject* target = goOverrideDestroyThis ? goOverrideDestroyThis.get() : gameObject();
  pel::Destroy(target, fLifeTime);
}

PEL_REGISTER_COMPONENT(DestroyAfterSeconds) {
  PEL_FIELD(fLifeTime);
  PEL_FIELD(goOverrideDestroyThis);
}
