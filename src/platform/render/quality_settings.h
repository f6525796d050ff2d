// QualitySettings: anti-aliasing, vertical sync and shadow map size, read by the renderer every frame.
#pragma once

namespace pel {

enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

/// Defaults are set at start-up and by every engine reset.
struct QualitySettings {
  /// Multisample count: 0 (off), 2, 4 or 8; clamped to what the GPU offers.
  static inline int antiAliasing;
  /// 0 = present at once, 1 = wait for every vertical blank.
  static inline int vSyncCount;
  static inline ShadowResolution shadowResolution;
  /// World units from the camera that the shadow map covers.
  static inline float shadowDistance;

  /// Side of the shadow map in texels: 512, 1024, 2048 or 4096.
  static int ShadowMapSize() { return 512 << static_cast<int>(shadowResolution); }
};

}  // namespace pel
