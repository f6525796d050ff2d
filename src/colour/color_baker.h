// ColorBaker: bakes the colours of placed buildings into one combined scene mesh.
#pragma once
#include "platform/core/core.h"

class ColorBaker : public pel::Component {
 public:
  static inline pel::Ref<ColorBaker> singleton;

  /// True while a whole-scene bake is running.
  bool bBakingInProcess = false;

  /// Starts (or restarts) the whole-scene bake.
  void BakeEntireScene();
  /// Forgets everything baked and starts a new, empty combined mesh.
  void ClearCache();

  /// Bakes one object and its descendants into the combined mesh.
  void BakeObject(pel::GameObject* _go);
  /// Cuts an object's range out of the combined mesh; nothing for an object never baked.
  void UnbakeBuilding(pel::GameObject* _go);

 protected:
  void Awake() override;
};
