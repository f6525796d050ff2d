// OnStartSetRandomScale: one draw from the ambient sequence.
#include "islands/on_start_set_random_scale.h"

#include "islands/ambient_random.h"
#include "platform/content/registry.h"

// Multiplies the scale by one factor for all axes, drawn while the AmbientRandom object is alive;
// factor 1.05 turns 2 into 2.1.
void OnStartSetRandomScale::Start() {
  AmbientRandom ambient;
  const float f = pel::Random::Range(v2MinMaxScaleMultiplier.x, v2MinMaxScaleMultiplier.y);
  transform()->SetLocalScale(transform()->localScale() * f);
}

PEL_REGISTER_COMPONENT(OnStartSetRandomScale) { PEL_FIELD(v2MinMaxScaleMultiplier); }
