// AssetDatabase: the public face of the content loader, scene files, layer names, checks.
#include "platform/content/asset_database.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/content/detail/codecs.h"
#include "platform/content/detail/database.h"
#include "platform/core/engine.h"
#include "platform/core/layer_mask.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"

namespace pel {

using nlohmann::json;

namespace {
std::string DefaultRoot() { return Storage::ContentRoot().string(); }

std::unique_ptr<AssetDatabase>& MainSlot() {
  static std::unique_ptr<AssetDatabase> db;
  return db;
}

std::vector<std::pair<std::string, ContentChecker>>& Checkers() {
  static std::vector<std::pair<std::string, ContentChecker>> c;
  return c;
}

Result<std::string> Normalised(const std::string& path) {
  std::string file;
  if (!detail::Database::NormalisePath(path, file))
    return Error{"[content] " + path + ": not a path inside the content folder"};
  return file;
}

bool IsSceneFile(const std::string& file) {
  return file.rfind("scenes/", 0) == 0 && file != "scenes/scenes.json";
}

// Parses layers.json: {"layers": {"0": "Default", "9": "Building"}}.
Result<std::array<std::string, 32>> ParseLayers(const json& j, const std::string& file) {
  std::array<std::string, 32> names{};
  if (!j.is_object() || !j.contains("layers") || !j["layers"].is_object() || j.size() != 1)
    return Error{"[content] " + file + ": expected {\"layers\": {\"number\": \"name\", ...}}"};
  for (auto it = j["layers"].begin(); it != j["layers"].end(); ++it) {
    const std::string& k = it.key();
    char* end = nullptr;
    long n = std::strtol(k.c_str(), &end, 10);
    if (k.empty() || *end != '\0' || n < 0 || n > 31)
      return Error{"[content] " + file + ": layers." + k + ": expected a layer number 0..31"};
    if (!it.value().is_string() || it.value().get<std::string>().empty())
      return Error{"[content] " + file + ": layers." + k + ": expected a layer name"};
    std::string name = it.value().get<std::string>();
    for (const std::string& other : names)
      if (other == name) return Error{"[content] " + file + ": layers." + k + ": duplicate layer name \"" + name + "\""};
    names[n] = name;
  }
  return names;
}
}  // namespace

void RegisterContentChecker(std::string prefix, ContentChecker check) {
  Checkers().emplace_back(std::move(prefix), std::move(check));
}

AssetDatabase::AssetDatabase(std::string root) : db_(std::make_unique<detail::Database>(std::move(root))) {}
AssetDatabase::~AssetDatabase() = default;

AssetDatabase& AssetDatabase::Main() {
  auto& slot = MainSlot();
  if (!slot) {
    slot = std::make_unique<AssetDatabase>(DefaultRoot());
    if (Status s = LoadLayerNames(slot->root()); !s) Log::Error(s.error());
  }
  return *slot;
}

void AssetDatabase::SetMainRoot(std::string root) {
  MainSlot() = std::make_unique<AssetDatabase>(std::move(root));
  if (Status s = LoadLayerNames(MainSlot()->root()); !s) Log::Error(s.error());
}

const std::string& AssetDatabase::root() const { return db_->root(); }

void AssetDatabase::Clear() { db_->Clear(); }

Result<GameObject*> AssetDatabase::LoadTemplate(const std::string& path) {
  auto file = Normalised(path);
  if (!file) return Error{file.error()};
  std::string err;
  detail::Entry* e = db_->Require(file.value(), err);
  if (!e) return Error{err};
  if (e->kind != detail::FileKind::Tree) return Error{"[content] " + file.value() + ": expected an object tree (a template)"};
  return e->root;
}

Result<std::shared_ptr<void>> AssetDatabase::LoadAsset(const std::string& path, std::type_index type) {
  auto file = Normalised(path);
  if (!file) return Error{file.error()};
  std::string err;
  detail::Entry* e = db_->Require(file.value(), err);
  if (!e) return Error{err};
  const TypeInfo* want = Registry::Find(type);
  if (e->kind != detail::FileKind::Asset || !want || !e->assetInfo->IsA(want))
    return Error{"[content] " + file.value() + ": expected an asset of type " +
                 (want ? want->name : detail::TypeNameOf(type))};
  return e->asset;
}

Result<MeshPtr> AssetDatabase::LoadMesh(const std::string& path) {
  auto file = Normalised(path);
  if (!file) return Error{file.error()};
  std::string err;
  detail::Entry* e = db_->Require(file.value(), err);
  if (!e) return Error{err};
  if (e->kind != detail::FileKind::Mesh) return Error{"[content] " + file.value() + ": expected a mesh {\"kit\": ...}"};
  return e->mesh;
}

namespace {
// Builds a scene file's trees detached; on success the caller attaches or destroys them.
Result<std::vector<GameObject*>> BuildScene(detail::Database& db, const std::string& file) {
  auto parsed = db.ReadJson(file);
  if (!parsed) return Error{parsed.error()};
  const json& j = parsed.value();
  detail::FileLoader loader(db, file, nullptr);
  std::vector<GameObject*> roots;
  db.Begin();
  db.loading.push_back(file);
  bool ok = true;
  if (!j.is_object() || !j.contains("objects")) {
    ok = loader.Expected("a scene {\"objects\": [object trees]}");
  } else {
    for (auto it = j.begin(); ok && it != j.end(); ++it)
      if (it.key() != "objects" && it.key() != "name") {
        ReadContext::Scope s(loader, it.key());
        ok = loader.Fail("unknown key of a scene (objects, name)");
      }
    const json& objs = j["objects"];
    ReadContext::Scope s(loader, "objects");
    if (ok && !objs.is_array()) ok = loader.Expected("a list of object trees");
    for (size_t i = 0; ok && i < objs.size(); ++i) {
      ReadContext::Scope si(loader, i);
      GameObject* root = nullptr;
      ok = loader.Build(objs[i], nullptr, root);
      if (root) roots.push_back(root);
    }
  }
  if (ok) ok = loader.ReadFields();
  db.End(ok);
  if (!ok) {
    for (GameObject* g : roots) DestroyImmediate(g);
    return Error{loader.error()};
  }
  return roots;
}
}  // namespace

Result<std::vector<GameObject*>> AssetDatabase::LoadScene(const std::string& path) {
  auto file = Normalised(path);
  if (!file) return Error{file.error()};
  auto roots = BuildScene(*db_, file.value());
  if (!roots) return roots;
  // Every object of the file exists before the first Awake, so Awake may look anything up.
  for (GameObject* g : roots.value()) g->AttachToScene(nullptr);
  return roots;
}

Status AssetDatabase::CheckFile(const std::string& path) {
  db_->SetChecking(true);
  Status s = CheckFileQuietly(path);
  db_->SetChecking(false);
  return s;
}

Status AssetDatabase::CheckFileQuietly(const std::string& path) {
  auto file = Normalised(path);
  if (!file) return Error{file.error()};
  const std::string& f = file.value();
  for (auto& [prefix, check] : Checkers()) {
    if (f.rfind(prefix, 0) != 0) continue;
    const std::string full = db_->root() + "/" + f;
    auto text = Storage::ReadTextFile(full, 16u << 20);
    if (!text) return Error{"[content] " + f + ": " + text.error()};
    return check(f, full, text.value());
  }
  if (f == "layers.json") {
    auto parsed = db_->ReadJson(f);
    if (!parsed) return Error{parsed.error()};
    auto names = ParseLayers(parsed.value(), f);
    if (!names) return Error{names.error()};
    return Status::Ok();
  }
  if (f == "scenes/scenes.json") {
    auto parsed = db_->ReadJson(f);
    if (!parsed) return Error{parsed.error()};
    const json& j = parsed.value();
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() || j.size() != 1)
      return Error{"[content] " + f + ": expected {\"scenes\": [\"scenes/name\", ...]}"};
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
      const json& s = j["scenes"][i];
      std::string sf;
      if (!s.is_string() || !detail::Database::NormalisePath(s.get<std::string>(), sf) || !IsSceneFile(sf))
        return Error{"[content] " + f + ": scenes[" + std::to_string(i) + "]: expected a path under scenes/"};
      std::error_code ec;
      if (!std::filesystem::is_regular_file(db_->root() + "/" + sf, ec))
        return Error{"[content] " + f + ": scenes[" + std::to_string(i) + "]: missing file " + sf};
    }
    return Status::Ok();
  }
  if (IsSceneFile(f)) {
    auto roots = BuildScene(*db_, f);
    if (!roots) return Error{roots.error()};
    for (GameObject* g : roots.value()) DestroyImmediate(g);
    return Status::Ok();
  }
  std::string err;
  if (!db_->Require(f, err)) return Error{err};
  return Status::Ok();
}

