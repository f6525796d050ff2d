// StructureIDTranslator: the authored table from structure ids to structure templates.
#pragma once
#include <vector>

#include "platform/core/core.h"

class StructureIDTranslator {
 public:
  /// The translator in use.
  static inline StructureIDTranslator* singleton = nullptr;

  /// Structure templates; liIStructureIDs holds the id of the template at the same index.
  std::vector<pel::Ref<pel::GameObject>> liGoStructures;
  std::vector<int> liIStructureIDs;

  /// Makes this translator the one in use.
  void Activate() { singleton = this; }
  /// Called by the asset database once the translator's file has loaded.
  void OnEnable() { Activate(); }
  /// Called when the database forgets the asset: no translator in use points at a freed table.
  void OnDisable() {
    if (singleton == this) singleton = nullptr;
  }

  /// The iID of the object's StructureID; -1 without one.
  static int IGetIDFromGameObject(const pel::GameObject* goTranslate);
  /// The first template whose id matches; none when no entry matches. One pass over the table.
  static pel::GameObject* GoGetGameObjectFromID(int iTranslateID);
  /// The template of the object's kind; none for a negative id.
  static pel::GameObject* GoGetOriginalPrefabFromGameObject(const pel::GameObject* goTranslate);
};
