// Field codecs: how each field type reads from JSON and copies with reference remapping.
#pragma once
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/detail/contexts.h"
#include "platform/content/detail/type_info.h"
#include "platform/content/event_hook.h"
#include "platform/core/curve.h"
#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/core/math.h"
#include "platform/i18n/localized_string.h"
#include "platform/render/mesh.h"

namespace pel::detail {

// Non-template readers (codecs.cpp), so this header needs only the JSON forward declarations.
bool ReadBool(const nlohmann::json& j, bool& out, ReadContext& ctx);
// Reads at the widest width; ReadValue narrows the result with its own range check.
bool ReadInt(const nlohmann::json& j, long long& out, ReadContext& ctx);
bool ReadFloat(const nlohmann::json& j, double& out, ReadContext& ctx);
/// Numbers beyond a float's range (or an int's 32 bits) are errors, never infinities or wraps.
bool ReadFloat32(const nlohmann::json& j, float& out, ReadContext& ctx);
bool ReadInt32(const nlohmann::json& j, int& out, ReadContext& ctx);
bool ReadString(const nlohmann::json& j, std::string& out, ReadContext& ctx);
bool ReadEnum(const nlohmann::json& j, const EnumInfo* info, long long& out, ReadContext& ctx);
// Writes n consecutive floats from out. ReadValue passes &out.x, which relies on x, y and z lying
// next to each other in the vector types.
bool ReadFloats(const nlohmann::json& j, float* out, int n, ReadContext& ctx, const char* expected);
bool ReadInts(const nlohmann::json& j, int* out, int n, ReadContext& ctx, const char* expected);
bool ReadVector4(const nlohmann::json& j, Vector4& out, ReadContext& ctx);  ///< also colours
bool ReadQuaternion(const nlohmann::json& j, Quaternion& out, ReadContext& ctx);
bool ReadCurve(const nlohmann::json& j, Curve& out, ReadContext& ctx);
bool ReadLayerMask(const nlohmann::json& j, LayerMask& out, ReadContext& ctx);
bool ReadHookCalls(const nlohmann::json& j, std::vector<HookCall>& out, ReadContext& ctx);
// obj is untyped, so info must describe exactly the type it points to.
bool ReadRecord(const TypeInfo* info, void* obj, const nlohmann::json& j, ReadContext& ctx);
/// Reads a reference string (or null) into a target; false after an error.
bool ReadRefTarget(const nlohmann::json& j, RefTarget& out, bool& isNull, ReadContext& ctx);
/// -1 with an error when j is not an array.
long long ArraySize(const nlohmann::json& j, ReadContext& ctx);
const nlohmann::json& ArrayAt(const nlohmann::json& j, size_t i);
/// False with an error when j is not an object; otherwise its keys in document order.
bool ObjectKeys(const nlohmann::json& j, std::vector<std::string>& keys, ReadContext& ctx);
const nlohmann::json& ObjectAt(const nlohmann::json& j, const std::string& key);
bool IsNull(const nlohmann::json& j);
std::string TypeNameOf(std::type_index t);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
// Matches maps keyed by std::string, as JSON object keys are strings. A map with another key type
// falls through to the record branch of ReadValue.
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsEventHook : std::false_type {};
template <class... A>
struct IsEventHook<EventHook<A...>> : std::true_type {};

// The lookup runs once per T and its result is kept, a null included, so the first call must come
// after T has been registered.
template <class T>
const TypeInfo* RecordInfo() {
  static const TypeInfo* info = Registry::Find(typeid(T));
  return info;
}

template <class T>
bool ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx);
template <class T>
void CopyValue(const T& src, T& dst, CopyContext& ctx);

// Turns a reference into the type the field holds. Null clears the field, and on failure out keeps
// its old value.
template <class T>
bool ReadRef(const nlohmann::json& j, Ref<T>& out, ReadContext& ctx) {
  RefTarget t;
  bool isNull = false;
  if (!ReadRefTarget(j, t, isNull, ctx)) return false;
  if (isNull) {
    out = nullptr;
    return true;
  }
  if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
    // A Ref<Object> takes either kind of target. A Ref<GameObject> refuses "#id/Type", although
    // the component has an owner, since the text names something other than an object.
    if (t.component && std::is_same_v<T, GameObject>) return ctx.Expected("a reference to an object, not a component");
    if constexpr (std::is_same_v<T, Object>)
      out = t.component ? static_cast<Object*>(t.component) : static_cast<Object*>(t.gameObject);
    else
      out = t.gameObject;
    return true;
  } else {
    static_assert(std::is_base_of_v<Component, T>, "Ref fields hold GameObjects or components");
    // A named component must itself be a T; its siblings are not searched. With a plain "#id" the
    // object is asked for its T, so gameObject must be set whenever component is null.
    T* c = t.component ? dynamic_cast<T*>(t.component) : t.gameObject->template GetComponent<T>();
    if (!c) return ctx.Expected("a reference to an object with a " + TypeNameOf(typeid(T)) + " component");
    out = c;
    return true;
  }
}