std::vector<std::string> AssetDatabase::CheckAll() {
  namespace fs = std::filesystem;
  std::vector<std::string> files, errors;
  std::error_code ec;
  if (!fs::is_directory(db_->root(), ec)) return {"[content] " + db_->root() + ": not a folder"};
  // Layer names resolve against the folder being checked.
  if (fs::is_regular_file(db_->root() + "/layers.json", ec))
    if (Status s = LoadLayerNames(db_->root()); !s) errors.push_back(s.error());
  for (fs::recursive_directory_iterator it(db_->root(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    files.push_back(fs::relative(it->path(), db_->root()).generic_string());
  }
  std::sort(files.begin(), files.end());
  checked_ = files.size();
  for (const std::string& f : files)
    if (Status s = CheckFile(f); !s) errors.push_back(s.error());
  return errors;
}

Status LoadLayerNames(const std::string& contentRoot) {
  detail::Database db(contentRoot);
  auto parsed = db.ReadJson("layers.json");
  if (!parsed) return Error{parsed.error()};
  auto names = ParseLayers(parsed.value(), "layers.json");
  if (!names) return Error{names.error()};
  LayerMask::SetLayerNames(names.value());
  return Status::Ok();
}

Status RegisterSceneFiles() {
  AssetDatabase& db = AssetDatabase::Main();
  if (Status s = db.CheckFile("scenes/scenes.json"); !s) return s;
  detail::Database reader(db.root());
  auto parsed = reader.ReadJson("scenes/scenes.json");
  if (!parsed) return Error{parsed.error()};
  const json& list = parsed.value()["scenes"];
  for (size_t i = 0; i < list.size(); ++i) {
    std::string path = list[i].get<std::string>();
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
    SceneManager::RegisterScene(static_cast<int>(i), name, [path] {
      auto r = AssetDatabase::Main().LoadScene(path);
      if (!r) Log::Error(r.error());
    });
  }
  return Status::Ok();
}

PEL_RESET_HOOK(content_main_database) {
  if (MainSlot()) MainSlot()->Clear();
}

// At exit the main database goes while the object registry its templates live in is still there.
const bool g_shutdownHook = (Engine::AddShutdownHook([] { MainSlot().reset(); }), true);

}  // namespace pel
