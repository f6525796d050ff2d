// AnimationClip: keyed curves over properties of objects below an animator, and timed events.
#pragma once
#include <string>
#include <vector>

#include "platform/core/curve.h"

namespace pel {

/// One animated channel: `curve` (seconds to value) drives `property` of the object at `path`.
struct AnimationTrack {
  /// Names below the animator's object, "/"-separated ("" is the animator's own object).
  std::string path;
  /// localPosition.x|y|z, localEulerAngles.x|y|z, localScale.x|y|z, anchoredPosition.x|y,
  /// sizeDelta.x|y, color.r|g|b|a, active, material.color.r|g|b|a or material._Name.r|g|b|a.
  std::string property;
  Curve curve;
  int slot = -1;         ///< the controller's value slot (set when the controller resolves)
  bool stepped = false;  ///< holds each key's value until the next key (the active flag)

  float Sample(float t) const;
};

/// A call at a clip time: `method` (registered for authored calls) on every component of the
/// animator's object that has it, with the parameter that fits the method's argument.
struct AnimationEvent {
  float time = 0;  ///< seconds into the clip
  std::string method;
  int intParameter = 0;  ///< for int and bool (non-zero) arguments
  float floatParameter = 0;
  std::string stringParameter;
};

struct AnimationClip {
  std::string name;
  /// Seconds; 0 or less: the time of the last key or event.
  float length = 0;
  /// Loops back to its start, or holds its last values.
  bool loop = false;
  std::vector<AnimationTrack> curves;
  std::vector<AnimationEvent> events;

  /// The playing length in seconds (never below a millisecond, so normalised time stays finite).
  float Length() const;
  /// Clip-local time of a state time: wrapped when looping, held at the end otherwise.
  float LocalTime(float stateSeconds) const;
};

}  // namespace pel
