// Reading and writing bindings files.
#include "platform/input/binding.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/content/json_text.h"

namespace pel {
namespace {
using nlohmann::json;

// Turns the JSON text of a bindings file into a BindingSet and back. ReadBindings parses the text,
// walks the action list and hands each named entry to Reader, which appends messages to the
// result's errors and carries on, so a broken entry does not cost its neighbours. An action read
// without fault goes to `set`; one whose name was accepted but whose content has a fault goes to
// `partial`. WriteBindings uses the same name tables as the reader, so both directions rely on the
// tables keeping the order of their enums.
constexpr std::string_view kAxisNames[] = {"X", "Y"};
// The index is the enum's value: "Pinch" sits at 4, as TouchGesture::Pinch does. A new gesture
// needs its place in the enum, in this table and in the loop bound of GestureFromName.
constexpr std::string_view kGestureNames[] = {"Tap", "Drag", "DragX", "DragY", "Pinch"};

std::optional<PointerAxis> AxisFromName(std::string_view s) {
  for (int i = 0; i < 2; ++i)
    if (kAxisNames[i] == s) return static_cast<PointerAxis>(i);
  return std::nullopt;
}

std::optional<TouchGesture> GestureFromName(std::string_view s) {
  for (int i = 0; i < 5; ++i)
    if (kGestureNames[i] == s) return static_cast<TouchGesture>(i);
  return std::nullopt;
}

// Parses "Ctrl+Shift+Z".
bool ParseChord(std::string_view s, KeyCode& key, uint8_t& modifiers) {
  // Cleared first because the loop only adds bits. The caller's value is therefore overwritten
  // even when parsing fails, while `key` is written on success only.
  modifiers = 0;
  for (;;) {
    size_t plus = s.find('+');
    // A '+' at the start or end of what remains is not a separator, so the rest goes to
    // KeyFromName whole. "Ctrl++" takes Ctrl, then looks up "+" as the key.
    if (plus == std::string_view::npos || plus == 0 || plus + 1 == s.size()) break;
    auto m = ModifierFromName(s.substr(0, plus));
    if (!m) return false;
    modifiers |= ModifierBit(*m);
    // "Ctrl+Shift+Z" becomes "Shift+Z", then "Z", with one modifier bit set per round. Order is
    // free, and a repeated modifier sets the same bit again.
    s.remove_prefix(plus + 1);
  }
  auto k = KeyFromName(s);
  if (!k) return false;
  key = *k;
  return true;
}

// The value as the file wrote it (a number beyond a double reads as its own text).
std::string Quoted(const json& j) {
  if (std::string n = OverflowedNumber(j); !n.empty()) return n;
  // One line without indentation, to fit in a message. Invalid UTF-8 is replaced, since the
  // default handler of dump would throw on it.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Carries the file name and the error list through the nested reads. It owns neither: the name's
// text and the BindingsFileRead holding the errors must outlive it.
struct Reader {
  std::string_view file;
  std::vector<std::string>& errors;

  void Fail(const std::string& path, const std::string& what) {
    errors.push_back(std::string(file) + ": " + path + ": " + what);
  }

  // Fills `out`, which must arrive with default values because absent fields are left alone. False
  // means at least one fault was reported; `out` may then be half filled, and ReadAction drops it.
  bool ReadBinding(const json& b, const std::string& path, Binding& out) {
    if (!b.is_object()) {
      Fail(path, "expected an object such as {\"key\": \"A\"}, got " + Quoted(b));
      return false;
    }
    static constexpr std::string_view kSources[] = {"key", "mouseButton", "mouse", "wheel", "touch"};
    int found = 0;
    bool ok = true;
    // All fields are checked before any is read, so unknown ones are reported along with the first
    // fault in the source. An unknown field alone does not stop the reading, but the result is
    // still false.
    for (auto it = b.begin(); it != b.end(); ++it) {
      const std::string& k = it.key();
      bool isSource = false;
      for (auto s : kSources) isSource |= (k == s);
      if (isSource) {
        ++found;
      } else if (k != "scale" && k != "unit") {
        Fail(path + "." + k, "unknown field; expected one of key, mouseButton, mouse, wheel, touch, scale, unit");
        ok = false;
      }
    }
    // From here on exactly one source is present, so the chain below needs no check for conflicts
    // and its final else can only be "touch".
    if (found != 1) {
      Fail(path, found == 0 ? "expected one source: key, mouseButton, mouse, wheel or touch"
                            : "expected only one source, got " + std::to_string(found));
      return false;
    }
    // Call it only for a field known to exist: operator[] on a const json must not be given a
    // missing key.
    auto text = [&](const char* field, std::string& s) {
      const json& v = b[field];
      if (!v.is_string()) {
        Fail(path + "." + field, "expected a string, got " + Quoted(v));
        return false;
      }
      s = v.get<std::string>();
      return true;
    };
    std::string s;
    if (b.contains("key")) {
      out.source = BindingSource::Key;
      if (!text("key", s)) return false;
      if (!ParseChord(s, out.key, out.modifiers)) {
        Fail(path + ".key", "expected a key name such as \"A\", \"7\", \"Escape\" or a chord such as \"Ctrl+Z\", got \"" + s + "\"");
        return false;
      }
    } else if (b.contains("mouseButton")) {
      out.source = BindingSource::MouseButton;
      if (!text("mouseButton", s)) return false;
      auto m = MouseButtonFromName(s);
      if (!m) {
        Fail(path + ".mouseButton", "expected \"Left\", \"Right\" or \"Middle\", got \"" + s + "\"");
        return false;
      }
      out.button = *m;
    } else if (b.contains("mouse") || b.contains("wheel")) {
      const char* field = b.contains("mouse") ? "mouse" : "wheel";
      out.source = b.contains("mouse") ? BindingSource::MouseAxis : BindingSource::Wheel;
      if (!text(field, s)) return false;
      auto a = AxisFromName(s);
      if (!a) {
        Fail(path + "." + field, "expected \"X\" or \"Y\", got \"" + s + "\"");
        return false;
      }
      out.axis = *a;
    } else {
      out.source = BindingSource::Touch;
      if (!text("touch", s)) return false;
      auto g = GestureFromName(s);
      if (!g) {
        Fail(path + ".touch", "expected \"Tap\", \"Drag\", \"DragX\", \"DragY\" or \"Pinch\", got \"" + s + "\"");
        return false;
      }
      out.gesture = *g;
    }
    if (b.contains("scale")) {
      const json& v = b["scale"];
      // The type is tested first because get<double> throws on a value that is not a number. The
      // range test comes before the narrowing, so 1e300 is reported and never cast to float.
      if (!v.is_number() || !FitsFloat(v.get<double>())) {
        Fail(path + ".scale", "expected a number within a float's range (up to 3.4e38), got " + Quoted(v));
        ok = false;
      } else {
        out.scale = static_cast<float>(v.get<double>());
      }
    }
    if (b.contains("unit")) {
      const json& v = b["unit"];
      // Comparing with a string literal is false for a value of another type, so {"unit": 5}
      // reaches the error branch without a type check of its own.
      if (v == "pixels") {
        out.unit = BindingUnit::Pixels;
      } else if (v == "screenHeights") {
        out.unit = BindingUnit::ScreenHeights;
      } else {
        Fail(path + ".unit", "expected \"pixels\" or \"screenHeights\", got " + Quoted(v));
        ok = false;
      }
    }
    return ok;
  }

  // False when the action cannot be given whole.
  bool ReadAction(const json& a, const std::string& path, ActionBindings& out) {
    // Faults are collected rather than returned at once, so one pass reports as many as it can and
    // `out` keeps the good bindings for `partial`.
    bool ok = true;
    for (auto it = a.begin(); it != a.end(); ++it)
      if (it.key() != "name" && it.key() != "type" && it.key() != "bindings") {
        Fail(path + "." + it.key(), "unknown field; expected name, type, bindings");
        ok = false;
      }
    // A missing type becomes null and is reported as such below. The conditional yields a
    // temporary, which the const reference keeps alive to the end of the method.
    const json& type = a.contains("type") ? a["type"] : json();
    if (type == "axis") {
      out.type = ActionType::Axis;
    } else if (type == "button") {
      out.type = ActionType::Button;
    } else {
      Fail(path + ".type", "expected \"axis\" or \"button\", got " + Quoted(type));
      ok = false;
    }
    if (!a.contains("bindings") || !a["bindings"].is_array()) {
      Fail(path + ".bindings", "expected a list of bindings");
      return false;
    }
    const json& list = a["bindings"];
    for (size_t i = 0; i < list.size(); ++i) {
      // A fresh Binding per entry, so nothing carries over from the previous one.
      Binding b;
      if (ReadBinding(list[i], path + ".bindings[" + std::to_string(i) + "]", b))
        out.bindings.push_back(b);
      else
        ok = false;
    }
    return ok;
  }
};

}  // namespace

// Tap and Drag are states, while DragX, DragY and Pinch are amounts, so Touch must look at the
// gesture too.
bool Binding::IsDigital() const {
  switch (source) {
    case BindingSource::Key:
    case BindingSource::MouseButton: return true;
    case BindingSource::Touch: return gesture == TouchGesture::Tap || gesture == TouchGesture::Drag;
    default: return false;
  }
}

// The factories set just the fields their source uses and leave the rest at their defaults, as
// ReadBinding does. That lets operator== match OfKey(KeyCode::A, -1) with a binding read from
// {"key": "A", "scale": -1}.
Binding Binding::OfKey(KeyCode key, float scale, uint8_t modifiers) {
  Binding b;
  b.source = BindingSource::Key;
  b.key = key;
  b.modifiers = modifiers;
  b.scale = scale;
  return b;
}
Binding Binding::OfMouseButton(MouseButton button) {
  Binding b;
  b.source = BindingSource::MouseButton;
  b.button = button;
  return b;
}
Binding Binding::OfMouseAxis(PointerAxis axis, float scale, BindingUnit unit) {
  Binding b;
  b.source = BindingSource::MouseAxis;
  b.axis = axis;
  b.scale = scale;
  b.unit = unit;
  return b;
}
Binding Binding::OfWheel(PointerAxis axis, float scale) {
  Binding b;
  b.source = BindingSource::Wheel;
  b.axis = axis;
  b.scale = scale;
  return b;
}
Binding Binding::OfTouch(TouchGesture gesture, float scale, BindingUnit unit) {
  Binding b;
  b.source = BindingSource::Touch;
  b.gesture = gesture;
  b.scale = scale;
  b.unit = unit;
  return b;
}

// Exact, case-sensitive search that gives the first match or null. The pointer goes into `actions`
// and is invalid once that vector reallocates.
const ActionBindings* BindingSet::Find(std::string_view name) const {
  for (const auto& a : actions)
    if (a.name == name) return &a;
  return nullptr;
}
ActionBindings* BindingSet::Find(std::string_view name) {
  for (auto& a : actions)
    if (a.name == name) return &a;
  return nullptr;
}

std::string KeyChordName(KeyCode key, uint8_t modifiers) {
  std::string s;
  // The order is fixed, whatever order the chord was read in: "Shift+Ctrl+Z" is written back as
  // "Ctrl+Shift+Z".
  for (auto m : {Modifier::Ctrl, Modifier::Shift, Modifier::Alt})
    if (modifiers & ModifierBit(m)) s += std::string(ModifierName(m)) + "+";
  return s + std::string(KeyName(key));
}

BindingsFileRead ReadBindings(std::string_view text, std::string_view file, const BindingSet* known) {
  BindingsFileRead out;
  Reader r{file, out.errors};
  // Numbers beyond a double are marked, so only the entry holding one is lost.
  auto parsed = ParseJsonText(text, {.markOverflow = true});
  if (!parsed) {
    r.Fail("(root)", "not valid JSON: " + parsed.error());
    return out;
  }
  const json& root = parsed.value();
  if (!root.is_object()) {
    r.Fail("(root)", "expected an object with \"actions\"");
    return out;
  }
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "version" && it.key() != "actions") r.Fail(it.key(), "unknown field; expected version, actions");
  // A missing version is accepted. A different one is reported, yet the actions are still read.
  if (root.contains("version") && root["version"] != 1)
    r.Fail("version", "expected 1, got " + Quoted(root["version"]));
  if (!root.contains("actions") || !root["actions"].is_array()) {
    r.Fail("actions", "expected a list of actions");
    return out;
  }
  const json& actions = root["actions"];
  for (size_t i = 0; i < actions.size(); ++i) {
    std::string path = "actions[" + std::to_string(i) + "]";
    const json& a = actions[i];
    // The checks run left to right, each making the next one valid. Without a name there is
    // nothing to file the action under, so it does not reach `partial` either.
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || a["name"].get<std::string>().empty()) {
      r.Fail(path + ".name", "expected the action's name");
      continue;
    }
    ActionBindings action;
    action.name = a["name"].get<std::string>();
    if (out.set.Find(action.name)) {
      r.Fail(path + ".name", "action \"" + action.name + "\" is named twice; the first one is used");
      continue;
    }
    const ActionBindings* expected = known ? known->Find(action.name) : nullptr;
    if (known && !expected) {
      r.Fail(path + ".name", "unknown action \"" + action.name + "\"; its bindings are ignored");
      continue;
    }
    bool whole = r.ReadAction(a, path, action);
    // Types are compared only for a whole action. After a bad "type" field, action.type still
    // holds its default, Button, and comparing it could report the same fault twice.
    if (whole && expected && expected->type != action.type) {
      r.Fail(path + ".type", std::string("expected \"") + (expected->type == ActionType::Axis ? "axis" : "button") +
                                 "\" for \"" + action.name + "\"");
      whole = false;
    }
    if (whole)
      out.set.actions.push_back(std::move(action));
    else
      out.partial.push_back(std::move(action));
  }
  return out;
}

