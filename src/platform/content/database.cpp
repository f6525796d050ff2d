// Loading content files: path rules, bounded parsing, two-pass object trees, transactions.
#include "platform/content/detail/database.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content/detail/codecs.h"
#include "platform/content/detail/copy_tree.h"
#include "platform/content/json_text.h"
#include "platform/content/mesh_factory.h"
#include "platform/content/mesh_kit.h"
#include "platform/content/registry.h"

namespace pel::detail {

using nlohmann::json;

// Loads content files on demand into a table of entries holding an object tree, an asset or a
// mesh. Require is the way in: it returns an entry already in the table, or opens a transaction,
// has LoadInto parse the file and run a FileLoader over it, then closes with End. A FileLoader
// that meets a reference goes back through Require, so loads nest and share one transaction, which
// is kept or rolled back when the outermost closes. Trees are read in two passes, objects and ids
// first and field values second, so a field can refer to an object further down. Assets are
// enabled after the outermost transaction succeeds.
std::string FileTypeName(std::filesystem::file_type t) {
  using T = std::filesystem::file_type;
  switch (t) {
    case T::regular: return "a file";
    case T::directory: return "a folder";
    case T::symlink: return "a symbolic link";
    case T::block: return "a block device";
    case T::character: return "a character device";
    case T::fifo: return "a FIFO";
    case T::socket: return "a socket";
    default: return "not a file";
  }
}

namespace {
// 16 * 1048576 = 16777216 bytes. A file of exactly this size still passes, since ReadJson refuses
// only larger ones.
constexpr size_t kMaxFileBytes = 16u << 20;
// Handed to the JSON parser. Build recurses once per nested child, and each generation costs two
// JSON levels (the children array and the object in it), so this also bounds that recursion.
constexpr int kMaxDepth = 128;

// "trees/lamp.json" gives "lamp" and "a.b.json" gives "a.b". Without a slash, npos + 1 wraps to 0
// and the whole string is kept.
std::string Stem(const std::string& file) {
  std::string s = file.substr(file.find_last_of('/') + 1);
  size_t dot = s.rfind('.');
  return dot == std::string::npos ? s : s.substr(0, dot);
}
}  // namespace

// The order of the tests decides: an object with both "type" and "kit" is an asset, and one with
// neither, even {}, is taken as a tree.
bool DetectKind(const json& j, FileKind& kind) {
  if (!j.is_object()) return false;
  if (j.contains("type")) {
    kind = FileKind::Asset;
    return true;
  }
  if (j.contains("kit")) {
    kind = FileKind::Mesh;
    return true;
  }
  kind = FileKind::Tree;
  return true;
}

// Turns a reference into the key used for entries_. "@meshes/box" and "meshes/box.json" both
// become "meshes/box.json", so one file doesn't get two entries. out is written only on success.
bool Database::NormalisePath(std::string ref, std::string& out) {
  if (!ref.empty() && ref[0] == '@') ref.erase(0, 1);
  // An absolute path would leave the content root, and a backslash could act as a second separator
  // that the segment check below doesn't split on.
  if (ref.empty() || ref[0] == '/' || ref.find('\\') != std::string::npos || ref.find('\0') != std::string::npos)
    return false;
  std::stringstream ss(ref);
  std::string seg;
  while (std::getline(ss, seg, '/'))
    if (seg.empty() || seg == "." || seg == "..") return false;
  // getline yields no empty last segment for "a/", so the loop above lets a trailing slash through
  // and it is caught here.
  if (ref.back() == '/') return false;
  std::string last = ref.substr(ref.find_last_of('/') + 1);
  // Only the last segment counts: "v1.2/box" still gets ".json", while "box.mesh" keeps its own
  // extension.
  if (last.find('.') == std::string::npos) ref += ".json";
  out = std::move(ref);
  return true;
}

Result<json> Database::ReadJson(const std::string& file) const {
  namespace fs = std::filesystem;
  const std::string full = root_ + "/" + file;
  std::error_code ec;
  // status follows symbolic links, so a link to a regular file is accepted. The error_code
  // overload reports a missing file through the returned status and doesn't throw.
  if (const auto st = fs::status(full, ec); !fs::is_regular_file(st))
    return Error{"[content] " + file + ": " + (fs::exists(st) ? "not a regular file (" + FileTypeName(st.type()) + ")" : std::string("missing file"))};
  // The size is checked before reading, so an oversized file is never pulled into memory.
  auto size = fs::file_size(full, ec);
  if (ec || size > kMaxFileBytes) return Error{"[content] " + file + ": file too large or unreadable"};
  std::ifstream in(full, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return Error{"[content] " + file + ": unreadable"};
  auto j = ParseJsonText(text, {.maxDepth = kMaxDepth});
  if (!j) return Error{"[content] " + file + ": " + j.error()};
  return std::move(j.value());
}

void Database::Clear() {
  for (auto& [f, e] : entries_) {
    if (e->root && e->root->IsAlive()) DestroyImmediate(e->root);
    // assetInfo is set for assets alone. Testing assetEnabled first keeps trees and meshes from
    // dereferencing a null one.
    if (e->assetEnabled && e->assetInfo->disableAsset) {
      // The flag drops before the callback, so the entry already counts as disabled while
      // disableAsset runs.
      e->assetEnabled = false;
      e->assetInfo->disableAsset(e->asset.get());
    }
  }
  entries_.clear();
  unenabled_.clear();
  created_.clear();
  loading.clear();
  depth_ = 0;
  failures_.clear();
  failedFiles_.clear();
  lastSource_.clear();
}

// Closes one level of the transaction. Just the outermost call acts: if a.json pulls in b.json,
// the End for b takes depth_ from 2 to 1 and returns, and the End for a settles both files.
void Database::End(bool ok) {
  if (--depth_ > 0) return;
  if (!ok) {
    for (const std::string& f : created_) {
      auto it = entries_.find(f);
      if (it == entries_.end()) continue;
      // A check keeps what loaded whole, so no file is read twice.
      if (rememberFailures_ && it->second->complete) {
        // The complete test above comes first for a reason: a file that failed early can be of
        // kind Asset with assetInfo still null. Assets kept here wait in unenabled_ until a later
        // Require finds an entry already loaded.
        if (it->second->kind == FileKind::Asset && it->second->assetInfo->enableAsset) unenabled_.push_back(f);
        continue;
      }
      // root is set as soon as the root object exists, so a tree that failed halfway is destroyed
      // here too.
      if (it->second->root && it->second->root->IsAlive()) DestroyImmediate(it->second->root);
      entries_.erase(it);
    }
  } else {
    // Files a load pulled in were created after it: enable those first, so an asset's
    // OnEnable finds what it refers to enabled.
    for (auto f = created_.rbegin(); f != created_.rend(); ++f)
      if (auto it = entries_.find(*f); it != entries_.end() && it->second->kind == FileKind::Asset &&
                                        it->second->assetInfo->enableAsset)
        unenabled_.push_back(*f);
  }
  // Cleared before enabling, because an OnEnable that loads a file starts a new outermost
  // transaction, which must begin with empty lists.
  created_.clear();
  loading.clear();
  if (ok) EnableLoadedAssets();
}

void Database::EnableLoadedAssets() {
  // Inside a check or an open transaction the list is left as it is, and a later call picks it up.
  if (checking_ > 0 || depth_ > 0) return;
  // OnEnable may load further files: take the list first.
  auto due = std::move(unenabled_);
  unenabled_.clear();
  for (const std::string& f : due) {
    auto it = entries_.find(f);
    // An entry may have gone since it was queued, or be queued twice. Both cases are skipped.
    if (it == entries_.end() || it->second->assetEnabled) continue;
    // Set before the callback, so an OnEnable that leads back here can't enable the same asset
    // twice.
    it->second->assetEnabled = true;
    it->second->assetInfo->enableAsset(it->second->asset.get());
  }
}

// Files the place under the file that really broke. If b.json is broken and a.json needs it,
// failedFiles_ maps both to b.json, so a third file needing a.json is also listed under b.json.
// Without a remembered failure this does nothing.
void Database::NoteNeeded(const std::string& file, const std::string& where) {
  auto f = failedFiles_.find(file);
  if (f == failedFiles_.end()) return;
  if (auto s = failures_.find(f->second); s != failures_.end()) s->second.neededAt.push_back(where);
}

// Returns the entry for a normalised path, loading it if needed, or null with error filled. The
// entry may still be loading when files refer to each other, so callers that need finished content
// must test complete, as BuildInclude does.
Entry* Database::Require(const std::string& file, std::string& error) {
  auto it = entries_.find(file);
  if (it != entries_.end()) {
    if (!unenabled_.empty()) EnableLoadedAssets();  // loaded during a check, used for real now
    return it->second.get();
  }
  // A remembered failure is answered from the source's stored message, without reading the file
  // again.
  if (auto f = failedFiles_.find(file); f != failedFiles_.end()) {
    lastSource_ = f->second;
    error = failures_[f->second].error;
    return nullptr;
  }
  Begin();
  auto owned = std::make_unique<Entry>();
  // The map owns the Entry through a unique_ptr, so this pointer stays valid when nested loads add
  // more entries.
  Entry* e = owned.get();
  // Registered before loading: a file that refers back to this one finds the entry above and
  // doesn't recurse without end.
  entries_[file] = std::move(owned);
  created_.push_back(file);
  loading.push_back(file);
  std::string source;
  bool ok = LoadInto(file, *e, error, source);
  loading.pop_back();
  // Must come before End, which reads complete to decide what survives a failed check.
  if (ok) e->complete = true;
  End(ok);
  if (ok) {
    lastSource_.clear();
    return e;
  }
  // LoadInto leaves source empty when the fault lies in this file itself. After a failure End may
  // have destroyed the entry, so e must not be used from here on.
  if (source.empty()) source = file;
  lastSource_ = source;
  if (rememberFailures_) {
    failedFiles_[file] = source;
    // A file failing through another keeps only the source's own message, once.
    if (source == file) failures_[file].error = error;
  }
  return nullptr;
}

bool Database::LoadInto(const std::string& file, Entry& e, std::string& error, std::string& source) {
  auto parsed = ReadJson(file);
  if (!parsed) {
    error = parsed.error();
    return false;
  }
  // The loader's pending list keeps pointers into this JSON, so parsed has to outlive ReadFields.
  const json& j = parsed.value();
  FileLoader loader(*this, file, &e);
  FileKind kind;
  if (!DetectKind(j, kind)) {
    loader.Expected("an object tree, an asset {\"type\": ...} or a mesh {\"kit\": ...} at the top");
    error = loader.error();
    return false;
  }
  e.kind = kind;
  bool ok = false;
  if (kind == FileKind::Tree) {
    // Build creates every object and records the ids, then ReadFields fills in values. Swapping or
    // merging the passes would break references to objects that come later in the file.
    ok = loader.Build(j, nullptr, e.root) && loader.ReadFields();
    if (ok) RefreshDetachedActive(e.root);
  } else if (kind == FileKind::Asset) {
    ok = loader.ReadAsset(j, e);
  } else {
    e.mesh = loader.ResolveMesh(j);
    // A null mesh is the failure signal. ResolveMesh leaves the message in the loader, and it is
    // copied out below.
    ok = e.mesh != nullptr;
  }
  if (!ok) {
    error = loader.error();
    source = loader.failedSource();
  }
  return ok;
}

// ---- FileLoader ----

bool FileLoader::ReadObjectSettings(const json& j, GameObject* go, bool include) {
  // Taken before any Scope adds a key, so a duplicate id is reported by the path of its object,
  // not of its "id" field.
  const std::string objPath = path_;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    Scope s(*this, k);
    if (k == "name") {
      if (!ReadString(it.value(), go->name, *this)) return false;
    } else if (k == "tag") {
      if (!ReadString(it.value(), go->tag, *this)) return false;
    } else if (k == "layer") {
      if (!ReadLayerNumber(it.value(), go->layer, *this)) return false;
    } else if (k == "active") {
      bool a = true;
      if (!ReadBool(it.value(), a, *this)) return false;
      if (!a) go->SetActive(false);
    } else if (k == "id") {
      std::string id;
      if (!ReadString(it.value(), id, *this)) return false;
      // '#' and '/' are the separators in "@file#id/Type", so an id containing either could not be
      // referred to. An empty id is refused because "@file#" means the root.
      if (id.empty() || id.find('/') != std::string::npos || id.find('#') != std::string::npos)
        return Expected("an id without '/' or '#'");
      if (auto prev = idPaths_.find(id); prev != idPaths_.end())
        return Fail("duplicate id \"" + id + "\" (first used at " + prev->second + ")");
      idPaths_[id] = objPath.empty() ? "the root" : objPath;
      (*ids_)[id] = go;
    } else if (k == "transform") {
      if (!it.value().is_object()) return Expected("an object {\"position\": .., \"rotation\": .., \"scale\": ..}");
      // Looked up from the actual transform, which for an included template is the copy's and may
      // be a derived type.
      const TypeInfo* info = Registry::FindFor(*go->transform());
      // Queued, not read: its fields wait for ReadFields. Build calls this method before adding
      // components, so an object's transform is filled before its components.
      pending_.push_back({info, go->transform(), &it.value(), path_, true});
    } else if (k == "components" || k == "children" || k == "template") {
      // For a plain object these keys are passed over here, since Build handles them itself. An
      // include may override settings but not add parts.
      if (include && k != "template") return Fail("a template child takes no " + k + " of its own");
    } else {
      return Fail("unknown key (an object has id, name, layer, active, tag, transform, components, children)");
    }
  }
  return true;
}

// Creates one object and, recursively, its children, without reading component fields. out is set
// for the root alone; a child is reached through its parent.
bool FileLoader::Build(const json& j, Transform* parent, GameObject*& out) {
  if (!j.is_object()) return Expected("an object");
  if (j.contains("template")) return BuildInclude(j, parent, out);
  // The transform's type first: it must be in place before the object has a parent.
  const TypeInfo* tinfo = nullptr;
  if (auto t = j.find("transform"); t != j.end() && t->is_object()) {
    if (auto ty = t->find("type"); ty != t->end()) {
      Scope s1(*this, "transform");
      Scope s2(*this, "type");
      std::string name;
      if (!ReadString(*ty, name, *this)) return false;
      tinfo = Registry::FindByName(name);
      if (!tinfo || !tinfo->isTransform || !tinfo->createComponent) return Expected("a registered transform type, not \"" + name + "\"");
    }
  }
  GameObject* go;
  // An unnamed root in "trees/lamp.json" is called "lamp" and an unnamed child "GameObject". A
  // "name" key replaces either.
  std::string name = parent ? "GameObject" : Stem(file_);
  if (!tinfo || tinfo->type == typeid(Transform)) {
    go = parent ? GameObject::Create(name, parent) : GameObject::CreateDetached(name);
  } else {
    go = GameObject::CreateDetached(name);
    go->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(tinfo->createComponent())));
    if (parent) go->transform()->SetParent(parent, false);
  }
  // Handed out before anything else can fail, so that End can destroy the partly built tree.
  if (!parent) out = go;
  if (!ReadObjectSettings(j, go, false)) return false;
  if (auto c = j.find("components"); c != j.end()) {
    Scope s(*this, "components");
    if (!c->is_array()) return Expected("a list of components");
    for (size_t i = 0; i < c->size(); ++i) {
      Scope si(*this, i);
      const json& cj = (*c)[i];
      if (!cj.is_object() || !cj.contains("type")) return Expected("a component {\"type\": ..., fields...}");
      std::string type;
      {
        Scope st(*this, "type");
        if (!ReadString(cj["type"], type, *this)) return false;
        const TypeInfo* info = Registry::FindByName(type);
        if (!info || info->kind != TypeKind::Component)
          return Expected("a registered component type, not \"" + type + "\"");
        // Transform types pass the component test above, so they need this refusal of their own,
        // or an object could get a second transform.
        if (info->isTransform) return Fail("the transform goes in \"transform\", not in components");
        if (!info->createComponent) return Fail(type + " is abstract");
        Component* comp = go->AddComponent(std::unique_ptr<Component>(info->createComponent()));
        // The "type" Scope is still open here. Cutting 5 characters, the separator and "type",
        // leaves the component's own path for later field errors.
        pending_.push_back({info, comp, &cj, path_.substr(0, path_.size() - 5), false});
      }
    }
  }
  if (auto ch = j.find("children"); ch != j.end()) {
    Scope s(*this, "children");
    if (!ch->is_array()) return Expected("a list of child objects");
    for (size_t i = 0; i < ch->size(); ++i) {
      Scope si(*this, i);
      GameObject* unused = nullptr;
      if (!Build((*ch)[i], go->transform(), unused)) return false;
    }
  }
  return true;
}