// Picks the codec at compile time, and the order of branches matters: bool comes before the
// integers, and float before the other floating types. Containers call back into this function for
// their elements, so nested types such as a vector of maps work.
template <class T>
bool ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx) {
  if constexpr (std::is_same_v<T, bool>) {
    return ReadBool(j, out, ctx);
  } else if constexpr (std::is_enum_v<T>) {
    long long v = 0;
    if (!ReadEnum(j, Registry::FindEnum(typeid(T)), v, ctx)) return false;
    using U = std::underlying_type_t<T>;
    // For an enum stored in a uint8_t, 300 is refused here; the cast alone would turn it into 44.
    if (!std::in_range<U>(v)) return ctx.Expected("a value in the enum's range");
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    long long v = 0;
    if (!ReadInt(j, v, ctx)) return false;
    // For an int8_t, 200 fails with a message giving the range -128 to 127 instead of wrapping to
    // -56.
    if (!std::in_range<T>(v))
      return ctx.Expected("an int from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                          std::to_string(std::numeric_limits<T>::max()));
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_same_v<T, float>) {
    // Kept apart from the branch below so that a value too large for a float is an error.
    return ReadFloat32(j, out, ctx);
  } else if constexpr (std::is_floating_point_v<T>) {
    double v = 0;
    if (!ReadFloat(j, v, ctx)) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ReadString(j, out, ctx);
  } else if constexpr (std::is_same_v<T, LocalizedString>) {
    // The JSON string fills the term and leaves the rest of the LocalizedString as it was.
    return ReadString(j, out.term, ctx);
  } else if constexpr (std::is_same_v<T, Vector2>) {
    return ReadFloats(j, &out.x, 2, ctx, "[x, y]");
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return ReadFloats(j, &out.x, 3, ctx, "[x, y, z]");
  } else if constexpr (std::is_same_v<T, Vector4>) {
    return ReadVector4(j, out, ctx);
  } else if constexpr (std::is_same_v<T, Vector2Int>) {
    return ReadInts(j, &out.x, 2, ctx, "[x, y] of ints");
  } else if constexpr (std::is_same_v<T, Vector3Int>) {
    return ReadInts(j, &out.x, 3, ctx, "[x, y, z] of ints");
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    return ReadQuaternion(j, out, ctx);
  } else if constexpr (std::is_same_v<T, Curve>) {
    return ReadCurve(j, out, ctx);
  } else if constexpr (std::is_same_v<T, LayerMask>) {
    return ReadLayerMask(j, out, ctx);
  } else if constexpr (IsRef<T>::value) {
    return ReadRef(j, out, ctx);
  } else if constexpr (std::is_same_v<T, MeshPtr>) {
    if (IsNull(j)) {
      out = nullptr;
      return true;
    }
    // out is assigned before the check, so a mesh that cannot be resolved leaves the field null.
    out = ctx.ResolveMesh(j);
    return out != nullptr;
  } else if constexpr (IsSharedPtr<T>::value) {
    if (IsNull(j)) {
      out = nullptr;
      return true;
    }
    std::string ref;
    if (!ReadString(j, ref, ctx)) return false;
    // Passing the target type makes ResolveAsset check it, which the unchecked static_pointer_cast
    // below depends on. A null result means the error is already recorded.
    auto asset = ctx.ResolveAsset(ref, typeid(typename IsSharedPtr<T>::Target));
    if (!asset) return false;
    out = std::static_pointer_cast<typename IsSharedPtr<T>::Target>(asset);
    return true;
  } else if constexpr (IsEventHook<T>::value) {
    // An authored list replaces the calls already in the hook; it does not add to them.
    out.calls.clear();
    return ReadHookCalls(j, out.calls, ctx);
  } else if constexpr (IsVector<T>::value) {
    long long n = ArraySize(j, ctx);
    if (n < 0) return false;
    // Elements gather in a local and move to out at the end. With [1, "x", 3] for a vector of
    // ints, the read fails at index 1 and out still holds its former list.
    T v(static_cast<size_t>(n));
    for (size_t i = 0; i < v.size(); ++i) {
      // Adds the index to the path so that an error names the element; the scope's destructor
      // trims it again, on early returns too.
      ReadContext::Scope s(ctx, i);
      typename T::value_type e{};
      if (!ReadValue(ArrayAt(j, i), e, ctx)) return false;
      v[i] = std::move(e);
    }
    out = std::move(v);
    return true;
  } else if constexpr (IsStdArray<T>::value) {
    long long n = ArraySize(j, ctx);
    if (n < 0) return false;
    // The count must match exactly: a std::array of 4 refuses a list of 3 or 5 and is never partly
    // filled.
    if (static_cast<size_t>(n) != out.size())
      return ctx.Expected("a list of " + std::to_string(out.size()) + " values");
    T v{};
    for (size_t i = 0; i < v.size(); ++i) {
      ReadContext::Scope s(ctx, i);
      if (!ReadValue(ArrayAt(j, i), v[i], ctx)) return false;
    }
    out = std::move(v);
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    std::vector<std::string> keys;
    if (!ObjectKeys(j, keys, ctx)) return false;
    // The map is rebuilt from the JSON keys, so entries out had before do not survive a successful
    // read.
    T m;
    for (const std::string& k : keys) {
      ReadContext::Scope s(ctx, k);
      typename T::mapped_type v{};
      if (!ReadValue(ObjectAt(j, k), v, ctx)) return false;
      m[k] = std::move(v);
    }
    out = std::move(m);
    return true;
  } else {
    static_assert(std::is_class_v<T>, "unsupported field type");
    // A non-class type is stopped at compile time, but a class that was never registered shows up
    // here, when a file first uses the field.
    const TypeInfo* info = RecordInfo<T>();
    if (!info) return ctx.Fail("type " + TypeNameOf(typeid(T)) + " is not registered");
    // Reading begins from a default T, not from out's present contents, and out changes only on
    // success. Record types must therefore be default constructible and movable.
    T v{};
    if (!ReadRecord(info, &v, j, ctx)) return false;
    out = std::move(v);
    return true;
  }
}

// Copies one field value while redirecting object references through ctx. Containers recurse so
// that references nested inside them are redirected as well.
template <class T>
void CopyValue(const T& src, T& dst, CopyContext& ctx) {
  if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    // Remap gives the copy for an object inside the copied tree and the object itself for one
    // outside, so external references stay as they were. The downcast is unchecked and relies on a
    // copy having its source's type.
    dst = Ref<Target>(static_cast<Target*>(ctx.Remap(src.get())));
  } else if constexpr (IsEventHook<T>::value) {
    // The plain assignment brings the calls over still pointing at the source tree. Each call can
    // hold an object in two places, its target and its argument, and both are redirected.
    dst.calls = src.calls;
    for (HookCall& c : dst.calls) {
      c.target = Ref<Object>(ctx.Remap(c.target.get()));
      if (auto* r = std::get_if<Ref<Object>>(&c.arg.value)) *r = Ref<Object>(ctx.Remap(r->get()));
    }
  } else if constexpr (IsVector<T>::value) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) CopyValue(src[i], dst[i], ctx);
  } else if constexpr (IsStdArray<T>::value) {
    for (size_t i = 0; i < src.size(); ++i) CopyValue(src[i], dst[i], ctx);
  } else if constexpr (IsStringMap<T>::value) {
    // Clearing first removes keys that exist in dst alone.
    dst.clear();
    for (auto& [k, v] : src) CopyValue(v, dst[k], ctx);
  } else if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string> && !std::is_same_v<T, Curve> &&
                       !std::is_same_v<T, LocalizedString> && !std::is_same_v<T, LayerMask> &&
                       !IsSharedPtr<T>::value && !std::is_same_v<T, Vector2> && !std::is_same_v<T, Vector3> &&
                       !std::is_same_v<T, Vector4> && !std::is_same_v<T, Quaternion> &&
                       !std::is_same_v<T, Vector2Int> && !std::is_same_v<T, Vector3Int>) {
    // A registered record: field by field, so references inside remap too.
    if (const TypeInfo* info = RecordInfo<T>())
      info->CopyFields(&src, &dst, ctx);
    else
      dst = src;
  } else {
    // Scalars and the value classes excluded above hold no references to remap. A shared_ptr lands
    // here as well, so the copy shares its asset with the source.
    dst = src;
  }
}

}  // namespace pel::detail
