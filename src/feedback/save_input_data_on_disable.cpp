// Saving goes through the mapping's own store (it logs a failure itself).
#include "feedback/save_input_data_on_disable.h"

#include "platform/input/input_mapping.h"
#include "platform/content/registry.h"

void SaveInputDataOnDisable::OnDisable() { (void)pel::InputMapping::SaveUserData(); }

PEL_REGISTER_COMPONENT(SaveInputDataOnDisable) {}
