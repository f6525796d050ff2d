// Public header of the animation module: animators with their controllers and clips, and particle systems.
#pragma once
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_state_info.h"
#include "platform/anim/particle_draw_list.h"
#include "platform/anim/particle_system.h"
