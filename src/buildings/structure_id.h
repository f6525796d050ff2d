// StructureID: the structure kind of a template and of every instance made from it.
#pragma once
#include "platform/core/core.h"

class StructureID final : public pel::Component {
 public:
  /// The kind's persistent id; -1 means none.
  int iID = -1;

  /// The object's first live StructureID, or none. Cheaper than GetComponent (the type is final),
  /// which matters in the per-frame score queries.
  static const StructureID* Of(const pel::GameObject* go);

 protected:
  /// Enabled structures stand in the save/load manager's register; disabled ones do not.
  void OnEnable() override;
  void OnDisable() override;
};
