// Action evaluation per frame, the defaults and the player's bindings store.
#include "platform/input/input_mapping.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/storage/storage.h"

namespace pel {
namespace {

// Turns each frame's device state into values and edges for named actions, and loads, changes and
// saves the bindings behind them. One shared Mapping holds it all; EnsureLoaded fills it on the
// first query by copying the defaults and laying the player's file over the copy. From then on
// EvaluateFrame, run by Input after each device update, recomputes the states that the InputPlayer
// getters read. An action's index in current.actions is also its index in states, and code that
// changes bindings must call Rebuild so the lookups follow.
struct ActionState {
  float value = 0;
  bool held = false, down = false, up = false;
};

// Touch gestures of this frame, shared by every binding.
struct TouchFrame {
  // Points into Input's own touch list, so UpdateTouchFrame must refill it before bindings are
  // evaluated in a new frame.
  std::vector<const Touch*> down;  ///< touches still on the screen, in the order they began
  bool tap = false;
};

struct Mapping {
  bool loaded = false;
  bool changed = false;  ///< bindings differ from what was read or last saved
  BindingSet defaults, current;
  std::unordered_map<std::string, size_t> index;
  std::vector<ActionState> states;
  std::unique_ptr<InputPlayer> player0;
  std::set<std::string, std::less<>> warned;
  std::array<std::vector<uint8_t>, kKeyCount> chordMasks;  ///< modifier sets bound per key
  // Finger whose touch currently counts as a tap, -1 for none.
  int tapFinger = -1;
  bool tapVoid = false;  ///< a second finger landed; no tap until every finger is up
  TouchFrame touch;
};

Mapping& M() {
  static Mapping m;
  return m;
}

// Extra modifiers do not matter here: a mask of 0 passes whatever is held.
bool ModifiersHeld(uint8_t mods) {
  for (auto mod : {Modifier::Shift, Modifier::Ctrl, Modifier::Alt})
    if ((mods & ModifierBit(mod)) && !Input::GetModifier(mod)) return false;
  return true;
}

bool KeyBindingHeld(const Binding& b) {
  if (!Input::GetKey(b.key) || !ModifiersHeld(b.modifiers)) return false;
  // With Z and Ctrl+Z both bound, holding Ctrl and Z finds the Ctrl mask, a superset of the plain
  // binding's 0, and blocks plain Z. Shift+Z still triggers plain Z if no binding uses that chord.
  for (uint8_t longer : M().chordMasks[static_cast<int>(b.key)])
    if (longer != b.modifiers && (longer & b.modifiers) == b.modifiers && ModifiersHeld(longer)) return false;
  return true;
}

// Dividing by the height makes a drag independent of resolution: 72 pixels on a 720-pixel screen
// give 0.1. The floor of 1 avoids a division by zero.
float InUnit(float pixels, BindingUnit unit) {
  return unit == BindingUnit::ScreenHeights ? pixels / float(std::max(1, Input::screenHeight())) : pixels;
}

float AxisOf(Vector2 v, PointerAxis axis) { return axis == PointerAxis::X ? v.x : v.y; }

float TouchAmount(const Binding& b) {
  const auto& down = M().touch.down;
  switch (b.gesture) {
    case TouchGesture::DragX:
    case TouchGesture::DragY:
      // An emulating finger already moves the mouse; counting it here too would double it.
      if (down.size() != 1 || Input::touchEmulatesMouse()) return 0;
      return InUnit(b.gesture == TouchGesture::DragX ? down[0]->deltaPosition.x : down[0]->deltaPosition.y, b.unit);
    case TouchGesture::Pinch: {
      // The pinch follows the two oldest touches and starts in the frame after both have landed.
      // Fingers 80 pixels apart before this frame and 100 now give +20; closing them gives a
      // negative amount.
      if (down.size() < 2 || down[0]->phase == TouchPhase::Began || down[1]->phase == TouchPhase::Began) return 0;
      const Touch& a = *down[0];
      const Touch& c = *down[1];
      float now = glm::length(a.position - c.position);
      float before = glm::length((a.position - a.deltaPosition) - (c.position - c.deltaPosition));
      return InUnit(now - before, b.unit);
    }
    default:
      return 0;
  }
}

bool DigitalHeld(const Binding& b) {
  switch (b.source) {
    case BindingSource::Key: return KeyBindingHeld(b);
    case BindingSource::MouseButton: return Input::GetMouseButton(b.button);
    case BindingSource::Touch:
      // A touch gesture other than Tap is held while exactly one finger is down, so a second
      // finger releases it.
      return b.gesture == TouchGesture::Tap ? M().touch.tap : M().touch.down.size() == 1;
    default: return false;
  }
}

float Amount(const Binding& b) {
  switch (b.source) {
    case BindingSource::MouseAxis: return InUnit(AxisOf(Input::mouseDelta(), b.axis), b.unit);
    case BindingSource::Wheel: return AxisOf(Input::mouseScrollDelta(), b.axis);
    case BindingSource::Touch: return TouchAmount(b);
    default: return 0;
  }
}

ActionState Evaluate(const ActionBindings& a) {
  ActionState s;
  float digital = 0, digitalMax = 0, amount = 0;
  for (const auto& b : a.bindings) {
    if (b.IsDigital()) {
      // The limit counts every digital binding, held or not. D and Right at scale 1 sum to 2 and
      // clamp to 1; opposite keys at 1 and -1 give 0, yet the action is still held.
      digitalMax = std::max(digitalMax, std::abs(b.scale));
      if (DigitalHeld(b)) {
        digital += b.scale;
        s.held = true;
      }
    } else {
      float v = Amount(b) * b.scale;
      amount += v;
      if (v != 0) s.held = true;
    }
  }
  // Amounts are added after the clamp, so a fast mouse movement may exceed the digital limit.
  s.value = std::clamp(digital, -digitalMax, digitalMax) + amount;
  return s;
}

void UpdateTouchFrame() {
  Mapping& m = M();
  m.touch.down.clear();
  // Dropping finished touches here lets touch bindings release in the frame the finger lifts.
  for (const auto& t : Input::touches())
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) m.touch.down.push_back(&t);
  const auto& down = m.touch.down;
  // Finger 1 lands and taps; finger 2 lands and voids it. If finger 1 then lifts, finger 2 is
  // alone but still gives no tap, because the flag clears only once no finger is down.
  if (down.empty()) m.tapVoid = false;
  if (down.size() > 1) m.tapVoid = true;
  bool tapFingerDown = std::any_of(down.begin(), down.end(), [&](const Touch* t) { return t->fingerId == m.tapFinger; });
  if (!tapFingerDown || m.tapVoid) m.tapFinger = -1;
  // Only a finger in its first frame can start a tap; it then holds the tap until it lifts or a
  // second finger joins.
  if (m.tapFinger < 0 && !m.tapVoid && down.size() == 1 && down[0]->phase == TouchPhase::Began)
    m.tapFinger = down[0]->fingerId;
  m.touch.tap = m.tapFinger >= 0;
}

void EvaluateFrame() {
  Mapping& m = M();
  if (!m.loaded) return;
  UpdateTouchFrame();
  for (size_t i = 0; i < m.current.actions.size(); ++i) {
    ActionState next = Evaluate(m.current.actions[i]);
    // The old state must be read before it is overwritten below, since both edges come from
    // comparing the two.
    const ActionState& prev = m.states[i];
    next.down = next.held && !prev.held;
    next.up = !next.held && prev.held;
    m.states[i] = next;
  }
}

// Registers the listener during static initialization; the comma expression only supplies a value
// for the constant. Until something loads the bindings, EvaluateFrame returns at once.
[[maybe_unused]] const bool g_evaluatedEachFrame = (Input::AddFrameListener(&EvaluateFrame), true);

void Rebuild() {
  Mapping& m = M();
  m.index.clear();
  // Masks left from replaced bindings would go on blocking shorter chords on their key.
  for (auto& masks : m.chordMasks) masks.clear();
  for (size_t i = 0; i < m.current.actions.size(); ++i) {
    m.index[m.current.actions[i].name] = i;
    for (const auto& b : m.current.actions[i].bindings)
      if (b.source == BindingSource::Key) {
        auto& masks = m.chordMasks[static_cast<int>(b.key)];
        if (std::find(masks.begin(), masks.end(), b.modifiers) == masks.end()) masks.push_back(b.modifiers);
      }
  }
  m.states.resize(m.current.actions.size());
}

void Warn(const std::string& line) { Log::Warning("[input] " + line); }

BindingSet ReadDefaults() {
  auto path = InputMapping::DefaultsFile();
  auto text = Storage::ReadTextFile(path, 1u << 20);
  if (!text) {
    Warn(text.error() + "; no actions are bound");
    return {};
  }
  BindingsFileRead read = ReadBindings(*text, path.string());
  for (const auto& e : read.errors) Warn(e);
  // Nothing stands behind the defaults, so a broken action keeps what could be read of it.
  for (auto& a : read.partial) read.set.actions.push_back(std::move(a));
  // A member of a local is not moved implicitly on return, so the explicit move saves a copy of
  // the set.
  return std::move(read.set);
}

void ApplyUserFile(Mapping& m) {
  auto path = InputMapping::UserDataFile();
  std::error_code ec;
  // A player without a file is the normal case and gets no warning. The error_code overload
  // reports failure as false instead of throwing.
  if (!std::filesystem::exists(path, ec)) return;
  auto text = Storage::ReadTextFile(path, 1u << 20);
  if (!text) {
    Warn(text.error() + "; the default bindings are used");
    return;
  }
  BindingsFileRead read = ReadBindings(*text, path.string(), &m.defaults);
  for (const auto& e : read.errors) Warn(e);
  for (const auto& a : read.partial) Warn(path.string() + ": \"" + a.name + "\" keeps its default bindings");
  for (auto& a : read.set.actions) m.current.Find(a.name)->bindings = std::move(a.bindings);
}

void EnsureLoaded() {
  Mapping& m = M();
  if (m.loaded) return;
  // Set even if reading fails, so a missing file is not read again on every query; Reload or a
  // reset tries again.
  m.loaded = true;
  m.defaults = ReadDefaults();
  m.current = m.defaults;
  ApplyUserFile(m);
  m.states.assign(m.current.actions.size(), ActionState{});
  Rebuild();
  // Loaded mid-frame: the current frame already has values.
  UpdateTouchFrame();
  for (size_t i = 0; i < m.current.actions.size(); ++i) {
    m.states[i] = Evaluate(m.current.actions[i]);
    // There is no earlier state to compare with, so a button already held at load counts as
    // pressed in this frame.
    m.states[i].down = m.states[i].held;
  }
}

const ActionState* State(std::string_view action) {
  Mapping& m = M();
  EnsureLoaded();
  auto it = m.index.find(std::string(action));
  // Points into the states vector; read it at once, as loading or rebuilding may reallocate it.
  if (it != m.index.end()) return &m.states[it->second];
  if (m.warned.insert(std::string(action)).second) Warn("no action named \"" + std::string(action) + "\"");
  return nullptr;
}

}  // namespace

