// AnimatorController: resolving names, checking conditions against parameter types, value slots.
#include "platform/anim/animator_controller.h"

#include <set>

#include "platform/content/registry.h"

namespace pel {
namespace {
// Builds the position shown in an error message and nests: At("clips", 2) is "clips[2]", and
// adding ".curves" with 0 gives "clips[2].curves[0]".
std::string At(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// What a condition on a parameter of this type may test.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
  using M = AnimatorConditionMode;
  // Keeps each mode on the field ConditionsHold reads for it: b for triggers and bools, numbers
  // for the rest. Floats have no Equals or NotEqual, because those two compare the integer value.
  switch (type) {
    case AnimatorParameterType::Trigger: return mode == M::If;
    case AnimatorParameterType::Bool: return mode == M::If || mode == M::IfNot;
    case AnimatorParameterType::Float: return mode == M::Greater || mode == M::Less;
    case AnimatorParameterType::Int: return mode != M::If && mode != M::IfNot;
  }
  return false;
}
}  // namespace

// Returns the first match or -1. Resolve refuses duplicate names, so in a resolved controller the
// match is the only one.
int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(int layer, const std::string& name) const {
  // Animator::Play passes a caller's layer straight in, so the range check belongs here.
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Turns names into indices and gives every animated channel a value slot. Returns an empty string
// on success, or else the position and text of the first problem. Everything derived is reset at
// the start, so it can run again after an edit; a failure leaves resolved_ false and the animator
// refuses to play.
std::string AnimatorController::Resolve() {
  resolved_ = false;
  groups_.clear();
  slotGroup_.clear();
  slotCount_ = 0;
  std::set<std::string> seen;
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name.empty()) return At("parameters", i) + ".name: expected a name";
    if (!seen.insert(parameters[i].name).second)
      return At("parameters", i) + ".name: duplicate parameter \"" + parameters[i].name + "\"";
  }
  // One set serves each list of names in turn. Without clearing, a clip could not share a name
  // with a parameter.
  seen.clear();
  for (size_t c = 0; c < clips.size(); ++c) {
    AnimationClip& clip = clips[c];
    std::string cp = At("clips", c);
    if (clip.name.empty()) return cp + ".name: expected a name";
    if (!seen.insert(clip.name).second) return cp + ".name: duplicate clip \"" + clip.name + "\"";
    for (size_t t = 0; t < clip.curves.size(); ++t) {
      AnimationTrack& track = clip.curves[t];
      detail::PropertyName pn;
      std::string err;
      if (!detail::ParsePropertyName(track.property, pn, err)) return At(cp + ".curves", t) + ".property: " + err;
      // Keys at equal times pass; only a step back in time is refused.
      for (size_t k = 1; k < track.curve.keys.size(); ++k)
        if (track.curve.keys[k].time < track.curve.keys[k - 1].time)
          return At(cp + ".curves", t) + ".curve: keys must be in time order";
      // A group is one property of one object, shared by all clips: a track for x in one clip and
      // for y in another land in the same group. Animator binds, reads and writes once per group.
      int group = -1;
      for (size_t g = 0; g < groups_.size(); ++g)
        if (groups_[g].path == track.path && groups_[g].kind == pn.kind && groups_[g].materialProperty == pn.materialProperty)
          group = static_cast<int>(g);
      if (group < 0) {
        group = static_cast<int>(groups_.size());
        groups_.push_back({track.path, pn.kind, pn.materialProperty, slotCount_});
        // Slots are reserved for all channels of the kind, even those no track uses, so a group's
        // slots lie side by side. If a three-channel property comes first it takes 0 to 2 and the
        // next group starts at 3. slotGroup_ gets one entry per slot to lead back to the group.
        for (int ch = 0; ch < detail::ChannelCount(pn.kind); ++ch) slotGroup_.push_back(group);
        slotCount_ += detail::ChannelCount(pn.kind);
      }
      track.slot = groups_[static_cast<size_t>(group)].firstSlot + pn.channel;
      track.stepped = pn.kind == detail::PropertyKind::Active;
      // Checked within one clip only. Tracks of different clips share a slot on purpose, as
      // cross-fades and layers blend slot by slot.
      for (size_t o = 0; o < t; ++o)
        if (clip.curves[o].slot == track.slot)
          return At(cp + ".curves", t) + ": " + track.property + " of \"" + track.path + "\" is animated twice";
    }
    for (size_t e = 0; e < clip.events.size(); ++e)
      if (clip.events[e].method.empty()) return At(cp + ".events", e) + ".method: expected a method name";
    // Replaces a length of 0 or less from content by the playing length.
    clip.length = clip.Length();
  }
  if (layers.empty()) return "layers: expected at least one layer";
  // Shared by state and any-state transitions. The destination is looked up in the given layer
  // only, so a transition cannot cross layers.
  auto resolveTransition = [&](AnimatorTransition& tr, size_t layer, const std::string& path) -> std::string {
    tr.toIndex = FindState(static_cast<int>(layer), tr.to);
    if (tr.toIndex < 0) return path + ".to: no state \"" + tr.to + "\" in this layer";
    if (tr.duration < 0) return path + ".duration: expected seconds, at least 0";
    if (!tr.hasExitTime && tr.conditions.empty())
      return path + ": a transition needs conditions or an exit time (it would fire every frame)";
    for (size_t i = 0; i < tr.conditions.size(); ++i) {
      AnimatorCondition& c = tr.conditions[i];
      std::string cp = At(path + ".conditions", i);
      c.parameterIndex = FindParameter(c.parameter);
      if (c.parameterIndex < 0) return cp + ".parameter: no parameter \"" + c.parameter + "\"";
      // ConditionsHold trusts this check and does not test the type against the mode again.
      if (!ModeFits(parameters[static_cast<size_t>(c.parameterIndex)].type, c.mode))
        return cp + ".mode: this mode cannot test the " + c.parameter + " parameter's type";
    }
    return {};
  };
  for (size_t l = 0; l < layers.size(); ++l) {
    AnimatorLayer& layer = layers[l];
    std::string lp = At("layers", l);
    if (layer.states.empty()) return lp + ".states: expected at least one state";
    // State names need to be unique only within their layer.
    seen.clear();
    for (size_t s = 0; s < layer.states.size(); ++s) {
      AnimatorState& st = layer.states[s];
      if (st.name.empty()) return At(lp + ".states", s) + ".name: expected a name";
      if (!seen.insert(st.name).second) return At(lp + ".states", s) + ".name: duplicate state \"" + st.name + "\"";
    }
    // Without an entry name the layer starts in its first state.
    layer.entryIndex = layer.entry.empty() ? 0 : FindState(static_cast<int>(l), layer.entry);
    if (layer.entryIndex < 0) return lp + ".entry: no state \"" + layer.entry + "\"";
    // A second pass over the states, after all names are checked, because a transition may lead to
    // a state later in the list.
    for (size_t s = 0; s < layer.states.size(); ++s) {
      AnimatorState& st = layer.states[s];
      std::string sp = At(lp + ".states", s);
      // Reset so that a state whose clip name was removed does not keep an old index. A state
      // without a clip is valid and stays at -1.
      st.clipIndex = -1;
      if (!st.clip.empty()) {
        for (size_t c = 0; c < clips.size(); ++c)
          if (clips[c].name == st.clip) st.clipIndex = static_cast<int>(c);
        if (st.clipIndex < 0) return sp + ".clip: no clip \"" + st.clip + "\"";
      }
      for (size_t t = 0; t < st.transitions.size(); ++t)
        if (std::string e = resolveTransition(st.transitions[t], l, At(sp + ".transitions", t)); !e.empty()) return e;
    }
    for (size_t t = 0; t < layer.anyStateTransitions.size(); ++t)
      if (std::string e = resolveTransition(layer.anyStateTransitions[t], l, At(lp + ".anyStateTransitions", t));
          !e.empty())
        return e;
  }
  // Reached only when every check has passed, so a resolved controller has valid indices
  // throughout.
  resolved_ = true;
  return {};
}

}  // namespace pel

