// ApplicationQuitter: the quit button's action.
#pragma once
#include "platform/core/core.h"

class ApplicationQuitter : public pel::Component {
 public:
  void Quit();
};
