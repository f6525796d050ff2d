// Animator: plays an AnimatorController on the object it sits on and the objects below it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_state_info.h"
#include "platform/core/component.h"

namespace pel {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// Evaluated once per frame after the routines and before LateUpdate (Engine::OnAnimate), with
/// scaled or unscaled time. State changes show at once: a state entered in an evaluation is the
/// current state as soon as it returns. Draws nothing from the global Random.
class Animator : public Component {
 public:
  /// The controller played; set in content as "controller": "@animation/camera".
  std::shared_ptr<AnimatorController> controller;
  float speed = 1;  ///< multiplies every state's speed
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  const char* TypeName() const override { return "Animator"; }

  /// A trigger stays set until a transition that tests it fires.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  int layerCount() const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  /// The destination of a cross-fade under way (empty name when none).
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  /// Jumps to the state now (any cross-fade is dropped); layer -1: the first layer that has it.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
  /// Advances by deltaTime seconds (times speed) and applies the values; the frame step calls it,
  /// tests may too.
  void Update(float deltaTime);
  /// Finds the animated objects again (after children were added, renamed or replaced).
  void Rebind() { bound_ = false; }

 protected:
  using Component::Update;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerRun {
    int current = 0;
    float time = 0;  ///< seconds in the current state
    bool currentFresh = true;
    int next = -1;  ///< destination of the cross-fade, or -1
    float nextTime = 0;
    bool nextFresh = false;
    float fade = 0, fadeDuration = 0;
    bool interrupted = false;  ///< the fade starts from a frozen pose, not from a playing state
    std::vector<float> snapshot;
    std::vector<uint8_t> snapshotHas;
  };
  struct PendingEvent {
    const AnimationEvent* event;
  };

  bool Ready() const;
  bool EnsureController() const;
  void InitFromController() const;
  void Bind();
  int FindParam(const std::string& name, AnimatorParameterType type) const;
  float StateLength(int layer, int state) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool ExitReached(const AnimatorTransition& t, int layer, int state, float prevSeconds, float seconds,
                   bool fresh) const;
  void StepLayer(int layer, float dt);
  void StartTransition(int layer, const AnimatorTransition& t);
  void Snapshot(LayerRun& run);
  void Sample(int layer, int state, float seconds, std::vector<float>& out, std::vector<uint8_t>& has);
  void CollectEvents(int layer, int state, float from, float to, bool inclusive);
  void ApplyLayer(int layer);
  void Write();
  void FireEvents();

  // Runtime state, rebuilt when the controller changes (mutable: lazily made on first use).
  mutable const AnimatorController* made_ = nullptr;
  mutable std::vector<Param> params_;
  mutable std::vector<LayerRun> layers_;
  std::vector<detail::PropertyTarget> targets_;  ///< per controller group
  mutable bool bound_ = false;
  bool everEnabled_ = false;
  std::vector<float> sampleA_, sampleB_, final_;
  std::vector<uint8_t> hasA_, hasB_, finalHas_;
  std::vector<PendingEvent> events_;
  int liveIndex_ = -1;  ///< place in the evaluation list while enabled
  friend struct AnimatorList;
};

}  // namespace pel