// Places a copy of another file's tree under parent, or makes it the root. The entry's own tree
// stays untouched, so it can be copied again for the next include.
bool FileLoader::BuildInclude(const json& j, Transform* parent, GameObject*& out) {
  std::string ref, file;
  Entry* e = nullptr;
  {
    Scope s(*this, "template");
    if (!ReadString(j["template"], ref, *this)) return false;
    if (ref.empty() || ref[0] != '@' || ref.find('#') != std::string::npos) return Expected("\"@path\" of a template");
    if (!NeedFile(ref, file, e)) return false;
    if (e->kind != FileKind::Tree) return Expected("a template, " + file + " is not an object tree");
    // An incomplete entry is one still being loaded further up. With a.json including b.json
    // including a.json, loading holds both and the message reads "a.json -> b.json -> a.json".
    if (!e->complete) {
      std::string chain;
      for (const std::string& f : db_.loading) chain += f + " -> ";
      return Fail("reference cycle: " + chain + file + " (a template cannot contain itself)");
    }
  }
  CopyContext ctx;
  auto copy = CopyTree(e->root, ctx);
  if (!copy) return Fail(copy.error());
  GameObject* go = copy.value();
  if (parent) go->transform()->SetParent(parent, false);
  if (!parent) out = go;
  // Runs after the copy, so keys beside "template" override what the template set. The include's
  // own "id" is the one registered for this file.
  return ReadObjectSettings(j, go, true);
}

