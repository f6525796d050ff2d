// AudioMixer: flattening the authored tree, exposed parameters and the heard gains.
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/content/registry.h"

namespace pel {
namespace {
// Turns the authored group tree into a flat list with parent indices and computes each group's
// gain from it. Build must succeed before parameters or groups can be found. SetFloat and
// ClearFloat change one group's decibels and then recompute all gains, so Gain is a plain lookup.
constexpr int kMaxDepth = 16;
constexpr size_t kMaxGroups = 256;
}  // namespace

float AudioMixer::DbToLinear(float dB) {
  if (!(dB > kSilenceDb)) return 0;  // NaN too
  // Twenty decibels are a factor of ten: 20 gives 10, 0 gives 1 and -20 gives 0.1.
  return std::pow(10.0f, std::min(dB, kMaxDb) / 20.0f);
}

// Adds the group, then its children, depth first. The first error is kept, and the check at the
// top stops the remaining siblings.
void AudioMixer::Flatten(const AudioMixerGroupData& g, int parent, int depth, std::string& error) {
  if (!error.empty()) return;
  // The master is depth 0. The depth limit also bounds the recursion.
  if (depth > kMaxDepth || groups_.size() >= kMaxGroups) {
    error = "expected at most 256 groups, 16 deep";
    return;
  }
  if (g.name.empty()) {
    error = "a group without a name";
    return;
  }
  if (FindGroup(g.name) >= 0) {
    error = "two groups called \"" + g.name + "\"";
    return;
  }
  if (!g.exposedParameter.empty())
    for (const Group& o : groups_)
      if (o.parameter == g.exposedParameter) {
        error = "two groups expose \"" + g.exposedParameter + "\"";
        return;
      }
  // The negated range test also refuses NaN.
  if (!(g.volume >= kSilenceDb && g.volume <= kMaxDb)) {
    error = "group \"" + g.name + "\": expected a volume of -80..20 dB";
    return;
  }
  Group out;
  out.name = g.name;
  out.parameter = g.exposedParameter;
  out.parent = parent;
  out.authoredDb = out.db = g.volume;
  // Children keep the index, not a pointer, since adding groups can move the vector's storage.
  int self = static_cast<int>(groups_.size());
  groups_.push_back(std::move(out));
  for (const AudioMixerGroupData& c : g.children) Flatten(c, self, depth + 1, error);
}

Status AudioMixer::Build() {
  groups_.clear();
  std::string error;
  Flatten(master, -1, 0, error);
  if (!error.empty()) {
    // A failed build leaves no groups, so lookups fail and Gain returns 1 for any index.
    groups_.clear();
    return Status::Fail("master: " + error);
  }
  UpdateGains();
  return Status::Ok();
}

std::string AudioMixer::OnLoaded() {
  Status s = Build();
  return s ? std::string() : s.error();
}

void AudioMixer::UpdateGains() {
  // One pass is enough because a parent's gain is ready before its children's: a master at -20 dB
  // (0.1) over a group at -20 dB gives 0.01.
  for (Group& g : groups_) g.heard = DbToLinear(g.db) * (g.parent >= 0 ? groups_[g.parent].heard : 1.0f);
}

int AudioMixer::FindGroup(const std::string& name) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool AudioMixer::SetFloat(const std::string& name, float dB) {
  // Unexposed groups have an empty parameter, which an empty name would match; NaN would pass
  // through the clamp.
  if (name.empty() || std::isnan(dB)) return false;
  for (Group& g : groups_)
    if (g.parameter == name) {
      g.db = std::clamp(dB, kSilenceDb, kMaxDb);
      UpdateGains();
      return true;
    }
  return false;
}

bool AudioMixer::GetFloat(const std::string& name, float& dB) const {
  if (name.empty()) return false;
  for (const Group& g : groups_)
    if (g.parameter == name) {
      dB = g.db;
      return true;
    }
  return false;
}

bool AudioMixer::ClearFloat(const std::string& name) {
  for (Group& g : groups_)
    if (!name.empty() && g.parameter == name) {
      // Restores the volume stored by Flatten; later edits to the authored tree count after
      // another Build.
      g.db = g.authoredDb;
      UpdateGains();
      return true;
    }
  return false;
}

std::string AudioMixerGroupRef::OnLoaded() {
  // Without a mixer an empty group is valid, but a named one cannot be resolved.
  if (!mixer) return group.empty() ? std::string() : "group: expected a \"mixer\" to look it up in";
  if (!group.empty() && mixer->FindGroup(group) < 0) return "group: the mixer has no group \"" + group + "\"";
  return {};
}

}  // namespace pel

PEL_REGISTER_RECORD(pel::AudioMixerGroupData) {
  PEL_FIELD(name);
  PEL_FIELD(volume);
  PEL_FIELD(exposedParameter);
  PEL_FIELD(children);
}
PEL_REGISTER_ASSET(pel::AudioMixer) {
  PEL_FIELD(master);
}
PEL_REGISTER_RECORD(pel::AudioMixerGroupRef) {
  PEL_FIELD(mixer);
  PEL_FIELD(group);
}
