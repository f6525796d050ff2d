// Readers of the field types from JSON, and authored event calls.
#include "platform/content/detail/codecs.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/content/json_text.h"
#include "platform/content/registry.h"
#include "platform/core/log.h"

namespace pel {

using nlohmann::json;

bool ReadContext::Expected(std::string_view what) { return Fail("expected " + std::string(what)); }

// Only the first error is kept, since later ones are often its consequences. The result is always
// false, so a reader can report and give up with a single return.
bool ReadContext::Fail(std::string_view text) {
  if (error_.empty()) {
    error_ = "[content] " + file_ + ": ";
    if (!path_.empty()) error_ += path_ + ": ";
    error_ += text;
  }
  return false;
}

// len_ keeps the path's length from before the key was added. Nested scopes build paths such as
// "objects[2].name": keys are joined by a dot, except at the start, and indexes follow directly.
ReadContext::Scope::Scope(ReadContext& c, std::string_view key) : c_(c), len_(c.path_.size()) {
  if (!c.path_.empty()) c.path_ += '.';
  c.path_ += key;
}
ReadContext::Scope::Scope(ReadContext& c, size_t index) : c_(c), len_(c.path_.size()) {
  c.path_ += '[';
  c.path_ += std::to_string(index);
  c.path_ += ']';
}

namespace detail {

// Falls back from the registered name to Transform and then to the compiler's own type name, so an
// error message always has something to show.
std::string TypeNameOf(std::type_index t) {
  if (const TypeInfo* info = Registry::Find(t)) return info->name;
  if (t == typeid(Transform)) return "Transform";
  return t.name();
}

bool IsNull(const json& j) { return j.is_null(); }

bool ReadBool(const json& j, bool& out, ReadContext& ctx) {
  if (!j.is_boolean()) return ctx.Expected("true or false");
  out = j.get<bool>();
  return true;
}

// Accepts whole numbers written as floats too: 3.0 gives 3, while 3.5 is an error.
bool ReadInt(const json& j, long long& out, ReadContext& ctx) {
  if (j.is_number_integer()) {
    // JSON integers can be unsigned 64-bit values, and one above the largest long long would not
    // survive the conversion below.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > 0x7FFFFFFFFFFFFFFFull)
      return ctx.Expected("an int in range");
    out = j.get<long long>();
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // The limit of 9e15 lies just under 2^53, up to which a double holds each whole number
    // exactly. isfinite keeps infinities and NaN away from the cast.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) {
      out = static_cast<long long>(d);
      return true;
    }
  }
  return ctx.Expected("an int");
}

bool ReadFloat(const json& j, double& out, ReadContext& ctx) {
  if (!j.is_number()) return ctx.Expected("a number");
  out = j.get<double>();
  return true;
}

// The range is tested on the double, before the narrowing that would lose an oversized value.
bool ReadFloat32(const json& j, float& out, ReadContext& ctx) {
  double d = 0;
  if (!ReadFloat(j, d, ctx)) return false;
  if (!FitsFloat(d)) return ctx.Expected("a number that fits a float (up to 3.4e38)");
  out = static_cast<float>(d);
  return true;
}

// Reads at full width first, so 3000000000 is refused by the range test instead of wrapping to a
// negative int.
bool ReadInt32(const json& j, int& out, ReadContext& ctx) {
  long long v = 0;
  if (!ReadInt(j, v, ctx)) return false;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return ctx.Expected("an int that fits 32 bits");
  out = static_cast<int>(v);
  return true;
}

bool ReadString(const json& j, std::string& out, ReadContext& ctx) {
  if (!j.is_string()) return ctx.Expected("a string");
  out = j.get<std::string>();
  return true;
}

// A string must match one of the names exactly, and the error lists them. An integer is taken as
// it stands, without a look at the named values. Without an info only a number will do.
bool ReadEnum(const json& j, const EnumInfo* info, long long& out, ReadContext& ctx) {
  if (j.is_string() && info) {
    const std::string s = j.get<std::string>();
    for (auto& [n, v] : info->values)
      if (n == s) {
        out = v;
        return true;
      }
    std::string names;
    for (auto& [n, v] : info->values) names += (names.empty() ? "" : ", ") + n;
    return ctx.Expected("one of " + names + " (" + info->name + ")");
  }
  if (j.is_number_integer()) return ReadInt(j, out, ctx);
  return ctx.Expected(info ? "a name of " + info->name + " or a number" : std::string("a number"));
}

// A wrong length or element type is reported for the list as a whole, with the caller's
// description of it. A number too large for a float is reported at its own index. Elements before
// a failing one have already been written to out.
bool ReadFloats(const json& j, float* out, int n, ReadContext& ctx, const char* expected) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) return ctx.Expected(expected);
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number()) return ctx.Expected(expected);
    ReadContext::Scope s(ctx, static_cast<size_t>(i));
    if (!ReadFloat32(j[i], out[i], ctx)) return false;
  }
  return true;
}