// Second pass. Reading a field may load other files, but each of those has its own FileLoader, so
// pending_ isn't changed while it is being walked.
bool FileLoader::ReadFields() {
  for (const Pending& p : pending_) {
    // Restores the path saved in the first pass, so errors point at the right component although
    // the walk has moved on.
    path_ = p.path;
    void* self = p.info->componentToSelf(p.component);
    for (auto it = p.json->begin(); it != p.json->end(); ++it) {
      if (it.key() == "type") continue;
      Scope s(*this, it.key());
      if (!p.isTransform && it.key() == "enabled") {
        bool en = true;
        if (!ReadBool(it.value(), en, *this)) return false;
        p.component->SetEnabled(en);
        continue;
      }
      // Starts again from self for each field, so nothing done to target for one field carries
      // over to the next.
      void* target = self;
      const FieldInfo* f = p.info->FindField(it.key(), target);
      if (!f) return Fail("unknown field of " + p.info->name);
      if (!f->read(target, it.value(), *this)) return false;
    }
  }
  path_.clear();
  pending_.clear();
  return true;
}

bool FileLoader::ReadAsset(const json& j, Entry& e) {
  std::string type;
  {
    Scope s(*this, "type");
    if (!ReadString(j["type"], type, *this)) return false;
    e.assetInfo = Registry::FindByName(type);
    if (!e.assetInfo || e.assetInfo->kind != TypeKind::Asset || !e.assetInfo->createAsset)
      return Expected("a registered asset type, not \"" + type + "\"");
  }
  // The asset exists before its fields are read, so assets that refer to each other resolve.
  e.asset = e.assetInfo->createAsset();
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "type") continue;
    Scope s(*this, it.key());
    void* target = e.asset.get();
    const FieldInfo* f = e.assetInfo->FindField(it.key(), target);
    if (!f) return Fail("unknown field of " + e.assetInfo->name);
    if (!f->read(target, it.value(), *this)) return false;
  }
  // Runs once all fields are in. The hook answers with a problem text, and an empty one means the
  // asset is accepted.
  if (e.assetInfo->loadedAsset)
    if (std::string problem = e.assetInfo->loadedAsset(e.asset.get(), db_.root()); !problem.empty()) return Fail(problem);
  return true;
}