std::string WriteBindings(const BindingSet& set) {
  using ojson = nlohmann::ordered_json;  // keeps fields in the order a reader expects
  ojson actions = ojson::array();
  for (const auto& a : set.actions) {
    ojson list = ojson::array();
    for (const auto& b : a.bindings) {
      ojson j = ojson::object();
      switch (b.source) {
        case BindingSource::Key: j["key"] = KeyChordName(b.key, b.modifiers); break;
        case BindingSource::MouseButton: j["mouseButton"] = MouseButtonName(b.button); break;
        case BindingSource::MouseAxis: j["mouse"] = kAxisNames[int(b.axis)]; break;
        case BindingSource::Wheel: j["wheel"] = kAxisNames[int(b.axis)]; break;
        case BindingSource::Touch: j["touch"] = kGestureNames[int(b.gesture)]; break;
      }
      // Defaults are left out, since the reader supplies them. The float is widened to double, so
      // 0.1f is written as 0.10000000149011612, which narrows back to exactly 0.1f.
      if (b.scale != 1) j["scale"] = b.scale;
      if (b.unit == BindingUnit::ScreenHeights) j["unit"] = "screenHeights";
      list.push_back(std::move(j));
    }
    ojson action = ojson::object();
    action["name"] = a.name;
    action["type"] = a.type == ActionType::Axis ? "axis" : "button";
    action["bindings"] = std::move(list);
    actions.push_back(std::move(action));
  }
  ojson root = ojson::object();
  root["version"] = 1;
  root["actions"] = std::move(actions);
  return root.dump(2) + "\n";
}

}  // namespace pel
