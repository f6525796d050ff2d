// Deep copy of an object tree through the registry, shared by Instantiate and template includes.
#pragma once
#include "platform/content/detail/contexts.h"
#include "platform/core/game_object.h"
#include "platform/core/result.h"

namespace pel::detail {

/// A detached copy of `original`; `ctx` ends up mapping every copied object and component.
/// Fails before creating anything when a component type is not registered.
Result<GameObject*> CopyTree(const GameObject* original, CopyContext& ctx);
/// Brings activeInHierarchy of a detached tree up to date (templates answer queries with it).
void RefreshDetachedActive(GameObject* root);
/// A readable C++ type name for messages.
std::string Demangle(const char* mangled);

}  // namespace pel::detail
