// Runtime descriptions of registered types: fields, invokable methods, enum values.
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/object.h"

namespace pel {

class Component;
class ReadContext;
class CopyContext;
struct HookArg;

enum class TypeKind { Component, Record, Asset };

/// What an authored call's constant argument must convert to.
enum class ArgKind { None, Bool, Int, Float, String, Object };

struct FieldInfo {
  std::string name;
  /// Reads the JSON value into the field of `obj` (an instance of the owning type); on failure
  /// the context holds the error and false comes back.
  bool (*read)(void* obj, const nlohmann::json& j, ReadContext& ctx) = nullptr;
  /// Copies the field from src to dst, remapping references through the context.
  void (*copy)(const void* src, void* dst, CopyContext& ctx) = nullptr;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  /// For ArgKind::Object: accepts the object (GameObject or component) as argument.
  bool (*accepts)(Object* o) = nullptr;
  /// Calls the method on `self`; false when the argument does not convert.
  bool (*invoke)(void* self, const HookArg& arg) = nullptr;
};

struct TypeInfo {
  std::string name;
  TypeKind kind = TypeKind::Record;
  std::type_index type = typeid(void);
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  /// Base type whose fields and methods this type inherits (registered with PEL_BASE).
  const TypeInfo* base = nullptr;
  std::type_index baseType = typeid(void);
  void* (*toBase)(void*) = nullptr;
  bool isTransform = false;
  // Components: a new instance, and the cast that tells whether a component is of this type.
  Component* (*createComponent)() = nullptr;
  Component* (*castComponent)(Component*) = nullptr;
  void* (*componentToSelf)(Component*) = nullptr;
  // Records: reads a value that is not a JSON object (registered with PEL_SHORTHAND), else null.
  bool (*readShorthand)(void* obj, const nlohmann::json& j, ReadContext& ctx) = nullptr;
  // Assets: a new instance, held by the asset database.
  std::shared_ptr<void> (*createAsset)() = nullptr;
  /// Assets and records with `std::string OnLoaded()` (or `OnLoaded(const std::string&
  /// contentRoot)`, for those that read files of their own): called once the fields are read;
  /// a non-empty answer (what is wrong, with its JSON path) fails the load.
  std::string (*loadedAsset)(void*, const std::string& contentRoot) = nullptr;
  /// Assets with `void OnEnable()` / `void OnDisable()`: called when a load of the game's
  /// database succeeds, and when that database forgets the asset.
  void (*enableAsset)(void*) = nullptr;
  void (*disableAsset)(void*) = nullptr;

  /// The field by JSON name, searching base types; `obj` is adjusted to the owning type.
  const FieldInfo* FindField(const std::string& n, void*& obj) const;
  const MethodInfo* FindMethod(const std::string& n, void*& obj) const;
  const FieldInfo* FindField(const std::string& n) const {
    void* o = nullptr;
    return FindField(n, o);
  }
  const MethodInfo* FindMethod(const std::string& n) const {
    void* o = nullptr;
    return FindMethod(n, o);
  }
  /// Calls fn(field, adjustedObject) for every field, base fields first.
  template <class Fn>
  void ForEachField(void* obj, Fn&& fn) const {
    if (base) base->ForEachField(toBase(obj), fn);
    for (const FieldInfo& f : fields) fn(f, obj);
  }
  /// Copies every field (base first) from src to dst.
  void CopyFields(const void* src, void* dst, CopyContext& ctx) const;
  /// True when this type is `other` or derives from it through registered bases.
  bool IsA(const TypeInfo* other) const;
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, long long>> values;
};

class Registry {
 public:
  static const TypeInfo* Find(std::type_index t);
  static const TypeInfo* FindByName(const std::string& name);
  /// The most derived registered type of a live component (null when unregistered).
  static const TypeInfo* FindFor(const Component& c);
  static const EnumInfo* FindEnum(std::type_index t);
  /// Every registered type, in name order.
  static std::vector<const TypeInfo*> All();

  // Used by the registration macros.
  static void Add(std::unique_ptr<TypeInfo> info, void (*body)(TypeInfo&));
  static void AddEnum(std::type_index type, std::unique_ptr<EnumInfo> info, void (*body)(EnumInfo&));
};

}  // namespace pel
