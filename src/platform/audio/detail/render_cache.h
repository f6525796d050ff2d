// Rendered recipes kept in memory and, when a folder is set, on disk, so sounds are synthesized once.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/audio/detail/synthesizer.h"

namespace pel::detail {

/// A 64-bit digest of every field of the recipe and of the synthesizer's version: equal
/// fingerprints render equal sounds.
uint64_t Fingerprint(const SynthRecipe& recipe);

/// The recipe rendered: from memory, else from the cache folder, else synthesized now (and kept
/// in both). The recipe must have passed Validate.
std::shared_ptr<const RenderedSound> RenderCached(const SynthRecipe& recipe);

/// Where rendered sounds are kept between runs; empty (the default) keeps them in memory only.
void SetRenderCacheFolder(const std::filesystem::path& folder);
/// Forgets the sounds kept in memory (the folder stays).
void ClearRenderCache();

}  // namespace pel::detail
