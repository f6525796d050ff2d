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
  // First occurrence of each, so the two lists stay index-aligned.
  auto& ids = SaveLoadManager::liStructIDRegister;
  for (auto it = ids.begin(); it != ids.end(); ++it)
    if (it->unchecked() == this) {
      ids.erase(it);
      break;
    }
  auto& gos = SaveLoadManager::liGoStructIDRegister;
  for (auto it = gos.begin(); it != gos.end(); ++it)
    if (it->unchecked() == gameObject()) {
      gos.erase(it);
      break;
    }
}

PEL_REGISTER_COMPONENT(StructureID) { PEL_FIELD(iID); }