// Also destroys player 0, so handles from before the reset must be fetched again, and drops
// unsaved bindings.
PEL_RESET_HOOK(input_mapping) { M() = Mapping(); }

float InputPlayer::GetAxisRaw(std::string_view action) const {
  const ActionState* s = State(action);
  return s ? s->value : 0.0f;
}
Vector2 InputPlayer::GetAxis2DRaw(std::string_view x, std::string_view y) const {
  return {GetAxisRaw(x), GetAxisRaw(y)};
}
bool InputPlayer::GetButton(std::string_view action) const {
  const ActionState* s = State(action);
  return s && s->held;
}
bool InputPlayer::GetButtonDown(std::string_view action) const {
  const ActionState* s = State(action);
  return s && s->down;
}
bool InputPlayer::GetButtonUp(std::string_view action) const {
  const ActionState* s = State(action);
  return s && s->up;
}

InputPlayer* InputMapping::GetPlayer(int id) {
  if (id != 0) return nullptr;
  EnsureLoaded();
  Mapping& m = M();
  // InputPlayer's constructor is private to its friend InputMapping, so std::make_unique could not
  // call it.
  if (!m.player0) m.player0.reset(new InputPlayer(0));
  return m.player0.get();
}

const BindingSet& InputMapping::Defaults() {
  EnsureLoaded();
  return M().defaults;
}
const BindingSet& InputMapping::Current() {
  EnsureLoaded();
  return M().current;
}

