// ApplicationQuitter: asks the frame driver to end after this frame.
#include "ui/application_quitter.h"

#include "platform/app/app.h"
#include "platform/content/registry.h"

void ApplicationQuitter::Quit() { pel::RequestQuit(); }

PEL_REGISTER_COMPONENT(ApplicationQuitter) { PEL_METHOD(Quit); }