// Resolves and loads a referenced file, and on failure extends the message with the place that
// needed it. Through two levels it ends "(needed by b.json: ...) (needed by a.json: ...)".
bool FileLoader::NeedFile(const std::string& ref, std::string& file, Entry*& e) {
  if (!Database::NormalisePath(ref, file)) return Expected("a path inside the content folder, not \"" + ref + "\"");
  std::string err;
  e = db_.Require(file, err);
  if (!e) {
    // The other file's own message names its file and path; say where it was needed.
    const std::string where = file_ + (path_.empty() ? "" : ": " + path_);
    // The source is recorded just for the loader's first error, so it names the file where the
    // trouble began.
    if (error_.empty()) failedSource_ = db_.lastFailureSource();
    db_.NoteNeeded(file, where);
    FailWith(err + " (needed by " + where + ")");
    return false;
  }
  return true;
}

// Expects ref to start with '@' or '#'. For "@trees/lamp.json#bulb/Light" the file is
// "trees/lamp.json", the id "bulb" and the component type "Light"; "#bulb" looks in this file's
// own ids.
bool FileLoader::ResolveRef(const std::string& ref, RefTarget& out) {
  std::string objPart = ref, compPart;
  Entry* e = nullptr;
  const std::unordered_map<std::string, GameObject*>* ids = ids_;
  std::string where = "this file";
  if (ref[0] == '@') {
    size_t hash = ref.find('#');
    std::string file;
    if (!NeedFile(ref.substr(0, hash), file, e)) return false;
    if (e->kind != FileKind::Tree) return Expected("a reference to an object, " + file + " is not an object tree");
    if (hash == std::string::npos) {
      out.gameObject = e->root;
      return true;
    }
    objPart = ref.substr(hash);
    ids = &e->ids;
    where = file;
  }
  // objPart is "#id" or "#id/Type"
  std::string id = objPart.substr(1);
  size_t slash = id.find('/');
  if (slash != std::string::npos) {
    compPart = id.substr(slash + 1);
    id = id.substr(0, slash);
  }
  GameObject* go = nullptr;
  // "@file#/Light" has an empty id and means the root of that file. Within the same file e is
  // null, so an empty id falls through to the lookup and fails, as no object can register one.
  if (id.empty() && e) {
    go = e->root;
  } else {
    auto it = ids->find(id);
    if (it == ids->end()) return Fail("unresolved reference \"" + ref + "\": no object with id \"" + id + "\" in " + where);
    go = it->second;
  }
  // Set for component references too, so the caller gets both the component and the object that
  // carries it.
  out.gameObject = go;
  if (compPart.empty()) return true;
  const TypeInfo* info = Registry::FindByName(compPart);
  if (!info || info->kind != TypeKind::Component)
    return Fail("unresolved reference \"" + ref + "\": " + compPart + " is not a registered component type");
  // The first match in component order wins, so with two components of the type the second can't
  // be reached this way.
  for (const auto& c : go->components())
    if (info->castComponent(c.get())) {
      out.component = c.get();
      return true;
    }
  return Fail("unresolved reference \"" + ref + "\": the object has no " + compPart);
}

