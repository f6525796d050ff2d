// AnimationClip length and time wrapping, and the registration of clip records.
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/content/registry.h"

namespace pel {

// Samples animation tracks, turns time spent in a state into time within a clip, and registers the
// clip records.
float AnimationTrack::Sample(float t) const {
  if (!stepped) return curve.Evaluate(t);
  const auto& keys = curve.keys;
  if (keys.empty()) return 0;
  // Finds the first key later than t, so the key before it holds; this needs keys sorted by time.
  // With keys at 0 and 1, t = 1 already gives the second value.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  return it == keys.begin() ? keys.front().value : (it - 1)->value;
}

float AnimationClip::Length() const {
  float len = length;
  // Without a positive authored length, the latest key or event decides.
  if (len <= 0) {
    for (const AnimationTrack& t : curves)
      if (!t.curve.keys.empty()) len = std::max(len, t.curve.keys.back().time);
    for (const AnimationEvent& e : events) len = std::max(len, e.time);
  }
  // The lower bound keeps the divisor of fmod in LocalTime above zero.
  return std::max(len, 0.001f);
}

float AnimationClip::LocalTime(float stateSeconds) const {
  float len = Length();
  if (stateSeconds <= 0) return 0;
  if (!loop) return std::min(stateSeconds, len);
  // In a looping clip of 2 s, 5 s maps to 1 and exactly 2 s wraps to 0.
  float t = std::fmod(stateSeconds, len);
  return t < 0 ? t + len : t;
}

}  // namespace pel

PEL_REGISTER_RECORD(pel::AnimationTrack) {
  PEL_FIELD(path);
  PEL_FIELD(property);
  PEL_FIELD(curve);
}
PEL_REGISTER_RECORD(pel::AnimationEvent) {
  PEL_FIELD(time);
  PEL_FIELD(method);
  PEL_FIELD(intParameter);
  PEL_FIELD(floatParameter);
  PEL_FIELD(stringParameter);
}
PEL_REGISTER_RECORD(pel::AnimationClip) {
  PEL_FIELD(name);
  PEL_FIELD(length);
  PEL_FIELD(loop);
  PEL_FIELD(curves);
  PEL_FIELD(events);
}
