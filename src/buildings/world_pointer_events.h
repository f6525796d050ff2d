// WorldPointerEvents: pointer enter, down and exit for scene objects under the pointer (buildings in the world).
#pragma once
#include "platform/core/core.h"
#include "platform/physics/physics.h"

/// The UI's event system only sees canvases; this casts the main camera's ray through the pointer
/// once a frame and tells the object it hits (and the one it left) through the same handler
/// interfaces. Whatever is nearest on the mask occludes: terrain in front hides a building.
class WorldPointerEvents : public pel::Component {
 public:
  /// What the ray may hit.
  pel::LayerMask lmPointerTargets = pel::LayerMask::Everything();
  /// The object the pointer is over now (its handler object), none when over the UI or nothing.
  pel::Ref<pel::GameObject> goPointerOver;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  pel::GameObject* Hit() const;
  void ExitCurrent();
};
