// StructureName: registration of the display-name component.
#include "buildings/structure_name.h"

#include "platform/content/registry.h"

PEL_REGISTER_COMPONENT(StructureName) { PEL_FIELD(strStructureName); }
