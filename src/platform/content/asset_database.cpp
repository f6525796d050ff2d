// AssetDatabase: the public face of the content loader, scene files, layer names, checks.
#include "platform/content/asset_database.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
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

// The slot starts empty and is filled by the first Main() or by SetMainRoot. The reset hook below
// only clears the database in it, while the shutdown hook empties the slot itself.
std::unique_ptr<AssetDatabase>& MainSlot() {
  static std::unique_ptr<AssetDatabase> db;
  return db;
}

// A function-local static exists as soon as the first registration needs it, even one made while
// another source file's globals are being initialised. Order matters: CheckOne hands a file to the
// first entry whose prefix matches and asks no other.
std::vector<std::pair<std::string, ContentChecker>>& Checkers() {
  static std::vector<std::pair<std::string, ContentChecker>> c;
  return c;
}

// Unlike the prefix list, all entries that match an asset's type are run, until one of them fails.
std::vector<std::pair<std::type_index, AssetChecker>>& AssetCheckers() {
  static std::vector<std::pair<std::type_index, AssetChecker>> c;
  return c;
}

Result<std::string> Normalised(const std::string& path) {
  std::string file;
  if (!detail::Database::NormalisePath(path, file))
    return Error{"[content] " + path + ": not a path inside the content folder"};
  return file;
}

// rfind with position 0 tests only the start of the path. "scenes/main.json" passes;
// "scenes/scenes.json" does not, because it is the list of scenes and has its own check.
bool IsSceneFile(const std::string& file) {
  return file.rfind("scenes/", 0) == 0 && file != "scenes/scenes.json";
}

// Parses layers.json: {"layers": {"0": "Default", "9": "Building"}}.
Result<std::array<std::string, 32>> ParseLayers(const json& j, const std::string& file) {
  std::array<std::string, 32> names{};
  // The order of the tests matters: j is const, and operator[] on a const json must not be given a
  // key that is absent. The size test refuses any second top-level key.
  if (!j.is_object() || !j.contains("layers") || !j["layers"].is_object() || j.size() != 1)
    return Error{"[content] " + file + ": expected {\"layers\": {\"number\": \"name\", ...}}"};
  for (auto it = j["layers"].begin(); it != j["layers"].end(); ++it) {
    const std::string& k = it.key();
    char* end = nullptr;
    long n = std::strtol(k.c_str(), &end, 10);
    // The whole key must be a number: "9a" stops strtol at the 'a' and fails. An empty key needs
    // its own test, since strtol then leaves end at the terminator, as it does after a full
    // number. A value too large for long comes back as the largest long, which the upper limit
    // refuses.
    if (k.empty() || *end != '\0' || n < 0 || n > 31)
      return Error{"[content] " + file + ": layers." + k + ": expected a layer number 0..31"};
    if (!it.value().is_string() || it.value().get<std::string>().empty())
      return Error{"[content] " + file + ": layers." + k + ": expected a layer name"};
    std::string name = it.value().get<std::string>();
    // Unused slots are empty strings, and the name was just checked not to be empty, so a match
    // here means that two numbers share a name.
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

// The type need not be in the Registry yet: it is looked up when an asset is checked, and a type
// still unknown then is passed over.
void RegisterAssetChecker(std::type_index type, AssetChecker check) {
  AssetCheckers().emplace_back(type, std::move(check));
}

AssetDatabase::AssetDatabase(std::string root) : db_(std::make_unique<detail::Database>(std::move(root))) {}
// Defined here because the header only forward-declares detail::Database, and unique_ptr needs the
// complete type to delete it.
AssetDatabase::~AssetDatabase() = default;

AssetDatabase& AssetDatabase::Main() {
  auto& slot = MainSlot();
  if (!slot) {
    slot = std::make_unique<AssetDatabase>(DefaultRoot());
    // Layer names are set up before the caller can load anything, because content may refer to
    // layers by name. A failure is logged and the database is still returned.
    if (Status s = LoadLayerNames(slot->root()); !s) Log::Error(s.error());
  }
  return *slot;
}

// Replaces the database object itself, so a reference obtained earlier from Main() must not be
// used afterwards. If the new root's layers.json cannot be read, the layer names already in use
// stay.
void AssetDatabase::SetMainRoot(std::string root) {
  MainSlot() = std::make_unique<AssetDatabase>(std::move(root));
  if (Status s = LoadLayerNames(MainSlot()->root()); !s) Log::Error(s.error());
}

const std::string& AssetDatabase::root() const { return db_->root(); }

void AssetDatabase::Clear() { db_->Clear(); }

// The loaders by path share this shape: normalise the path, let Require find or load the entry,
// then compare its kind. A file that loads well but is of another kind is still an error for this
// caller. The returned pointer belongs to the database, so instantiate it and do not destroy it.
Result<GameObject*> AssetDatabase::LoadTemplate(const std::string& path) {
  auto file = Normalised(path);
  if (!file) return Error{file.error()};
  std::string err;
  detail::Entry* e = db_->Require(file.value(), err);
  if (!e) return Error{err};
  if (e->kind != detail::FileKind::Tree) return Error{"[content] " + file.value() + ": expected an object tree (a template)"};
  return e->root;
}

// Load<T> casts the result to T without looking again, so the IsA test here is the only type check
// on that way.
Result<std::shared_ptr<void>> AssetDatabase::LoadAsset(const std::string& path, std::type_index type) {
  auto file = Normalised(path);
  if (!file) return Error{file.error()};
  std::string err;
  detail::Entry* e = db_->Require(file.value(), err);
  if (!e) return Error{err};
  const TypeInfo* want = Registry::Find(type);
  // The kind is tested first, so assetInfo is used only for an entry that is an asset. An
  // unregistered type leaves want null and always ends in the error, named by TypeNameOf.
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
Result<std::vector<GameObject*>> BuildScene(detail::Database& db, const std::string& file, std::string* source = nullptr) {
  auto parsed = db.ReadJson(file);
  if (!parsed) return Error{parsed.error()};
  const json& j = parsed.value();
  detail::FileLoader loader(db, file, nullptr);
  std::vector<GameObject*> roots;
  db.Begin();
  db.loading.push_back(file);
  // From here on failures go into ok instead of returning, so that each path reaches the one
  // End(ok) that closes Begin().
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
      // Build can hand back a root even when it fails. Keeping it in the list lets the cleanup
      // below destroy the partly built tree.
      if (root) roots.push_back(root);
    }
  }
  // Fields are read only after the trees of all roots exist, so a reference in the first tree can
  // name an object in the last.
  if (ok) ok = loader.ReadFields();
  db.End(ok);
  if (!ok) {
    for (GameObject* g : roots) DestroyImmediate(g);
    if (source) *source = loader.failedSource();
    return Error{loader.error()};
  }
  return roots;
}
}  // namespace

