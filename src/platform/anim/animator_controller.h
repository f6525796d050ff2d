// AnimatorController: an authored state machine asset (parameters, layers of states and
// transitions, and the clips its states play).
//
//   { "type": "AnimatorController",
//     "parameters": [ { "name": "Open", "type": "Bool" }, { "name": "Pop", "type": "Trigger" } ],
//     "clips": [ { "name": "Grow", "length": 0.3, "loop": false,
//                  "curves": [ { "path": "Panel", "property": "localScale.x", "curve": [[0, 0], [0.3, 1]] } ],
//                  "events": [ { "time": 0.3, "method": "OnGrown" } ] } ],
//     "layers": [ { "name": "Base", "entry": "Hidden",
//                   "states": [ { "name": "Hidden" },
//                               { "name": "Shown", "clip": "Grow", "speed": 1,
//                                 "transitions": [ { "to": "Hidden", "duration": 0.1,
//                                                    "conditions": [ { "parameter": "Open", "mode": "IfNot" } ] } ] } ],
//                   "anyStateTransitions": [ { "to": "Shown", "conditions": [ { "parameter": "Pop" } ] } ] } ] }
//
// Condition modes: If (a trigger or bool is set), IfNot (a bool is clear), Greater and Less
// (floats and ints against "threshold"), Equals and NotEqual (ints). A transition fires when all
// its conditions hold and, with "hasExitTime", once the state's normalised time reaches
// "exitTime" (in a looping state each loop passes it again). "duration" is the cross-fade in
// seconds, "offset" the destination's normalised start time; with "interrupts" it may cut into
// a cross-fade that is under way. Any-state transitions do not re-enter their own destination
// unless "toSelf" is set. A state without a clip lasts one second for exit times.
#pragma once
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/detail/animated_property.h"

namespace pel {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  int parameterIndex = -1;  ///< resolved
};

struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;   ///< normalised time of the source state
  float duration = 0;   ///< cross-fade, seconds
  float offset = 0;     ///< normalised start time in the destination
  bool interrupts = false;
  bool toSelf = false;  ///< any-state transitions only
  int toIndex = -1;     ///< resolved
};

struct AnimatorState {
  std::string name;
  std::string clip;  ///< a clip of the controller by name; empty: the state animates nothing
  float speed = 1;
  std::vector<AnimatorTransition> transitions;
  int clipIndex = -1;  ///< resolved
};

struct AnimatorLayer {
  std::string name;
  /// Later layers override earlier ones by this weight.
  float weight = 1;
  std::string entry;  ///< empty: the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  int entryIndex = 0;  ///< resolved
};

class AnimatorController {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorLayer> layers;

  /// Resolves names to indices and builds the value slots; returns what is wrong (with its
  /// JSON path), empty when the controller is sound. Content calls it on load; code that builds
  /// a controller by hand calls it before use.
  std::string Resolve();
  std::string OnLoaded() { return Resolve(); }
  bool resolved() const { return resolved_; }

  int FindParameter(const std::string& name) const;
  int FindState(int layer, const std::string& name) const;

  /// A property of one object path that clips animate; its channels are slots.
  struct Group {
    std::string path;
    detail::PropertyKind kind;
    std::string materialProperty;
    int firstSlot;
  };
  const std::vector<Group>& groups() const { return groups_; }
  /// Slots in group order: slot s is channel (s - group.firstSlot) of its group.
  int slotCount() const { return slotCount_; }
  int GroupOfSlot(int slot) const { return slotGroup_[static_cast<size_t>(slot)]; }

 private:
  std::vector<Group> groups_;
  std::vector<int> slotGroup_;
  int slotCount_ = 0;
  bool resolved_ = false;
};

}  // namespace pel