std::shared_ptr<void> FileLoader::ResolveAsset(const std::string& ref, std::type_index type) {
  const TypeInfo* want = Registry::Find(type);
  // An unregistered type still gets a readable name for the messages. The request itself is
  // refused below by the !want test.
  std::string wantName = want ? want->name : TypeNameOf(type);
  if (ref.empty() || ref[0] != '@' || ref.find('#') != std::string::npos) {
    Expected("\"@path\" of a " + wantName + " asset");
    return nullptr;
  }
  std::string file;
  Entry* e = nullptr;
  if (!NeedFile(ref, file, e)) return nullptr;
  if (e->kind != FileKind::Asset || !want || !e->assetInfo->IsA(want)) {
    Expected("a " + wantName + " asset, " + file + " is " +
             (e->kind == FileKind::Asset ? "a " + e->assetInfo->name : std::string("not an asset")));
    return nullptr;
  }
  // The asset may still be loading if two assets refer to each other: the pointer is good to keep,
  // but its fields may not be filled yet.
  return e->asset;
}

// Accepts a "@file" string or an inline {"kit": ...} object. LoadInto passes a mesh file's whole
// top level through the same path, so both forms follow the same rules.
MeshPtr FileLoader::ResolveMesh(const json& j) {
  if (j.is_string()) {
    const std::string ref = j.get<std::string>();
    if (ref.empty() || ref[0] != '@') {
      Expected("a mesh \"@meshes/file.json\" or {\"kit\": ...}");
      return nullptr;
    }
    std::string file;
    Entry* e = nullptr;
    if (!NeedFile(ref, file, e)) return nullptr;
    if (e->kind != FileKind::Mesh) {
      Expected("a mesh file, " + file + " is not one");
      return nullptr;
    }
    return e->mesh;
  }
  if (!j.is_object() || !j.contains("kit") || !j["kit"].is_string()) {
    Expected("a mesh \"@meshes/file.json\" or {\"kit\": ...}");
    return nullptr;
  }
  const std::string kit = j["kit"].get<std::string>();
  const MeshFactory* f = FindMeshFactory(kit);
  // Kits without a factory of their own are the procedural kit's (it reports unknown names).
  if (!f) return ReadKitMesh(j, *this);
  auto m = (*f)(j);
  if (!m) {
    Fail(m.error());
    return nullptr;
  }
  // A factory can succeed and still hand back a null mesh. Reporting it here keeps LoadInto from
  // failing with an empty message.
  if (!m.value()) {
    Fail("the " + kit + " kit made no mesh");
    return nullptr;
  }
  return m.value();
}

}  // namespace pel::detail