// Each call builds a new set of objects, which then belong to the active scene. On an error
// nothing has been attached.
Result<std::vector<GameObject*>> AssetDatabase::LoadScene(const std::string& path) {
  auto file = Normalised(path);
  if (!file) return Error{file.error()};
  auto roots = BuildScene(*db_, file.value());
  if (!roots) return roots;
  // Every object of the file exists before the first Awake, so Awake may look anything up.
  for (GameObject* g : roots.value()) g->AttachToScene(nullptr);
  return roots;
}

// Checking mode surrounds just this one file. CheckAll calls CheckOne directly, because going
// through here would switch the mode off after its first file.
Status AssetDatabase::CheckFile(const std::string& path) {
  std::string source;
  db_->SetChecking(true);
  Status s = CheckOne(path, source);
  db_->SetChecking(false);
  return s;
}

// Picks the check by path, in this order: a registered prefix, layers.json, the scene list, a
// scene, and the object loader for the rest. source receives the file at fault when a scene or
// loaded file fails; after other errors it stays empty, which CheckAll takes to mean the file
// itself.
Status AssetDatabase::CheckOne(const std::string& path, std::string& source) {
  source.clear();
  auto file = Normalised(path);
  if (!file) return Error{file.error()};
  const std::string& f = file.value();
  for (auto& [prefix, check] : Checkers()) {
    if (f.rfind(prefix, 0) != 0) continue;
    const std::string full = db_->root() + "/" + f;
    std::error_code ec;
    // The file type is tested before the file is opened, since opening a FIFO for reading can wait
    // forever for a writer.
    if (const auto st = std::filesystem::status(full, ec); !std::filesystem::is_regular_file(st))
      return Error{"[content] " + f + ": " +
                   (std::filesystem::exists(st) ? "not a regular file (" + detail::FileTypeName(st.type()) + ")"
                                                : std::string("missing file"))};
    auto text = Storage::ReadTextFile(full, 16u << 20);
    if (!text) return Error{"[content] " + f + ": " + text.error()};
    return check(f, full, text.value());
  }
  if (f == "layers.json") {
    auto parsed = db_->ReadJson(f);
    if (!parsed) return Error{parsed.error()};
    // The parsed names are dropped, so checking this one file leaves the layer names in use alone.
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
      // is_string comes first because get<std::string> throws on other values. IsSceneFile also
      // refuses an entry that names the list itself.
      if (!s.is_string() || !detail::Database::NormalisePath(s.get<std::string>(), sf) || !IsSceneFile(sf))
        return Error{"[content] " + f + ": scenes[" + std::to_string(i) + "]: expected a path under scenes/"};
      std::error_code ec;
      if (!std::filesystem::is_regular_file(db_->root() + "/" + sf, ec))
        return Error{"[content] " + f + ": scenes[" + std::to_string(i) + "]: missing file " + sf};
    }
    return Status::Ok();
  }
  if (IsSceneFile(f)) {
    auto roots = BuildScene(*db_, f, &source);
    if (!roots) return Error{roots.error()};
    // The trees were never attached to a scene, so they are simply destroyed again without having
    // taken part in it.
    for (GameObject* g : roots.value()) DestroyImmediate(g);
    return Status::Ok();
  }
  std::string err;
  detail::Entry* e = db_->Require(f, err);
  if (!e) {
    source = db_->lastFailureSource();
    return Error{err};
  }
  // These checks see only assets whose fields have already been read without error. The first one
  // that fails ends the check of this file.
  if (e->kind == detail::FileKind::Asset && e->asset)
    for (auto& [type, check] : AssetCheckers())
      if (const TypeInfo* want = Registry::Find(type); want && e->assetInfo->IsA(want))
        if (Status s = check(e->asset.get()); !s) return Error{"[content] " + f + ": " + s.error()};
  return Status::Ok();
}

