// StructureID: joining and leaving the structure register.
#include "buildings/structure_id.h"

#include <typeinfo>

#include "persistence/save_load_manager.h"
#include "platform/content/registry.h"

const StructureID* StructureID::Of(const pel::GameObject* go) {
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (typeid(*c) == typeid(StructureID) && c->IsAlive()) return static_cast<const StructureID*>(c.get());
  return nullptr;
}

void StructureID::OnEnable() {
  SaveLoadManager::liStructIDRegister.push_back(this);
  SaveLoadManager::liGoStructIDRegister.push_back(gameObject());
}

void StructureID::OnDisable() {
  // One index for both lists keeps them aligned. Searched from the end: structures are taken down
  // last to first, so a whole island's worth leaves without walking the register each time.
  auto& ids = SaveLoadManager::liStructIDRegister;
  auto& gos = SaveLoadManager::liGoStructIDRegister;
  for (size_t i = ids.size(); i-- > 0;)
    if (ids[i].unchecked() == this) {
      ids.erase(ids.begin() + static_cast<long>(i));
      if (i < gos.size()) gos.erase(gos.begin() + static_cast<long>(i));
      return;
    }
}

PEL_REGISTER_COMPONENT(StructureID) { PEL_FIELD(iID); }