bool ReadInts(const json& j, int* out, int n, ReadContext& ctx, const char* expected) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) return ctx.Expected(expected);
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number_integer()) return ctx.Expected(expected);
    ReadContext::Scope s(ctx, static_cast<size_t>(i));
    if (!ReadInt32(j[i], out[i], ctx)) return false;
  }
  return true;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ReadVector4(const json& j, Vector4& out, ReadContext& ctx) {
  static const char* kExpected = "[r, g, b], [r, g, b, a], \"#RRGGBB\" or \"#RRGGBBAA\"";
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return ctx.Expected(kExpected);
    // Alpha starts at 1, so the forms with three components are opaque.
    float c[4] = {0, 0, 0, 1};
    // Each turn takes two digits after the '#': seven characters give three turns, nine give four.
    // "#FF8000" becomes 1, 128/255 (about 0.502), 0, with alpha left at 1.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return ctx.Expected(kExpected);
      c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Vector4(c[0], c[1], c[2], c[3]);
    return true;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return ctx.Expected(kExpected);
  // Numbers in a list are used as written: they are neither divided by 255 nor limited to 1.
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return ctx.Expected(kExpected);
    ReadContext::Scope s(ctx, i);
    if (!ReadFloat32(j[i], c[i], ctx)) return false;
  }
  out = Vector4(c[0], c[1], c[2], c[3]);
  return true;
}

bool ReadQuaternion(const json& j, Quaternion& out, ReadContext& ctx) {
  Vector3 e;
  // Passing &e.x for three floats relies on Vector3 keeping x, y and z next to each other. The
  // file holds angles, and Euler turns them into the quaternion.
  if (!ReadFloats(j, &e.x, 3, ctx, "[x, y, z] Euler degrees")) return false;
  out = Euler(e);
  return true;
}

