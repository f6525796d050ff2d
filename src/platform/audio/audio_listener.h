// AudioListener: the ears of the scene. Sources are heard only while an enabled listener exists.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace pel {

class AudioListener : public Component {
 public:
  /// Gain of everything heard, 0..1.
  static float volume;
  /// Holds every source where it is (time stops too).
  static bool pause;

  /// Enabled listeners on active objects, in enable order.
  static const std::vector<AudioListener*>& allListeners();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pel