namespace {
namespace fs = std::filesystem;

// Lists the .json files under a content folder, reporting what cannot be a content file
// (FIFOs, devices, dangling links, link loops, folders named like files) and going on past
// what cannot be read.
class ContentWalk {
 public:
  ContentWalk(const fs::path& root, std::vector<std::string>& files, std::vector<std::string>& errors)
      : root_(root), files_(files), errors_(errors) {}

  // ancestors_ is the stack of folders from the root down to this one, so each way out must pop
  // what was pushed. Entries are collected and sorted before any is visited, because a directory
  // iterator gives them in no fixed order.
  void Folder(const fs::path& dir, int depth) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(dir, ec);
    ancestors_.push_back(ec ? dir : canonical);
    fs::directory_iterator it(dir, ec);
    if (ec) {
      Report(dir, "unreadable folder (" + ec.message() + "); its files were not checked");
      ancestors_.pop_back();
      return;
    }
    std::vector<fs::path> entries;
    for (const fs::directory_iterator end; it != end;) {
      entries.push_back(it->path());
      // increment(ec) reports a failure where ++ would throw. The entries read up to that point
      // are still visited.
      it.increment(ec);
      if (ec) {
        Report(dir, "stopped reading the folder (" + ec.message() + "); some of its files were not checked");
        break;
      }
    }
    std::sort(entries.begin(), entries.end());
    for (const fs::path& p : entries) Entry(p, depth);
    ancestors_.pop_back();
  }

 private:
  void Entry(const fs::path& p, int depth) {
    std::error_code ec;
    // symlink_status describes the link itself and status, below, what it points to; both are
    // needed to tell a broken link from a missing target.
    const fs::file_status link = fs::symlink_status(p, ec);
    if (ec) return Report(p, "unreadable (" + ec.message() + ")");
    fs::file_status st = link;
    if (fs::is_symlink(link)) {
      st = fs::status(p, ec);
      // A link loop also sets ec, so it has to be recognised before the dangling test, which would
      // otherwise claim it.
      if (ec && ec.value() == ELOOP) return Report(p, "a symbolic link loop");
      if (ec || !fs::exists(st)) {
        std::error_code ec2;
        return Report(p, "a dangling symbolic link (to " + fs::read_symlink(p, ec2).string() + ")");
      }
    }
    const bool json = p.extension() == ".json";
    if (fs::is_directory(st)) {
      // There is no return here: the folder is reported for its name, and the files in it are
      // still checked.
      if (json) Report(p, "a folder, not a content file");
      // Only a link can lead back up. With a link in "prefabs" to the content root, target equals
      // the first ancestor and the walk stops there. A link to a sibling folder is followed, and
      // its files are listed under the link's path too.
      if (fs::is_symlink(link)) {
        const fs::path target = fs::weakly_canonical(p, ec);
        for (const fs::path& a : ancestors_)
          if (!ec && target == a) return Report(p, "a symbolic link loop (back to a folder that contains it)");
      }
      if (depth >= 32) return Report(p, "folders nested deeper than 32 levels");
      return Folder(p, depth + 1);
    }
    if (!fs::is_regular_file(st)) return Report(p, "not a regular file (" + detail::FileTypeName(st.type()) + ")");
    // Regular files with another extension are passed over without a message.
    if (json) files_.push_back(Relative(p));
  }