namespace {
bool ReadKey(const json& k, Keyframe& out, ReadContext& ctx) {
  static const char* kExpected = "a key [time, value], [time, value, inTangent, outTangent] or an object";
  if (k.is_array()) {
    if (k.size() != 2 && k.size() != 4) return ctx.Expected(kExpected);
    // A key of two numbers leaves both tangents at 0.
    float v[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < k.size(); ++i) {
      if (!k[i].is_number()) return ctx.Expected(kExpected);
      ReadContext::Scope s(ctx, i);
      if (!ReadFloat32(k[i], v[i], ctx)) return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  if (!k.is_object()) return ctx.Expected(kExpected);
  for (auto it = k.begin(); it != k.end(); ++it) {
    // Maps the key to the member it fills; null marks an unknown key. Members the object leaves
    // out keep the value they had in out.
    float* slot = it.key() == "time"         ? &out.time
                  : it.key() == "value"      ? &out.value
                  : it.key() == "inTangent"  ? &out.inTangent
                  : it.key() == "outTangent" ? &out.outTangent
                                             : nullptr;
    ReadContext::Scope s(ctx, it.key());
    if (!slot) return ctx.Fail("unknown key field (a key has time, value, inTangent, outTangent)");
    if (!ReadFloat32(it.value(), *slot, ctx)) return false;
  }
  return true;
}

bool ReadPreset(const json& j, const std::string& name, int n, std::vector<float>& v, ReadContext& ctx) {
  ReadContext::Scope s(ctx, name);
  v.resize(n);
  // Indexed by the number of values, so n may only be 3 or 4 here, as in the calls from ReadCurve.
  static const char* kNames[] = {"", "", "", "[t0, t1, value]", "[t0, v0, t1, v1]"};
  return ReadFloats(j, v.data(), n, ctx, kNames[n]);
}
}  // namespace

// Takes a plain list of keys or an object with exactly one key that names the form. The keys are
// gathered in a local curve, so out stays as it was when one of them fails. An empty list gives a
// curve without keys.
bool ReadCurve(const json& j, Curve& out, ReadContext& ctx) {
  if (j.is_object()) {
    if (j.size() != 1) return ctx.Expected("a curve: a list of keys, {\"keys\": [...]}, {\"linear\": ...}, {\"easeInOut\": ...} or {\"constant\": ...}");
    auto it = j.begin();
    std::vector<float> v;
    if (it.key() == "linear" || it.key() == "easeInOut") {
      if (!ReadPreset(it.value(), it.key(), 4, v, ctx)) return false;
      out = it.key() == "linear" ? Curve::Linear(v[0], v[1], v[2], v[3]) : Curve::EaseInOut(v[0], v[1], v[2], v[3]);
      return true;
    }
    if (it.key() == "constant") {
      if (!ReadPreset(it.value(), it.key(), 3, v, ctx)) return false;
      out = Curve::Constant(v[0], v[1], v[2]);
      return true;
    }
    if (it.key() != "keys") {
      ReadContext::Scope s(ctx, it.key());
      return ctx.Fail("unknown curve form (keys, linear, easeInOut or constant)");
    }
    ReadContext::Scope s(ctx, "keys");
    // The list under "keys" goes through the same function, so both spellings get the same checks.
    return ReadCurve(it.value(), out, ctx);
  }
  if (!j.is_array()) return ctx.Expected("a curve (a list of keys or an object)");
  Curve c;
  c.keys.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    ReadContext::Scope s(ctx, i);
    if (!ReadKey(j[i], c.keys[i], ctx)) return false;
    // Equal times are allowed; only a step back is an error, reported at the later key.
    if (i > 0 && c.keys[i].time < c.keys[i - 1].time) return ctx.Expected("keys in time order");
  }
  out = std::move(c);
  return true;
}

namespace {
bool ReadLayer(const json& j, int& layer, ReadContext& ctx) {
  if (j.is_number_integer()) {
    long long l = -1;
    // An unsigned number above 31 is never converted and leaves l at -1, so the test below refuses
    // it like a negative one.
    if (j.is_number_unsigned() ? j.get<unsigned long long>() <= 31 : true) l = j.get<long long>();
    if (l < 0 || l > 31) return ctx.Expected("a layer number 0..31");
    layer = static_cast<int>(l);
    return true;
  }
  if (j.is_string()) {
    // Names are looked up in the layer table in use at this moment, so layers.json has to be
    // loaded before content that names layers.
    layer = LayerMask::NameToLayer(j.get<std::string>());
    if (layer < 0) return ctx.Expected("a layer name from layers.json, not \"" + j.get<std::string>() + "\"");
    return true;
  }
  return ctx.Expected("a layer name or number");
}
}  // namespace

bool ReadLayerNumber(const json& j, int& layer, ReadContext& ctx) { return ReadLayer(j, layer, ctx); }

bool ReadLayerMask(const json& j, LayerMask& out, ReadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // The two special words are tested before layer names, and only for a plain string. Inside a
    // list they are looked up as layer names.
    if (s == "Everything") return out = LayerMask::Everything(), true;
    if (s == "Nothing") return out = LayerMask(), true;
    int l = 0;
    if (!ReadLayer(j, l, ctx)) return false;
    out = LayerMask::Layer(l);
    return true;
  }
  if (!j.is_array()) return ctx.Expected("a list of layer names or numbers, \"Everything\" or \"Nothing\"");
  LayerMask m;
  for (size_t i = 0; i < j.size(); ++i) {
    ReadContext::Scope s(ctx, i);
    int l = 0;
    if (!ReadLayer(j[i], l, ctx)) return false;
    // Each entry sets one bit: layers 0 and 9 give 1 | 512 = 513. ReadLayer guarantees 0..31,
    // which keeps the shift within 32 bits; a repeated layer changes nothing.
    m.value |= 1u << l;
  }
  out = m;
  return true;
}

