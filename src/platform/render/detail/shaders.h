// GLSL ES 3.00 sources of the renderer's built-in programs.
#pragma once

namespace pel::detail::shaders {

/// Lit, fogged, shadowed meshes; per-instance model matrices in attributes 3..6.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// Depth only, for the shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
/// View-space normals (rgb = n * 0.5 + 0.5) and linear depth (a = distance / far) for post effects.
extern const char* const kNormalsVertex;
extern const char* const kNormalsFragment;
/// Full-screen triangle with `uv`; image passes and the final copy share it.
extern const char* const kFullScreenVertex;
extern const char* const kCopyFragment;
/// Writes a depth texture (sampled without comparison) into the red channel.
extern const char* const kDepthCopyFragment;
/// Prefix put before a post effect's fragment source.
extern const char* const kImagePassPrefix;
/// UI triangles.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace pel::detail::shaders
