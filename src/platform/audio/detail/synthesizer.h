// The synthesizer: renders a recipe into interleaved samples. Pure and deterministic.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/audio/synth_recipe.h"

namespace pel::detail {

struct RenderedSound {
  int channels = 1;
  int frequency = 44100;
  std::vector<float> samples;  ///< interleaved, in [-1, 1]
};

/// Sample frames the recipe renders to (what RenderRecipe gives, without rendering).
size_t RenderedFrames(const SynthRecipe& recipe);

/// The recipe must have passed Validate. Noise comes from the recipe's own seeded generator,
/// never from the engine's global one.
RenderedSound RenderRecipe(const SynthRecipe& recipe);

}  // namespace pel::detail
