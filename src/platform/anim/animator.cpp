// Animator: parameters, the per-layer state machines, cross-fades, writing values, clip events.
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/content/event_hook.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace pel {

// The enabled animators in enable order; evaluated by the frame's animate step.
struct AnimatorList {
  // A function-local static, built on first use, so animators and hooks may touch the list during
  // static initialisation in whatever order that runs.
  static std::vector<Animator*>& Live() {
    static std::vector<Animator*> v;
    return v;
  }
  // Null entries left in the list by Remove and not yet erased; zero lets Compact return at once.
  static inline size_t holes = 0;
  // Depth of AnimateAll calls under way. While it is above zero no entry may move, since a walk
  // holds an index into the list.
  static inline int walking = 0;

  // A liveIndex_ of 0 or more means the animator is already listed, so a second Add does nothing
  // and it is never evaluated twice in a walk.
  static void Add(Animator* a) {
    if (a->liveIndex_ >= 0) return;
    a->liveIndex_ = static_cast<int>(Live().size());
    Live().push_back(a);
  }
  // Nulls the entry instead of erasing it, because an animator may be disabled by a call made
  // during the walk and erasing would shift the ones not yet visited. Compact closes the gap now,
  // or after the walk.
  static void Remove(Animator* a) {
    if (a->liveIndex_ < 0) return;
    Live()[static_cast<size_t>(a->liveIndex_)] = nullptr;
    a->liveIndex_ = -1;
    ++holes;
    Compact();
  }
  // Erasing keeps the enable order but shifts positions, so each liveIndex_ is renumbered: in [A,
  // null, C] C goes from 2 to 1. With a stale index a later Remove would null another animator's
  // entry.
  static void Compact() {
    if (walking > 0 || holes == 0) return;
    auto& v = Live();
    std::erase(v, nullptr);
    for (size_t i = 0; i < v.size(); ++i) v[i]->liveIndex_ = static_cast<int>(i);
    holes = 0;
  }
  static void AnimateAll() {
    ++walking;
    // By index: an animator enabled meanwhile is appended and evaluated in this frame too.
    for (size_t i = 0; i < Live().size(); ++i) {
      Animator* a = Live()[i];
      // Null here means disabled earlier in this walk.
      if (!a) continue;
      a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    --walking;
    Compact();
  }
};

namespace {
// The variable exists only for its initialiser, which adds the walk to the engine's animate step
// when the program starts.
[[maybe_unused]] const int g_animateHook = Engine::OnAnimate().Add([] { AnimatorList::AnimateAll(); });

const char* TypeWord(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

bool IsStepped(detail::PropertyKind k) { return k == detail::PropertyKind::Active; }
}  // namespace

PEL_RESET_HOOK(animator_list) {
  AnimatorList::Live().clear();
  AnimatorList::holes = 0;
  AnimatorList::walking = 0;
}

// ---- controller and parameters ----

bool Animator::EnsureController() const {
  // Every public entry point that needs the controller comes through here, so the controller is
  // resolved and the run state made on first use, even before the first Update. A failed Resolve
  // is not remembered: each call tries again and logs again.
  if (!controller) return false;
  if (!controller->resolved()) {
    if (std::string e = controller->Resolve(); !e.empty()) {
      Log::Error("[anim] " + name() + ": the controller is broken: " + e);
      return false;
    }
  }
  // Compares addresses: assigning another controller restarts the parameters and layers at the
  // next call, without a setter.
  if (made_ != controller.get()) InitFromController();
  return true;
}

bool Animator::Ready() const { return EnsureController(); }

// Const because getters reach it too; it writes only mutable members. Values set on the previous
// controller are lost here, since parameter indices mean nothing in the new one.
void Animator::InitFromController() const {
  made_ = controller.get();
  params_.assign(controller->parameters.size(), Param{});
  for (size_t i = 0; i < params_.size(); ++i) {
    const AnimatorParameter& p = controller->parameters[i];
    params_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
  }
  layers_.assign(controller->layers.size(), LayerRun{});
  for (size_t l = 0; l < layers_.size(); ++l) layers_[l].current = controller->layers[l].entryIndex;
  // Targets and slot buffers still have the old controller's sizes; this makes the next Update
  // call Bind before it uses them.
  bound_ = false;
}

// The type must match exactly, so SetBool on a trigger warns and changes nothing. On -1 the
// setters do nothing and the getters return false or 0.
int Animator::FindParam(const std::string& pname, AnimatorParameterType type) const {
  if (!EnsureController()) {
    Log::Warning("[anim] " + name() + ": no controller for parameter \"" + pname + "\"");
    return -1;
  }
  int i = controller->FindParameter(pname);
  if (i < 0 || controller->parameters[static_cast<size_t>(i)].type != type) {
    Log::Warning("[anim] " + name() + ": no " + TypeWord(type) + " parameter \"" + pname + "\"");
    return -1;
  }
  return i;
}

// Triggers share the b field with bools; what sets them apart is that StartTransition clears them.
void Animator::SetTrigger(const std::string& n) {
  if (int i = FindParam(n, AnimatorParameterType::Trigger); i >= 0) params_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (int i = FindParam(n, AnimatorParameterType::Trigger); i >= 0) params_[static_cast<size_t>(i)].b = false;
}
void Animator::SetBool(const std::string& n, bool v) {
  if (int i = FindParam(n, AnimatorParameterType::Bool); i >= 0) params_[static_cast<size_t>(i)].b = v;
}
bool Animator::GetBool(const std::string& n) const {
  int i = FindParam(n, AnimatorParameterType::Bool);
  return i >= 0 && params_[static_cast<size_t>(i)].b;
}
void Animator::SetFloat(const std::string& n, float v) {
  if (int i = FindParam(n, AnimatorParameterType::Float); i >= 0) params_[static_cast<size_t>(i)].f = v;
}
float Animator::GetFloat(const std::string& n) const {
  int i = FindParam(n, AnimatorParameterType::Float);
  return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(const std::string& n, int v) {
  if (int i = FindParam(n, AnimatorParameterType::Int); i >= 0) params_[static_cast<size_t>(i)].i = v;
}
int Animator::GetInteger(const std::string& n) const {
  int i = FindParam(n, AnimatorParameterType::Int);
  return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
}

// ---- queries ----

int Animator::layerCount() const { return EnsureController() ? static_cast<int>(layers_.size()) : 0; }

// A state without a clip counts as one second long, so its exit times and offsets read as seconds.
// Clip lengths are never zero either, which lets callers divide by the result.
float Animator::StateLength(int layer, int state) const {
  const AnimatorState& s = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  return s.clipIndex >= 0 ? controller->clips[static_cast<size_t>(s.clipIndex)].Length() : 1.0f;
}

namespace {
AnimatorStateInfo InfoOf(const AnimatorController& c, int layer, int state, float seconds, float len) {
  AnimatorStateInfo info;
  const AnimatorLayer& l = c.layers[static_cast<size_t>(layer)];
  const AnimatorState& s = l.states[static_cast<size_t>(state)];
  info.name = s.name;
  info.layerName = l.name;
  info.length = len;
  // Not wrapped for loops: 5 seconds into a 2 second clip gives 2.5, that is, halfway through the
  // third pass.
  info.normalizedTime = seconds / len;
  info.speed = s.speed;
  info.loop = s.clipIndex >= 0 && c.clips[static_cast<size_t>(s.clipIndex)].loop;
  return info;
}
}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!EnsureController() || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const LayerRun& r = layers_[static_cast<size_t>(layer)];
  return InfoOf(*controller, layer, r.current, r.time, StateLength(layer, r.current));
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!EnsureController() || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const LayerRun& r = layers_[static_cast<size_t>(layer)];
  if (r.next < 0) return {};
  return InfoOf(*controller, layer, r.next, r.nextTime, StateLength(layer, r.next));
}

bool Animator::IsInTransition(int layer) const {
  if (!EnsureController() || layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
  return layers_[static_cast<size_t>(layer)].next >= 0;
}

// Takes effect without waiting for Update, though the new pose is written only by the next one. A
// layer out of range ends in the "no state" warning, because FindState returns -1 for it.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (!EnsureController()) {
    Log::Warning("[anim] " + name() + ": Play(\"" + stateName + "\") without a controller");
    return;
  }
  int state = -1;
  if (layer >= 0) {
    state = controller->FindState(layer, stateName);
  } else {
    // Stops at the first layer that has the state and stores it in layer, which indexes layers_
    // below.
    for (int l = 0; l < static_cast<int>(layers_.size()) && state < 0; ++l)
      if ((state = controller->FindState(l, stateName)) >= 0) layer = l;
  }
  if (state < 0) {
    Log::Warning("[anim] " + name() + ": Play: no state \"" + stateName + "\"");
    return;
  }
  LayerRun& r = layers_[static_cast<size_t>(layer)];
  r.current = state;
  // Converts a fraction of the state into seconds: 0.5 of a 2 second clip starts at 1 second.
  // Negative values start at 0.
  r.time = std::max(0.0f, normalizedTime) * StateLength(layer, state);
  // Lets the next step fire an event that lies exactly on the start time.
  r.currentFresh = true;
  r.next = -1;
  r.interrupted = false;
}

// ---- lifecycle ----

void Animator::OnEnable() {
  // Coming back after being disabled starts again from the entry states; parameters keep
  // what was set (a sibling may have set a trigger in its own OnEnable).
  if (everEnabled_ && EnsureController())
    for (size_t l = 0; l < layers_.size(); ++l) {
      // Also drops a cross-fade under way and its snapshot. The first enable skips this loop, so a
      // Play made before it is kept.
      layers_[l] = LayerRun{};
      layers_[l].current = controller->layers[l].entryIndex;
    }
  everEnabled_ = true;
  // Objects below may have changed while disabled, so the next Update looks them up again.
  bound_ = false;
  AnimatorList::Add(this);
}

void Animator::OnDisable() { AnimatorList::Remove(this); }

// Finds one target per controller group. bound_ is set before the search, so a missing object is
// reported once per bind and not every frame; after adding it, call Rebind. Groups without a
// target are still sampled and blended, but Snapshot and Write skip them.
void Animator::Bind() {
  bound_ = true;
  const auto& groups = controller->groups();
  targets_.assign(groups.size(), detail::PropertyTarget{});
  for (size_t g = 0; g < groups.size(); ++g) {
    Transform* t = groups[g].path.empty() ? transform() : transform()->Find(groups[g].path);
    if (!t) {
      Log::Warning("[anim] " + name() + ": no object \"" + groups[g].path + "\" below it to animate");
      continue;
    }
    if (!targets_[g].Bind(t->gameObject(), groups[g].kind, groups[g].materialProperty))
      Log::Warning("[anim] " + name() + ": \"" + groups[g].path + "\" has nothing the clip's property animates");
  }
  // One entry per value slot. Sample, Snapshot and ApplyLayer index these buffers by slot without
  // a range check, so their size must follow the controller's slotCount.
  size_t n = static_cast<size_t>(controller->slotCount());
  sampleA_.assign(n, 0);
  sampleB_.assign(n, 0);
  final_.assign(n, 0);
  hasA_.assign(n, 0);
  hasB_.assign(n, 0);
  finalHas_.assign(n, 0);
}

// ---- evaluation ----

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  // All conditions must hold, and an empty list holds, which is how a transition with only an exit
  // time fires. Triggers are only read here; a transition that is tested but not taken leaves them
  // set.
  for (const AnimatorCondition& c : t.conditions) {
    const Param& p = params_[static_cast<size_t>(c.parameterIndex)];
    bool isFloat = controller->parameters[static_cast<size_t>(c.parameterIndex)].type == AnimatorParameterType::Float;
    float num = isFloat ? p.f : static_cast<float>(p.i);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p.b; break;
      case AnimatorConditionMode::IfNot: ok = !p.b; break;
      case AnimatorConditionMode::Greater: ok = num > c.threshold; break;
      case AnimatorConditionMode::Less: ok = num < c.threshold; break;
      // Whole numbers are compared with the threshold rounded to the nearest one, so 2.6 tests for
      // 3.
      case AnimatorConditionMode::Equals: ok = p.i == static_cast<int>(std::lround(c.threshold)); break;
      case AnimatorConditionMode::NotEqual: ok = p.i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Tells whether the step from prevSeconds to seconds allows leaving the state. For a clip that
// does not loop, or an exit time of 1 or more, this stays true once reached, so a condition met
// later still fires. For a fractional exit time on a loop it is true only in the step that passes
// the point, and the conditions must hold in that step.
bool Animator::ExitReached(const AnimatorTransition& t, int layer, int state, float prevSeconds, float seconds,
                           bool fresh) const {
  if (!t.hasExitTime) return true;
  float len = StateLength(layer, state);
  float prev = prevSeconds / len, now = seconds / len, e = t.exitTime;
  if (now < e) return false;
  const AnimatorState& s = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  bool loop = s.clipIndex >= 0 && controller->clips[static_cast<size_t>(s.clipIndex)].loop;
  if (e >= 1 || !loop) return true;
  // A looping state passes a fractional exit time once per loop.
  float point = e + std::floor(now - e);
  // A state just entered exactly on the point, such as exit time 0 at time 0, has not passed it
  // before, so equality counts then.
  return prev < point || (fresh && prev <= point);
}

// Reads the pose from the objects themselves, not from the sample buffers. It runs while layers
// are stepped, before Write, so it sees the values last written plus whatever else has changed the
// objects since.
void Animator::Snapshot(LayerRun& run) {
  size_t n = static_cast<size_t>(controller->slotCount());
  run.snapshot.assign(n, 0);
  run.snapshotHas.assign(n, 0);
  const auto& groups = controller->groups();
  for (size_t g = 0; g < groups.size(); ++g) {
    if (!targets_[g].bound()) continue;
    Vector4 v = targets_[g].Read(groups[g].kind, groups[g].materialProperty);
    for (int ch = 0; ch < detail::ChannelCount(groups[g].kind); ++ch) {
      size_t s = static_cast<size_t>(groups[g].firstSlot + ch);
      run.snapshot[s] = v[ch];
      run.snapshotHas[s] = 1;
    }
  }
}

// Clears only the triggers this transition tests. Parameters are shared by all layers and layers
// step in order, so a trigger used up by layer 0 is already clear when layer 1 tests it in the
// same Update.
void Animator::StartTransition(int layer, const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    if (controller->parameters[static_cast<size_t>(c.parameterIndex)].type == AnimatorParameterType::Trigger)
      params_[static_cast<size_t>(c.parameterIndex)].b = false;
  LayerRun& r = layers_[static_cast<size_t>(layer)];
  // The offset is a fraction of the destination's length: 0.25 of a 2 second clip starts at 0.5
  // seconds.
  float start = std::max(0.0f, t.offset) * StateLength(layer, t.toIndex);
  // Without a duration the switch is immediate. This also keeps fadeDuration above zero whenever
  // next is set, which the division in ApplyLayer relies on.
  if (t.duration <= 0) {
    r.current = t.toIndex;
    r.time = start;
    r.currentFresh = true;
    r.next = -1;
    r.interrupted = false;
    return;
  }
  // Must be read before next is overwritten: a fade already under way means the visible pose is a
  // mix that no single state can reproduce, so the new fade starts from the snapshot.
  r.interrupted = r.next >= 0;
  // Needed for an uninterrupted fade too, as the starting value of slots that the destination
  // animates and the source does not.
  Snapshot(r);
  r.next = t.toIndex;
  r.nextTime = start;
  r.nextFresh = true;
  r.fade = 0;
  r.fadeDuration = t.duration;
}

// Moves one layer on in a fixed order: advance the times, collect events, finish a completed fade,
// then pick at most one transition. The times and fresh flags from before the step are saved
// first, because the exit tests need the interval just covered.
void Animator::StepLayer(int layer, float dt) {
  const AnimatorLayer& def = controller->layers[static_cast<size_t>(layer)];
  LayerRun& r = layers_[static_cast<size_t>(layer)];
  float prevCur = r.time;
  bool curFresh = r.currentFresh;
  // Negative speed plays backwards and stops at 0.
  r.time = std::max(0.0f, r.time + dt * def.states[static_cast<size_t>(r.current)].speed);
  CollectEvents(layer, r.current, prevCur, r.time, curFresh);
  float prevNext = r.nextTime;
  bool nextFresh = r.nextFresh;
  if (r.next >= 0) {
    r.nextTime = std::max(0.0f, r.nextTime + dt * def.states[static_cast<size_t>(r.next)].speed);
    CollectEvents(layer, r.next, prevNext, r.nextTime, nextFresh);
    // A fade moves forward even when the animator's speed is negative, and the speeds of the two
    // states do not affect it.
    r.fade += std::abs(dt);
    if (r.fade >= r.fadeDuration) {
      // The cross-fade is over: the destination is the current state from here on.
      r.current = r.next;
      r.time = r.nextTime;
      // The exit tests below look at r.current, so the saved interval must become the one the
      // destination has just covered.
      prevCur = prevNext;
      curFresh = nextFresh;
      r.next = -1;
      r.interrupted = false;
    }
  }
  // Cleared before a transition is chosen, since StartTransition sets the flag again for the state
  // it enters; clearing afterwards would lose that state's events at its start time.
  r.currentFresh = false;
  r.nextFresh = false;

  const bool fading = r.next >= 0;
  const AnimatorTransition* fire = nullptr;
  bool fromNext = false;
  // During a fade the destination counts as the state shown, so an any-state transition without
  // toSelf does not restart it.
  int shown = fading ? r.next : r.current;
  // Any-state transitions come first, then those of the fade's destination, then those of the
  // current state; within a list the first that fits wins, so their order in content matters.
  // During a fade only transitions marked interrupts are considered.
  for (const AnimatorTransition& t : def.anyStateTransitions) {
    if (fading && !t.interrupts) continue;
    if (!t.toSelf && t.toIndex == shown) continue;
    if (ExitReached(t, layer, r.current, prevCur, r.time, curFresh) && ConditionsHold(t)) {
      fire = &t;
      break;
    }
  }
  if (!fire && fading)
    for (const AnimatorTransition& t : def.states[static_cast<size_t>(r.next)].transitions)
      if (t.interrupts && ExitReached(t, layer, r.next, prevNext, r.nextTime, nextFresh) && ConditionsHold(t)) {
        fire = &t;
        fromNext = true;
        break;
      }
  if (!fire)
    for (const AnimatorTransition& t : def.states[static_cast<size_t>(r.current)].transitions) {
      if (fading && !t.interrupts) continue;
      if (ExitReached(t, layer, r.current, prevCur, r.time, curFresh) && ConditionsHold(t)) {
        fire = &t;
        break;
      }
    }
  if (!fire) return;
  // The fade is left from its destination, so that becomes the current state. next stays set on
  // purpose: StartTransition sees it and marks the new fade as interrupted.
  if (fromNext) {
    r.current = r.next;
    r.time = r.nextTime;
  }
  StartTransition(layer, *fire);
}

void Animator::Sample(int layer, int state, float seconds, std::vector<float>& out, std::vector<uint8_t>& has) {
  // Only the flags are reset. Numbers in out are left over from earlier calls wherever has is 0,
  // so check the flag before reading a value. A state without a clip leaves every flag 0 and
  // animates nothing.
  std::fill(has.begin(), has.end(), 0);
  const AnimatorState& s = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  if (s.clipIndex < 0) return;
  const AnimationClip& clip = controller->clips[static_cast<size_t>(s.clipIndex)];
  float t = clip.LocalTime(seconds);
  for (const AnimationTrack& track : clip.curves) {
    out[static_cast<size_t>(track.slot)] = track.Sample(t);
    has[static_cast<size_t>(track.slot)] = 1;
  }
}

// Adds one layer to final_. Layers must be applied from 0 upwards after Update has cleared
// finalHas_, because a partly weighted layer mixes with what lies below it.
void Animator::ApplyLayer(int layer) {
  const LayerRun& r = layers_[static_cast<size_t>(layer)];
  const float weight = controller->layers[static_cast<size_t>(layer)].weight;
  Sample(layer, r.current, r.time, sampleA_, hasA_);
  const bool fading = r.next >= 0;
  float w = 1;
  if (fading) {
    Sample(layer, r.next, r.nextTime, sampleB_, hasB_);
    w = std::clamp(r.fade / r.fadeDuration, 0.0f, 1.0f);
  }
  const int n = controller->slotCount();
  for (int s = 0; s < n; ++s) {
    const size_t i = static_cast<size_t>(s);
    float v;
    if (!fading) {
      if (!hasA_[i]) continue;
      v = sampleA_[i];
    } else {
      // In an interrupted fade the current state's samples are ignored and the snapshot takes
      // their place.
      bool a = hasA_[i] && !r.interrupted, b = hasB_[i];
      bool snap = i < r.snapshotHas.size() && r.snapshotHas[i];
      // The destination does not animate this slot: the source's value is held at full strength
      // until the fade ends, and is not faded out.
      if (!b) {
        if (a) v = sampleA_[i];
        else if (r.interrupted && snap) v = r.snapshot[i];  // hold the pose the fade froze
        else continue;
      } else {
        // Without a source value or a snapshot the fade starts at the destination's own value, so
        // there is nothing to blend.
        float from = a ? sampleA_[i] : (snap ? r.snapshot[i] : sampleB_[i]);
        bool stepped = IsStepped(controller->groups()[static_cast<size_t>(controller->GroupOfSlot(s))].kind);
        // From 2 to 10 at w = 0.25 gives 4. The active flag cannot be mixed and flips halfway
        // through the fade.
        v = stepped ? (w >= 0.5f ? sampleB_[i] : from) : from + (sampleB_[i] - from) * w;
      }
    }
    if (weight >= 1 || layer == 0) {
      final_[i] = v;
    } else {
      // A slot no lower layer has set takes v whole, whatever the weight. Otherwise 10 below and
      // 20 here at weight 0.25 give 12.5.
      float below = finalHas_[i] ? final_[i] : v;
      final_[i] = below + (v - below) * std::max(0.0f, weight);
    }
    finalHas_[i] = 1;
  }
}

// Objects take whole properties while clips animate single channels. If only some channels of a
// group are set, the current value is read first, so animating localPosition.x leaves y and z
// alone.
void Animator::Write() {
  const auto& groups = controller->groups();
  for (size_t g = 0; g < groups.size(); ++g) {
    const int first = groups[g].firstSlot, count = detail::ChannelCount(groups[g].kind);
    int set = 0;
    // The flags are 0 or 1, so their sum is the number of channels set.
    for (int ch = 0; ch < count; ++ch) set += finalHas_[static_cast<size_t>(first + ch)];
    if (set == 0 || !targets_[g].bound()) continue;
    Vector4 v = set == count ? Vector4(0) : targets_[g].Read(groups[g].kind, groups[g].materialProperty);
    for (int ch = 0; ch < count; ++ch)
      if (finalHas_[static_cast<size_t>(first + ch)]) v[ch] = final_[static_cast<size_t>(first + ch)];
    targets_[g].Write(groups[g].kind, groups[g].materialProperty, v);
  }
}

// Queues the events in the interval after from, up to and including to. Leaving out from keeps an
// event on a step's edge from firing in both steps; inclusive adds it back for a state just
// entered. Nothing fires when time runs backwards.
void Animator::CollectEvents(int layer, int state, float from, float to, bool inclusive) {
  const AnimatorState& s = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  if (s.clipIndex < 0) return;
  const AnimationClip& clip = controller->clips[static_cast<size_t>(s.clipIndex)];
  if (clip.events.empty() || to < from) return;
  const float len = clip.Length();
  // Each loop passes every event once; a huge step is capped so it cannot spin.
  int firstLoop = clip.loop ? static_cast<int>(std::floor(from / len)) : 0;
  int lastLoop = clip.loop ? std::min(static_cast<int>(std::floor(to / len)), firstLoop + 64) : 0;
  for (int k = firstLoop; k <= lastLoop; ++k)
    for (const AnimationEvent& e : clip.events) {
      // Places the event on the state's unwrapped time. In a 1 second loop an event at 0.1 lies at
      // 1.1 in the second pass, so a step from 0.9 to 1.2 fires it. Event times past the end count
      // as the end.
      float at = static_cast<float>(k) * len + std::min(e.time, len);
      if ((at > from || (inclusive && at >= from)) && at <= to) events_.push_back({&e});
    }
}

void Animator::FireEvents() {
  if (events_.empty()) return;
  // The queue is emptied before the first call, so a method that calls Update on this animator
  // starts with its own queue and fires nothing twice.
  auto pending = std::move(events_);
  events_.clear();
  for (const PendingEvent& p : pending) {
    // The previous event's method may have destroyed this animator or its object.
    if (!IsAlive() || !gameObject()) return;
    const AnimationEvent& e = *p.event;
    std::vector<Ref<Component>> comps;
    // A copy, because a called method can add or remove components while this loop runs.
    for (const auto& c : gameObject()->components()) comps.emplace_back(c.get());
    bool called = false;
    for (const Ref<Component>& rc : comps) {
      Component* c = rc.get();
      if (!c) continue;
      const TypeInfo* info = Registry::FindFor(*c);
      const MethodInfo* m = info ? info->FindMethod(e.method) : nullptr;
      if (!m) continue;
      HookCall call;
      call.target = Ref<Object>(c);
      call.method = e.method;
      switch (m->arg) {
        case ArgKind::None: break;
        case ArgKind::Bool: call.arg.value = e.intParameter != 0; break;
        case ArgKind::Int: call.arg.value = e.intParameter; break;
        case ArgKind::Float: call.arg.value = e.floatParameter; break;
        case ArgKind::String: call.arg.value = e.stringParameter; break;
        // Clip events carry no object, so such a method receives null.
        case ArgKind::Object: call.arg.value = Ref<Object>(nullptr); break;
      }
      detail::InvokeHookCall(call, HookArg{});
      called = true;
    }
    if (!called) Log::Warning("[anim] " + name() + ": clip event " + e.method + ": no component here has it");
  }
}

// Steps every layer before any pose is built, then writes once, then fires events, so event
// methods see the new pose. Pending events point into the controller's clips, which is a further
// reason to hold it until the end.
void Animator::Update(float deltaTime) {
  if (!EnsureController()) return;
  if (!bound_) Bind();
  // Events and writes may call back into the game; keep the controller alive meanwhile.
  std::shared_ptr<AnimatorController> keep = controller;
  const float dt = deltaTime * speed;
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) StepLayer(l, dt);
  std::fill(finalHas_.begin(), finalHas_.end(), 0);
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) ApplyLayer(l);
  Write();
  FireEvents();
}

}  // namespace pel

PEL_REGISTER_ENUM(pel::AnimatorUpdateMode) {
  PEL_VALUE(Normal);
  PEL_VALUE(UnscaledTime);
}
// Content sets only these three; the run state is rebuilt from the controller.
PEL_REGISTER_COMPONENT(pel::Animator) {
  PEL_FIELD(controller);
  PEL_FIELD(speed);
  PEL_FIELD(updateMode);
}
