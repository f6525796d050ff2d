// Per-frame engine counters for the --stats output: each module fills its own fields.
#pragma once

namespace pel {

/// What the last frame cost, by engine module. Times in milliseconds of CPU work.
struct FrameStats {
  int drawCalls = 0;          ///< GL draw calls issued (all passes)
  int visibleItems = 0;       ///< items in the camera pass after culling
  double drawListMs = 0;      ///< gathering, culling and sorting the draw lists (all passes)
  double collisionSyncMs = 0; ///< bringing the collision tree up to date, summed over the frame's queries
  double uiMs = 0;            ///< canvas layout, text and UI batching
  double audioMs = 0;         ///< mixing the sources for the output (or advancing them silently)
  // The frame's phases, as the engine runs them (draw lists, collision sync and UI fall inside them).
  double updateMs = 0;        ///< starting new components and every Update
  double routinesMs = 0;      ///< resuming the routines
  double animateMs = 0;       ///< animators and particles
  double lateUpdateMs = 0;    ///< every LateUpdate
  double renderMs = 0;        ///< the render step: UI, draw lists and drawing (nothing drawn headless)
  double endOfFrameMs = 0;    ///< deferred destroys, scene loads and the end-of-frame hooks

  /// The counters of the frame being run; modules add to it, the frame driver reads and clears it.
  static FrameStats& Current();
};

}  // namespace pel
