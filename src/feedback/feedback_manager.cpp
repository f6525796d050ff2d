// FeedbackManager: singleton registration.
#include "feedback/feedback_manager.h"

#include "platform/content/registry.h"

void FeedbackManager::Awake() { singleton = this; }

PEL_REGISTER_COMPONENT(FeedbackManager) {}
