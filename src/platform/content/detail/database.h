// The asset database's inner workings: cache entries, load transactions, the per-file loader.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/detail/contexts.h"
#include "platform/content/detail/type_info.h"
#include "platform/core/game_object.h"
#include "platform/core/result.h"

namespace pel::detail {

enum class FileKind { Tree, Asset, Mesh };

struct Entry {
  FileKind kind = FileKind::Tree;
  bool complete = false;
  GameObject* root = nullptr;
  std::unordered_map<std::string, GameObject*> ids;
  std::shared_ptr<void> asset;
  const TypeInfo* assetInfo = nullptr;
  bool assetEnabled = false;  ///< OnEnable ran (OnDisable is due when the entry goes)
  MeshPtr mesh;
};

class Database {
 public:
  explicit Database(std::string root) : root_(std::move(root)) {}
  ~Database() { Clear(); }

  const std::string& root() const { return root_; }
  void Clear();

  /// Normalises "@prefabs/house" / "prefabs/house.json" to "prefabs/house.json"; false for
  /// paths that leave the content folder or are malformed.
  static bool NormalisePath(std::string ref, std::string& out);
  /// Reads and parses a content file (bounded size and depth); the error names the file.
  Result<nlohmann::json> ReadJson(const std::string& file) const;

  /// Loads a file inside the current transaction (or opens one). On failure `error` holds the
  /// message and, at the outermost level, everything of the transaction is undone.
  Entry* Require(const std::string& file, std::string& error);

  /// Outermost calls bracket their work so a failure anywhere undoes every file it pulled in.
  void Begin() { ++depth_; }
  void End(bool ok);

  /// Files being loaded, outermost first (for cycle messages).
  std::vector<std::string> loading;

  /// While checking, loads do not enable their assets (a check must not touch the running
  /// game); a later real load of the same files enables them.
  void SetChecking(bool on) { checking_ += on ? 1 : -1; }

  /// A check keeps every failure, so a broken file is read once however many files need it.
  void RememberFailures(bool on) {
    rememberFailures_ = on;
    failures_.clear();
    failedFiles_.clear();
  }
  /// Where a failure started: the file whose own error it is (itself, or a file it needed).
  struct Failure {
    std::string error;                 ///< the source file's own message
    std::vector<std::string> neededAt; ///< "FILE: PATH" of each place that needed it
  };
  /// The source of the last failed Require (empty after a success).
  const std::string& lastFailureSource() const { return lastSource_; }
  const Failure* FindFailure(const std::string& source) const {
    auto it = failures_.find(source);
    return it == failures_.end() ? nullptr : &it->second;
  }
  /// Called by a loader that needed `file` at `where` and got its failure.
  void NoteNeeded(const std::string& file, const std::string& where);

 private:
  bool LoadInto(const std::string& file, Entry& e, std::string& error, std::string& source);
  void EnableLoadedAssets();

  std::vector<std::string> unenabled_;  ///< loaded assets whose OnEnable is still due
  int checking_ = 0;

  std::string root_;
  std::map<std::string, std::unique_ptr<Entry>> entries_;
  std::vector<std::string> created_;
  int depth_ = 0;
  bool rememberFailures_ = false;
  std::map<std::string, Failure> failures_;       // by source file
  std::map<std::string, std::string> failedFiles_;  // file -> its source, for files that failed
  std::string lastSource_;
};

/// Builds object trees of one file: pass one creates objects, ids and components, pass two reads
/// fields once every id of the file is known.
class FileLoader : public ReadContext {
 public:
  FileLoader(Database& db, std::string file, Entry* entry) : db_(db), entry_(entry) {
    file_ = std::move(file);
    ids_ = entry ? &entry->ids : &ownIds_;
  }

  /// Pass one for a tree at `j` (root when parent is null); `root` is set as soon as it exists.
  bool Build(const nlohmann::json& j, Transform* parent, GameObject*& root);
  /// Pass two over everything built so far.
  bool ReadFields();
  bool ReadAsset(const nlohmann::json& j, Entry& e);
  void FailWith(const std::string& message) {
    if (error_.empty()) error_ = message;
  }
  /// The file whose own error made this load fail ("" when the error is this file's).
  const std::string& failedSource() const { return failedSource_; }

  bool ResolveRef(const std::string& ref, RefTarget& out) override;
  std::shared_ptr<void> ResolveAsset(const std::string& ref, std::type_index type) override;
  MeshPtr ResolveMesh(const nlohmann::json& j) override;
  std::string ContentRoot() const override { return db_.root(); }

 private:
  struct Pending {
    const TypeInfo* info;
    Component* component;
    const nlohmann::json* json;
    std::string path;
    bool isTransform;
  };
  bool NeedFile(const std::string& ref, std::string& file, Entry*& e);
  bool BuildInclude(const nlohmann::json& j, Transform* parent, GameObject*& out);
  bool ReadObjectSettings(const nlohmann::json& j, GameObject* go, bool include);

  Database& db_;
  Entry* entry_;
  std::unordered_map<std::string, GameObject*>* ids_;
  std::unordered_map<std::string, GameObject*> ownIds_;
  std::unordered_map<std::string, std::string> idPaths_;
  std::vector<Pending> pending_;
  std::string failedSource_;
};

/// "a FIFO", "a folder": what a path that is not a regular file is, for messages.
std::string FileTypeName(std::filesystem::file_type t);

/// The kind of a parsed content file from its top-level keys.
bool DetectKind(const nlohmann::json& j, FileKind& kind);
bool ReadLayerNumber(const nlohmann::json& j, int& layer, ReadContext& ctx);

}  // namespace pel::detail
