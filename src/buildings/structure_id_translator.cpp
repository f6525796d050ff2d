// StructureIDTranslator: lookups between ids, objects and templates.
#include "buildings/structure_id_translator.h"

#include "buildings/structure_id.h"
#include "platform/content/registry.h"

// Translates between objects, ids and templates, using two parallel lists of the active
// translator. An object without a StructureID yields -1.
int StructureIDTranslator::IGetIDFromGameObject(const pel::GameObject* goTranslate) {
  if (!goTranslate) return -1;
  const StructureID* id = StructureID::Of(goTranslate);
  return id ? id->iID : -1;
}

pel::GameObject* StructureIDTranslator::GoGetGameObjectFromID(int iTranslateID) {
  if (!singleton) return nullptr;
  const auto& ids = singleton->liIStructureIDs;
  // Both sizes bound the loop, so lists of unequal length are not overrun: with five ids and four
  // templates the fifth id is never matched.
  for (size_t i = 0; i < ids.size() && i < singleton->liGoStructures.size(); ++i)
    if (ids[i] == iTranslateID) return singleton->liGoStructures[i];
  return nullptr;
}

pel::GameObject* StructureIDTranslator::GoGetOriginalPrefabFromGameObject(const pel::GameObject* goTranslate) {
  int id = IGetIDFromGameObject(goTranslate);
  // Stops -1 from being looked up as if it were an id.
  return id < 0 ? nullptr : GoGetGameObjectFromID(id);
}

PEL_RESET_HOOK(structure_id_translator) { StructureIDTranslator::singleton = nullptr; }

PEL_REGISTER_ASSET(StructureIDTranslator) {
  PEL_FIELD(liGoStructures);
  PEL_FIELD(liIStructureIDs);
  PEL_METHOD(Activate);
}
