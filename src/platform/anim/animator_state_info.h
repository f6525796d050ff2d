// AnimatorStateInfo: what a layer of an animator is playing (a copy, valid for the moment asked).
#pragma once
#include <string>

namespace pel {

struct AnimatorStateInfo {
  std::string name;       ///< the state's name; empty when there is no state
  std::string layerName;
  /// Seconds played over the state's length: 0.5 halfway through, 1.5 halfway into a second loop.
  float normalizedTime = 0;
  float length = 0;  ///< seconds of the state's clip (1 for a state without one)
  float speed = 1;
  bool loop = false;

  /// True for the state's own name or "Layer.State".
  bool IsName(const std::string& stateName) const {
    return !name.empty() && (stateName == name || stateName == layerName + "." + name);
  }
};

}  // namespace pel
