// CardInarea: keeps exactly one ad answer receiver alive while the application runs.
#pragma once
#include "platform/core/core.h"

class CardInarea : public pel::Component {
 public:
  static inline pel::Ref<CardInarea> _instance;
  /// Template of the receiver object (it carries an AndroidCustomAPI).
  pel::Ref<pel::GameObject> AndroidCustomAPI;

 protected:
  /// A second keeper (a reloaded scene's) switches its own object off, with whatever else is on it.
  void Awake() override;
};
