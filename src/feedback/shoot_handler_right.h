// ShootHandlerRight: the hold button that turns the view right.
#pragma once
#include "feedback/shoot_handler.h"

class ShootHandlerRight : public ShootHandler {
 protected:
  void Turn() override;
};
