// FeedbackManager: singleton registration.
#include "feedback/feedback_manager.h"

void FeedbackManager::Awake() { singleton = this; }
