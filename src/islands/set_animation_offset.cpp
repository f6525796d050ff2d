// SetAnimationOffset: the phase goes to the object's own material and to its animator.
#include "islands/set_animation_offset.h"

#include <cmath>

#include "islands/ambient_random.h"
#include "platform/anim/animator.h"
#include "platform/content/registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

void SetAnimationOffset::Start() {
  float offset = 0;
  {
    AmbientRandom ambient;
    offset = pel::Random::Range(0.0f, 1000.0f);
  }
  if (auto* r = GetComponent<pel::MeshRenderer>())
    if (pel::MaterialPtr m = r->material()) m->SetFloat(kOffsetProperty, offset);
  // Animated objects (a flock's wings) take the same draw as the point of their loop to start at.
  if (auto* a = GetComponent<pel::Animator>()) {
    const pel::AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo(0);
    if (!s.name.empty()) a->Play(s.name, 0, offset - std::floor(offset));
  }
  SetEnabled(false);
}

PEL_REGISTER_COMPONENT(SetAnimationOffset) {}