// Returns -1 after reporting an error, because 0 is the valid size of an empty list.
long long ArraySize(const json& j, ReadContext& ctx) {
  if (!j.is_array()) {
    ctx.Expected("a list");
    return -1;
  }
  return static_cast<long long>(j.size());
}
// Does not check the index, so i must be below what ArraySize returned.
const json& ArrayAt(const json& j, size_t i) { return j[i]; }

// Appends to keys without clearing it first.
bool ObjectKeys(const json& j, std::vector<std::string>& keys, ReadContext& ctx) {
  if (!j.is_object()) return ctx.Expected("an object");
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return true;
}
// at() throws when the key is absent, so use keys that ObjectKeys gave for the same object.
const json& ObjectAt(const json& j, const std::string& key) { return j.at(key); }

// Fills obj from the object's keys; fields that are not mentioned keep their values.
// nlohmann::json sorts its keys, so fields are read in alphabetical order, not in the file's. On a
// failure the fields read before it have already changed.
bool ReadRecord(const TypeInfo* info, void* obj, const json& j, ReadContext& ctx) {
  if (!j.is_object()) {
    // A type may accept something other than an object through its own shorthand reader.
    if (info->readShorthand) return info->readShorthand(obj, j, ctx);
    return ctx.Expected("an object (" + info->name + ")");
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    ReadContext::Scope s(ctx, it.key());
    // Starts again from obj for each key, because FindField is given target and the read below
    // uses what it holds afterwards.
    void* target = obj;
    const FieldInfo* f = info->FindField(it.key(), target);
    if (!f) return ctx.Fail("unknown field of " + info->name);
    if (!f->read(target, it.value(), ctx)) return false;
  }
  // Runs after all fields are in, so it can compare them with each other. A text it returns fails
  // the record as a whole; an empty one means no problem.
  if (info->loadedAsset)
    if (std::string problem = info->loadedAsset(obj, ctx.ContentRoot()); !problem.empty()) return ctx.Fail(problem);
  return true;
}

// null counts as success with isNull set and out left alone, so the caller decides whether it is
// allowed: ReadHookCall refuses it for a target and accepts it for an argument. Only the first
// character is tested here; ResolveRef does the rest.
bool ReadRefTarget(const json& j, RefTarget& out, bool& isNull, ReadContext& ctx) {
  isNull = false;
  if (j.is_null()) {
    isNull = true;
    return true;
  }
  if (!j.is_string()) return ctx.Expected("a reference \"#id\", \"#id/Type\", \"@path\" or null");
  const std::string s = j.get<std::string>();
  if (s.empty() || (s[0] != '#' && s[0] != '@'))
    return ctx.Expected("a reference \"#id\", \"#id/Type\", \"@path\" or null, not \"" + s + "\"");
  return ctx.ResolveRef(s, out);
}

namespace {
// Methods GameObjects answer to directly.
void GameObjectSetActive(GameObject* g, bool v) { g->SetActive(v); }

const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "a reference";
  }
  return "";
}

