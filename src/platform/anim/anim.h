// Public header of the animation module: animators and the controllers and clips they play.
#pragma once
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_state_info.h"
