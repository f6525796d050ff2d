// Contexts the field codecs work in: reading JSON (errors, paths, references) and copying (remapping).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/object.h"
#include "platform/render/mesh.h"

namespace pel {

class GameObject;
class Component;

/// What a reference string names: an object, and the component when "#id/Type" names one.
struct RefTarget {
  GameObject* gameObject = nullptr;
  Component* component = nullptr;
};

class ReadContext {
 public:
  virtual ~ReadContext() = default;

  /// Records "[content] FILE: PATH: expected WHAT" (the first error wins); returns false.
  bool Expected(std::string_view what);
  /// Records "[content] FILE: PATH: TEXT"; returns false.
  bool Fail(std::string_view text);
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }

  /// Extends the JSON path for the lifetime of the scope.
  class Scope {
   public:
    Scope(ReadContext& c, std::string_view key);
    Scope(ReadContext& c, size_t index);
    ~Scope() { c_.path_.resize(len_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext& c_;
    size_t len_;
  };

  /// Resolves "#id", "#id/Type", "@path", "@path#id" or "@path#id/Type"; false after an error.
  virtual bool ResolveRef(const std::string& ref, RefTarget& out) = 0;
  /// Loads the asset named by "@path" and checks its type; null after an error.
  virtual std::shared_ptr<void> ResolveAsset(const std::string& ref, std::type_index type) = 0;
  /// A mesh from "@meshes/file.json" or an inline kit object; null after an error.
  virtual MeshPtr ResolveMesh(const nlohmann::json& j) = 0;
  /// The content folder files are read from (empty when there is none).
  virtual std::string ContentRoot() const { return {}; }

 protected:
  std::string file_;
  std::string path_;
  std::string error_;
};

/// Maps objects of a source tree to their copies; anything else maps to itself.
class CopyContext {
 public:
  void Add(const Object* from, Object* to) { pairs_.emplace_back(from, to); }
  /// Call once every pair is added, before the first Remap.
  void Seal() { std::sort(pairs_.begin(), pairs_.end()); }
  Object* Remap(Object* o) const {
    if (!o) return nullptr;
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<const Object*, Object*>(o, nullptr));
    return it != pairs_.end() && it->first == o ? it->second : o;
  }
  size_t size() const { return pairs_.size(); }

 private:
  std::vector<std::pair<const Object*, Object*>> pairs_;  // sorted by source once sealed
};

}  // namespace pel