PEL_REGISTER_ENUM(pel::AnimatorParameterType) {
  PEL_VALUE(Float);
  PEL_VALUE(Int);
  PEL_VALUE(Bool);
  PEL_VALUE(Trigger);
}
PEL_REGISTER_ENUM(pel::AnimatorConditionMode) {
  PEL_VALUE(If);
  PEL_VALUE(IfNot);
  PEL_VALUE(Greater);
  PEL_VALUE(Less);
  PEL_VALUE(Equals);
  PEL_VALUE(NotEqual);
}
PEL_REGISTER_RECORD(pel::AnimatorParameter) {
  PEL_FIELD(name);
  PEL_FIELD(type);
  PEL_FIELD(defaultFloat);
  PEL_FIELD(defaultInt);
  PEL_FIELD(defaultBool);
}
// The parameter's index is not registered, since Resolve derives it from the name; the same goes
// for the indices in the records below.
PEL_REGISTER_RECORD(pel::AnimatorCondition) {
  PEL_FIELD(parameter);
  PEL_FIELD(mode);
  PEL_FIELD(threshold);
}
PEL_REGISTER_RECORD(pel::AnimatorTransition) {
  PEL_FIELD(to);
  PEL_FIELD(conditions);
  PEL_FIELD(hasExitTime);
  PEL_FIELD(exitTime);
  PEL_FIELD(duration);
  PEL_FIELD(offset);
  PEL_FIELD(interrupts);
  PEL_FIELD(toSelf);
}
PEL_REGISTER_RECORD(pel::AnimatorState) {
  PEL_FIELD(name);
  PEL_FIELD(clip);
  PEL_FIELD(speed);
  PEL_FIELD(transitions);
}
PEL_REGISTER_RECORD(pel::AnimatorLayer) {
  PEL_FIELD(name);
  PEL_FIELD(weight);
  PEL_FIELD(entry);
  PEL_FIELD(states);
  PEL_FIELD(anyStateTransitions);
}
// Slots and groups are left out: they are derived from the clips by Resolve.
PEL_REGISTER_ASSET(pel::AnimatorController) {
  PEL_FIELD(parameters);
  PEL_FIELD(clips);
  PEL_FIELD(layers);
}
