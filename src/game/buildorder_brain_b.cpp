// BuildorderBrainB: singleton and the dealing entry points.
#include "game/buildorder_brain_b.h"

#include "platform/content/registry.h"

void BuildorderBrainB::Awake() { singleton = this; }

pel::GameObject* BuildorderBrainB::GoGetBuilding() {
  // The deck comes with the dealer work; until then nothing is dealt.
  return nullptr;
}

void BuildorderBrainB::SetNextGuaranteedBuilings() {}

void BuildorderBrainB::Reset() {}

PEL_REGISTER_COMPONENT(BuildorderBrainB) {
  PEL_METHOD(SetNextGuaranteedBuilings);
  PEL_METHOD(Reset);
}
