// AudioMixer: a tree of groups whose volumes (decibels) multiply down the tree; some are exposed by name.
//
//   { "type": "AudioMixer", "master": { "name": "Master", "exposedParameter": "VolumeMaster",
//       "children": [ { "name": "Music", "volume": -3, "exposedParameter": "VolumeMusic" }, ... ] } }
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace pel {

/// Authored group: name (unique in the mixer), its own volume in dB, the exposed parameter
/// that drives that volume (optional, unique), and its child groups.
struct AudioMixerGroupData {
  std::string name;
  float volume = 0;
  std::string exposedParameter;
  std::vector<AudioMixerGroupData> children;
};

class AudioMixer {
 public:
  /// At or below this many decibels a group is silent.
  static constexpr float kSilenceDb = -80;
  static constexpr float kMaxDb = 20;

  AudioMixerGroupData master;

  /// Sets an exposed parameter (clamped to -80..20 dB); false when no group exposes `name`.
  bool SetFloat(const std::string& name, float dB);
  /// Reads an exposed parameter; false when no group exposes `name`.
  bool GetFloat(const std::string& name, float& dB) const;
  /// Returns a parameter to its authored volume.
  bool ClearFloat(const std::string& name);

  /// Index of the group called `name` (-1 when there is none); 0 is the master.
  int FindGroup(const std::string& name) const;
  size_t groupCount() const { return groups_.size(); }
  const std::string& groupName(int index) const { return groups_[index].name; }
  /// The group's gain as heard: the product of its own and its ancestors' linear gains.
  float Gain(int index) const { return index >= 0 && index < static_cast<int>(groups_.size()) ? groups_[index].heard : 1; }

  /// Decibels to a linear factor, with -80 dB and below silent.
  static float DbToLinear(float dB);

  /// Load hook: flattens the tree and checks names; what is wrong, or nothing.
  std::string OnLoaded();
  /// Builds the groups from `master` (for mixers made in code).
  Status Build();

 private:
  struct Group {
    std::string name;
    std::string parameter;
    int parent = -1;
    float authoredDb = 0;
    float db = 0;
    float heard = 1;
  };
  void Flatten(const AudioMixerGroupData& g, int parent, int depth, std::string& error);
  void UpdateGains();
  std::vector<Group> groups_;  // pre-order: parents before children
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;

/// Where a source's sound goes: a group of a mixer (authored {"mixer": "@audio/mixer", "group":
/// "Effects"}, no group meaning the master); with no mixer the sound goes straight to the output.
struct AudioMixerGroupRef {
  AudioMixerPtr mixer;
  std::string group;
  std::string OnLoaded();
};

}  // namespace pel
