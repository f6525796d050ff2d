// Test helper: a content read context for fields that need no files (references, assets and meshes fail).
#pragma once
#include <string>

#include "platform/content/registry.h"

namespace pel::test {

class PlainReadContext : public ReadContext {
 public:
  explicit PlainReadContext(std::string file = "test.json") { file_ = std::move(file); }
  bool ResolveRef(const std::string&, RefTarget&) override { return Fail("no references here"); }
  std::shared_ptr<void> ResolveAsset(const std::string&, std::type_index) override {
    Fail("no assets here");
    return nullptr;
  }
  MeshPtr ResolveMesh(const nlohmann::json&) override {
    Fail("no meshes here");
    return nullptr;
  }
};

}  // namespace pel::test
