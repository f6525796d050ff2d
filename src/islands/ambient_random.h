// AmbientRandom: the global generator on a sequence of its own, for draws that are mere decoration.
#pragma once
#include "platform/core/random.h"

/// While one lives, pel::Random draws from the ambient sequence; the game's own sequence is parked
/// and comes back untouched. Birds, random scales and phases and the screen shake draw through it,
/// so they never shift a reproducible run's draws, however many birds happen to fly.
class AmbientRandom {
 public:
  AmbientRandom();
  ~AmbientRandom();
  AmbientRandom(const AmbientRandom&) = delete;
  AmbientRandom& operator=(const AmbientRandom&) = delete;

 private:
  pel::Random::State parked_;
};