  // Works on the spelling of the path, not on the disk, so files behind a link keep the link's
  // name. generic_string gives '/' on all platforms, which the comparisons with "layers.json" and
  // "scenes/" rely on.
  std::string Relative(const fs::path& p) const { return p.lexically_relative(root_).generic_string(); }
  void Report(const fs::path& p, const std::string& what) {
    std::string rel = Relative(p);
    errors_.push_back("[content] " + (rel.empty() || rel == "." ? root_.string() : rel) + ": " + what);
  }

  fs::path root_;
  std::vector<std::string>& files_;
  std::vector<std::string>& errors_;
  std::vector<fs::path> ancestors_;
};
}  // namespace

std::vector<std::string> AssetDatabase::CheckAll() {
  std::vector<std::string> files, errors;
  std::error_code ec;
  if (!fs::is_directory(db_->root(), ec)) return {"[content] " + db_->root() + ": not a folder"};
  ContentWalk(db_->root(), files, errors).Folder(db_->root(), 0);
  // binary_search below needs sorted names, and the order of the messages follows from it too.
  std::sort(files.begin(), files.end());
  checked_ = files.size();
  // Layer names resolve against the folder being checked; this read is layers.json's check.
  const bool hasLayers = std::binary_search(files.begin(), files.end(), std::string("layers.json"));
  // A folder without layers.json is not an error; the names already in use then stay.
  const Status layers = hasLayers ? LoadLayerNames(db_->root()) : Status::Ok();
  // A broken file is read once and reported once, at its source, with how many files need it.
  db_->RememberFailures(true);
  db_->SetChecking(true);
  struct Source {
    std::string error;
    std::vector<std::string> dependents;
  };
  std::map<std::string, Source> sources;
  std::vector<std::string> order;
  // The one place that adds a source, so order lists each source once, in the order found, while
  // the map alone would sort them by name.
  auto note = [&](const std::string& src) -> Source& {
    if (!sources.count(src)) order.push_back(src);
    return sources[src];
  };
  for (const std::string& f : files) {
    std::string source;
    Status s = Status::Ok();
    if (f == "layers.json") {
      s = layers;
    } else {
      s = CheckOne(f, source);
    }
    if (s) continue;
    // If prefabs/a and prefabs/b both fail because of prefabs/tree, both become dependents of the
    // tree, and the tree's own check supplies the error. The result is one message ending in "2
    // files depend on it".
    if (source.empty() || source == f)
      note(f).error = s.error();
    else
      note(source).dependents.push_back(f);
  }
  for (const std::string& src : order) {
    const Source& x = sources[src];
    const detail::Database::Failure* failure = db_->FindFailure(src);
    // A source that is not among the listed files, such as a missing one, has no error of its own
    // here, so its text comes from the remembered failure.
    std::string message = !x.error.empty() ? x.error : failure ? failure->error : "[content] " + src + ": broken";
    if (!x.dependents.empty()) {
      const std::string first = failure && !failure->neededAt.empty() ? failure->neededAt.front() : x.dependents.front();
      const size_t n = x.dependents.size();
      message += n == 1 ? " (needed by " + first + ")"
                        : " (" + std::to_string(n) + " files depend on it; first needed by " + first + ")";
    }
    errors.push_back(std::move(message));
  }
  db_->SetChecking(false);
  db_->RememberFailures(false);
  return errors;
}

Status LoadLayerNames(const std::string& contentRoot) {
  // Uses a reader of its own instead of Main(), which calls this function while setting itself up.
  // The names are replaced only after the whole file has parsed.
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
  // The check comes first because the code below takes "scenes" and its strings without testing
  // them again.
  if (Status s = db.CheckFile("scenes/scenes.json"); !s) return s;
  detail::Database reader(db.root());
  auto parsed = reader.ReadJson("scenes/scenes.json");
  if (!parsed) return Error{parsed.error()};
  const json& list = parsed.value()["scenes"];
  for (size_t i = 0; i < list.size(); ++i) {
    std::string path = list[i].get<std::string>();
    std::string name = path.substr(path.find_last_of('/') + 1);
    // "scenes/main.json" and "scenes/main" both register as "main". The size test keeps a name
    // that is only ".json" from becoming empty.
    if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
    // path is captured by value because the callback outlives this loop. It asks for Main() when
    // it runs, so a root set in the meantime applies.
    SceneManager::RegisterScene(static_cast<int>(i), name, [path] {
      auto r = AssetDatabase::Main().LoadScene(path);
      if (!r) Log::Error(r.error());
    });
  }
  return Status::Ok();
}

PEL_RESET_HOOK(content_main_database) {
  // Tests the slot instead of calling Main(), which would create a database just to clear it.
  if (MainSlot()) MainSlot()->Clear();
}

// At exit the main database goes while the object registry its templates live in is still there.
const bool g_shutdownHook = (Engine::AddShutdownHook([] { MainSlot().reset(); }), true);

}  // namespace pel
