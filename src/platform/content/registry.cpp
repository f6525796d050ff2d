// The type registry: registration at start-up, lookups by type and by name.
#include "platform/content/registry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/core/assert.h"
#include "platform/core/component.h"
#include "platform/core/log.h"

namespace pel {
namespace {
// A registration waits here until the first lookup: Add and AddEnum only queue the info with its
// body, and Freeze later runs the body to fill the info in.
struct Pending {
  std::unique_ptr<TypeInfo> info;
  void (*body)(TypeInfo&);
};
struct PendingEnum {
  std::unique_ptr<EnumInfo> info;
  void (*body)(EnumInfo&);
  std::type_index type;
};
// The vectors own the infos through unique_ptr, so the raw pointers in the maps stay valid when a
// vector grows.
struct Store {
  std::vector<Pending> pending;
  std::vector<PendingEnum> pendingEnums;
  std::vector<std::unique_ptr<TypeInfo>> types;
  std::vector<std::unique_ptr<EnumInfo>> enums;
  std::unordered_map<std::type_index, const TypeInfo*> byType;
  std::map<std::string, const TypeInfo*> byName;
  std::unordered_map<std::type_index, const EnumInfo*> enumByType;
};
// The function-local static is built on first call, so registrations made during static
// initialisation work whatever order the source files are initialised in.
Store& S() {
  static Store s;
  return s;
}
// Bodies run on first use, when every registration (including bases in other files) is known.
void Freeze() {
  Store& s = S();
  // Every lookup calls Freeze, so this early return is the usual path; types queued after an
  // earlier lookup are still picked up by the next one.
  if (s.pending.empty() && s.pendingEnums.empty()) return;
  std::vector<TypeInfo*> added;
  for (Pending& p : s.pending) {
    p.body(*p.info);
    TypeInfo* t = p.info.get();
    if (s.byName.count(t->name))
      Log::Error("[content] type " + t->name + " is registered twice");
    // On a duplicate name the later registration takes over the name entry, while the earlier info
    // stays owned in types.
    s.byName[t->name] = t;
    s.byType[t->type] = t;
    added.push_back(t);
    s.types.push_back(std::move(p.info));
  }
  s.pending.clear();
  // Bases are linked in a second pass, once byType holds the whole batch, so a derived type may be
  // registered before its base.
  for (TypeInfo* t : added) {
    if (t->baseType == typeid(void)) continue;
    auto it = s.byType.find(t->baseType);
    if (it == s.byType.end())
      Log::Error("[content] base of " + t->name + " is not registered");
    else
      t->base = it->second;
  }
  for (PendingEnum& p : s.pendingEnums) {
    p.body(*p.info);
    s.enumByType[p.type] = p.info.get();
    s.enums.push_back(std::move(p.info));
  }
  s.pendingEnums.clear();
}
}  // namespace

namespace detail {
// Keeps what follows the last "::": "LocalGameManager::EGameState" has it at index 16, so the
// result starts at 18 and is "EGameState". A name without "::" is returned whole.
std::string ShortTypeName(const char* written) {
  std::string s(written);
  size_t at = s.rfind("::");
  return at == std::string::npos ? s : s.substr(at + 2);
}
}  // namespace detail

// The type's own fields are searched before its base's, so a derived field hides a base field of
// the same name. On a hit in a base, obj is moved to that base subobject, which is the address the
// returned field expects; on a miss it is left alone. A null obj is allowed and stays null, for
// lookups that need no instance.
const FieldInfo* TypeInfo::FindField(const std::string& n, void*& obj) const {
  for (const FieldInfo& f : fields)
    if (f.name == n) return &f;
  if (!base) return nullptr;
  void* b = obj ? toBase(obj) : nullptr;
  const FieldInfo* f = base->FindField(n, b);
  if (f) obj = b;
  return f;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n, void*& obj) const {
  for (const MethodInfo& m : methods)
    if (m.name == n) return &m;
  if (!base) return nullptr;
  void* b = obj ? toBase(obj) : nullptr;
  const MethodInfo* m = base->FindMethod(n, b);
  if (m) obj = b;
  return m;
}

void TypeInfo::CopyFields(const void* src, void* dst, CopyContext& ctx) const {
  // Base fields are copied first, each side converted to its base subobject. The const_cast is
  // there because toBase takes a mutable pointer.
  if (base) base->CopyFields(toBase(const_cast<void*>(src)), toBase(dst), ctx);
  for (const FieldInfo& f : fields) f.copy(src, dst, ctx);
}

// A type counts as its own kind, and infos are compared by address. A null argument gives false.
bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

const TypeInfo* Registry::Find(std::type_index t) {
  Freeze();
  auto it = S().byType.find(t);
  return it == S().byType.end() ? nullptr : it->second;
}

const TypeInfo* Registry::FindByName(const std::string& name) {
  Freeze();
  auto it = S().byName.find(name);
  return it == S().byName.end() ? nullptr : it->second;
}

// Component is polymorphic, so typeid yields the object's dynamic type, not Component itself.
const TypeInfo* Registry::FindFor(const Component& c) { return Find(typeid(c)); }

const EnumInfo* Registry::FindEnum(std::type_index t) {
  Freeze();
  auto it = S().enumByType.find(t);
  return it == S().enumByType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
  Freeze();
  std::vector<const TypeInfo*> out;
  // Walking the map gives the types in name order, one per name.
  for (auto& [n, t] : S().byName) out.push_back(t);
  return out;
}

void Registry::Add(std::unique_ptr<TypeInfo> info, void (*body)(TypeInfo&)) {
  S().pending.push_back({std::move(info), body});
}

void Registry::AddEnum(std::type_index type, std::unique_ptr<EnumInfo> info, void (*body)(EnumInfo&)) {
  S().pendingEnums.push_back({std::move(info), body, type});
}

}  // namespace pel
