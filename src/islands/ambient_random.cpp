// AmbientRandom: swapping the ambient sequence in and out.
#include "islands/ambient_random.h"

#include "platform/core/engine.h"

namespace {
// Empty until first used; it then continues from the game's state of that moment, so each run's
// decoration follows from its seed.
pel::Random::State ambientState;
}  // namespace

PEL_RESET_HOOK(ambient_random) { ambientState = pel::Random::State{}; }

AmbientRandom::AmbientRandom() : parked_(pel::Random::GetState()) {
  if (ambientState == pel::Random::State{}) {
    ambientState = parked_;
    // Start a step away, so the decoration does not repeat the game's next values.
    ambientState.s0 ^= 0x5bd1e995;
    if (ambientState == pel::Random::State{}) ambientState.s1 = 1;
  }
  pel::Random::SetState(ambientState);
}

AmbientRandom::~AmbientRandom() {
  ambientState = pel::Random::GetState();
  pel::Random::SetState(parked_);
}
