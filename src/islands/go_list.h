// GoList: an authored list of alternative templates.
#pragma once
#include <vector>

#include "platform/core/core.h"

class GoList {
 public:
  std::vector<pel::Ref<pel::GameObject>> liGo;
  /// A uniformly drawn element; none for an empty list.
  pel::GameObject* GoGetRandom() const;
};