bool InputMapping::SetBindings(std::string_view action, std::vector<Binding> bindings) {
  EnsureLoaded();
  ActionBindings* a = M().current.Find(action);
  if (!a) return false;
  a->bindings = std::move(bindings);
  M().changed = true;
  // States keep their old values until the next evaluation, so an action held through a removed
  // binding then reports its up edge.
  Rebuild();
  return true;
}

void InputMapping::RevertToDefaults() {
  EnsureLoaded();
  M().current = M().defaults;
  M().changed = true;
  Rebuild();
}

bool InputMapping::RevertToDefaults(std::string_view action) {
  EnsureLoaded();
  const ActionBindings* d = M().defaults.Find(action);
  if (!d) return false;
  // The lookup succeeds because current starts as a copy of the defaults and later edits replace
  // only bindings, not actions.
  M().current.Find(action)->bindings = d->bindings;
  M().changed = true;
  Rebuild();
  return true;
}

Status InputMapping::SaveUserData() {
  EnsureLoaded();
  Mapping& m = M();
  if (!m.changed) return Status::Ok();
  BindingSet changed;
  // After a full revert nothing differs, so an empty set is written and the player's earlier
  // overrides go away.
  for (const auto& a : m.current.actions)
    if (const ActionBindings* d = m.defaults.Find(a.name); !d || !(*d == a)) changed.actions.push_back(a);
  Status s = Storage::WriteFileAtomic(UserDataFile(), WriteBindings(changed));
  // A failed write leaves the changed flag set, so a later call tries again.
  if (!s) Warn(s.error());
  else m.changed = false;
  return s;
}

void InputMapping::Reload() {
  // Unsaved changes are discarded, while player 0's handle survives because only the bindings and
  // states are replaced.
  M().loaded = false;
  M().changed = false;
  EnsureLoaded();
}

std::filesystem::path InputMapping::DefaultsFile() { return Storage::ContentRoot() / "input" / "bindings.json"; }
std::filesystem::path InputMapping::UserDataFile() { return Storage::DataFolder() / kUserFileName; }

}  // namespace pel