// Resolves the target first, because the target decides which methods exist, and the method
// decides which type the argument must have. Mistakes in an authored call therefore show up while
// loading, not when the event fires.
bool ReadHookCall(const json& j, HookCall& call, ReadContext& ctx) {
  if (!j.is_object()) return ctx.Expected("a call {\"target\": ..., \"method\": ..., \"arg\": ...}");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "method" && it.key() != "arg") {
      ReadContext::Scope s(ctx, it.key());
      return ctx.Fail("unknown key of a call (target, method, arg)");
    }
  if (!j.contains("target")) return ctx.Expected("a \"target\" in the call");
  if (!j.contains("method")) return ctx.Expected("a \"method\" in the call");
  RefTarget t;
  {
    ReadContext::Scope s(ctx, "target");
    bool isNull = false;
    if (!ReadRefTarget(j["target"], t, isNull, ctx)) return false;
    if (isNull) return ctx.Expected("a target object or component");
  }
  ReadContext::Scope s(ctx, "method");
  if (!ReadString(j["method"], call.method, ctx)) return false;
  ArgKind kind = ArgKind::None;
  // Stays null for a call on an object, and then no reference type is tested.
  bool (*accepts)(Object*) = nullptr;
  if (t.component) {
    const TypeInfo* info = Registry::FindFor(*t.component);
    const MethodInfo* m = info ? info->FindMethod(call.method) : nullptr;
    if (!m)
      return ctx.Expected("a method registered on " + (info ? info->name : std::string("the component")) +
                          ", not \"" + call.method + "\"");
    kind = m->arg;
    accepts = m->accepts;
    call.target = t.component;
  } else {
    // An object without a named component answers only to SetActive, the same rule InvokeHookCall
    // applies.
    if (call.method != "SetActive")
      return ctx.Expected("SetActive on an object (name a component with \"#id/Type\" for \"" + call.method +
                          "\")");
    kind = ArgKind::Bool;
    call.target = t.gameObject;
  }
  // Without "arg" the call's argument stays empty, and InvokeHookCall passes on the event's own.
  if (!j.contains("arg")) return true;
  ReadContext::Scope as(ctx, "arg");
  const json& a = j["arg"];
  switch (kind) {
    case ArgKind::None: return ctx.Fail("the method takes no argument");
    case ArgKind::Bool: {
      bool v = false;
      if (!ReadBool(a, v, ctx)) return false;
      call.arg.value = v;
      return true;
    }
    case ArgKind::Int: {
      int v = 0;
      if (!ReadInt32(a, v, ctx)) return false;
      call.arg.value = v;
      return true;
    }
    case ArgKind::Float: {
      float v = 0;
      if (!ReadFloat32(a, v, ctx)) return false;
      call.arg.value = v;
      return true;
    }
    case ArgKind::String: {
      std::string v;
      if (!ReadString(a, v, ctx)) return false;
      call.arg.value = v;
      return true;
    }
    case ArgKind::Object: {
      RefTarget r;
      bool isNull = false;
      if (!ReadRefTarget(a, r, isNull, ctx)) return false;
      Object* o = r.component ? static_cast<Object*>(r.component) : static_cast<Object*>(r.gameObject);
      // A null reference skips the type test, as there is no object to test.
      if (!isNull && accepts && !accepts(o)) return ctx.Expected("a reference of the method's argument type");
      call.arg.value = Ref<Object>(o);
      return true;
    }
  }
  return true;
}
}  // namespace

bool ReadHookCalls(const json& j, std::vector<HookCall>& out, ReadContext& ctx) {
  if (!j.is_array()) return ctx.Expected("a list of calls");
  // Calls are read into a list of their own, so out keeps its old content if any of them fails.
  std::vector<HookCall> calls(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    ReadContext::Scope s(ctx, i);
    if (!ReadHookCall(j[i], calls[i], ctx)) return false;
  }
  out = std::move(calls);
  return true;
}

// Looks the method up by name at each call, since a HookCall stores just the target, the name and
// the argument. Returns true only if the method was invoked; apart from a vanished target,
// failures leave a warning in the log.
bool InvokeHookCall(const HookCall& call, const HookArg& eventArg) {
  Object* o = call.target.get();
  if (!o) return false;  // the target is gone: the call is skipped, as code listeners are
  // An authored argument takes precedence over the one the event supplies.
  const HookArg& arg = call.arg.empty() ? eventArg : call.arg;
  if (auto* g = dynamic_cast<GameObject*>(o)) {
    // get_if matches the stored type exactly, so an event that passes the int 1 does not count as
    // true.
    auto* b = std::get_if<bool>(&arg.value);
    if (call.method != "SetActive" || !b) {
      Log::Warning("[content] event call " + call.method + " on " + g->name + ": needs SetActive with a bool");
      return false;
    }
    GameObjectSetActive(g, *b);
    return true;
  }
  auto* c = dynamic_cast<Component*>(o);
  const TypeInfo* info = c ? Registry::FindFor(*c) : nullptr;
  // The registered methods work on an untyped pointer to the component's own type, so the
  // Component pointer has to be converted first.
  void* self = info ? info->componentToSelf(c) : nullptr;
  const MethodInfo* m = info ? info->FindMethod(call.method, self) : nullptr;
  if (!m) {
    Log::Warning("[content] event call: no method " + call.method);
    return false;
  }
  // invoke returns false when the argument does not suit the method, which can happen here because
  // an event's own argument was not checked while loading.
  if (!m->invoke(self, arg)) {
    Log::Warning("[content] event call " + info->name + "." + call.method + " on " + c->name() +
                 ": the argument does not fit (" + ArgKindName(m->arg) + ")");
    return false;
  }
  return true;
}

}  // namespace detail
}  // namespace pel
