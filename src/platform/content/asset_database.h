// AssetDatabase: loads content files by path on first use, caches them and holds templates.
//
// Paths are relative to the content folder, with or without ".json": "prefabs/house".
// A file is one of:
//   an object tree (a template):  { "name": ..., "layer": ..., "active": ..., "tag": ...,
//       "transform": { "type": "RectTransform", "position": [..], "rotation": [..], "scale": [..] },
//       "components": [ { "type": "Building", "enabled": true, "iBaseScore": 1 } ],
//       "children": [ { "id": "v0", ... }, { "template": "@prefabs/tree", "id": "t", "name": ... } ] }
//     ("template" in a child places a copy of that template there; name, transform, layer, active
//     and tag may override the copy's own)
//   an asset (plain data):        { "type": "RegisteredAssetType", fields... }
//   a mesh:                       { "kit": "box", parameters... } (see mesh_factory.h)
//   a scene (content/scenes/):    { "objects": [ object trees ] }, ids shared by the whole file
// Templates live outside every scene (no lifecycle calls) until Instantiate copies them. Assets
// get OnEnable once a load that brought them in has succeeded, and OnDisable when the database
// forgets them (Clear, Engine::Reset), for types that declare those methods.
// Every load is all or nothing: on any error nothing of that load (nor of files it pulled in)
// stays cached, and the error names the file, the JSON path and what was expected.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/result.h"
#include "platform/render/mesh.h"

namespace pel {

namespace detail {
class Database;
}

class AssetDatabase {
 public:
  /// A database over the content folder `root` (check-content makes its own).
  explicit AssetDatabase(std::string root);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  /// The game's database, over content/ (or PELVORIN_CONTENT); emptied by Engine::Reset.
  static AssetDatabase& Main();
  /// Roots the main database elsewhere (tests); drops what it had cached.
  static void SetMainRoot(std::string root);
  const std::string& root() const;

  /// The template's root object (detached, owned by the database).
  Result<GameObject*> LoadTemplate(const std::string& path);
  /// A plain-data asset of a registered type (or one derived from it).
  template <class T>
  Result<std::shared_ptr<T>> Load(const std::string& path) {
    auto r = LoadAsset(path, typeid(T));
    if (!r) return Error{r.error()};
    return std::static_pointer_cast<T>(r.value());
  }
  Result<std::shared_ptr<void>> LoadAsset(const std::string& path, std::type_index type);
  Result<MeshPtr> LoadMesh(const std::string& path);
  /// Builds a scene file's objects and attaches them to the active scene (Awake, then OnEnable,
  /// in hierarchy order); returns the roots.
  Result<std::vector<GameObject*>> LoadScene(const std::string& path);

  /// Validates one file (a template, asset, mesh, scene, layer table or term table) without
  /// touching the running scene (assets it loads are not enabled until a real load uses them).
  Status CheckFile(const std::string& path);
  /// Validates every .json file under the root, each read once; returns one message per error,
  /// at its source, saying how many files depend on it. Entries that cannot be content files
  /// (FIFOs, dangling links, link loops, folders named x.json, unreadable folders) are errors too.
  /// The root's layers.json becomes the layer names in use.
  std::vector<std::string> CheckAll();
  /// Files the last CheckAll looked at.
  size_t CheckedFileCount() const { return checked_; }

  /// Forgets everything cached and destroys the templates.
  void Clear();

 private:
  Status CheckOne(const std::string& path, std::string& source);

  std::unique_ptr<detail::Database> db_;
  size_t checked_ = 0;
};

/// Validates a kind of file other modules own (key bindings, term tables): files whose path
/// starts with `prefix` go to `check` (relative name, full path, text) instead of the object loader.
using ContentChecker =
    std::function<Status(const std::string& file, const std::string& fullPath, const std::string& text)>;
void RegisterContentChecker(std::string prefix, ContentChecker check);

/// Validates a loaded asset of `type` (or one derived from it) beyond its fields, for
/// check-content; the message is "FIELD: what was expected" (the file is added).
using AssetChecker = std::function<Status(const void* asset)>;
void RegisterAssetChecker(std::type_index type, AssetChecker check);

/// Reads layers.json of the main content folder into the layer names (done by Main()).
Status LoadLayerNames(const std::string& contentRoot);

/// Registers the scenes listed in scenes/scenes.json ({"scenes": ["scenes/main", ...]}, build
/// index = position) with SceneManager, so LoadScene(index) loads the file.
Status RegisterSceneFiles();

}  // namespace pel
