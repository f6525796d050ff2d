// Data folder resolution and atomic writes.
#include "platform/storage/storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/core/log.h"

namespace pel {
namespace fs = std::filesystem;
namespace {
// Resolves the data and content folders and does whole-file reads and writes in them. Both folders
// take an override first, then the environment, then a default. Writes fill a temporary file
// beside the target and rename it over the target; the temporary's name carries the process id,
// which lets DataFolder, on meeting a folder, sweep out the leftovers of processes that are gone.
// Failures in reads and writes are returned as text, while trouble with the folder or the sweep
// goes to the log.
fs::path g_dataOverride;
fs::path g_contentRoot;
fs::path g_swept;  ///< the data folder whose stale temporaries are gone

// Temporary files are "<name>.pelvorin-<pid>.tmp": the writer's process id tells a stale one
// (its writer is gone) from one another running copy of the game is writing now.
constexpr std::string_view kTmpMarker = ".pelvorin-";
constexpr std::string_view kTmpSuffix = ".tmp";

// For "save.json" in process 4242 this gives "save.json.pelvorin-4242.tmp". It lies in the same
// folder as the target, because rename cannot cross file systems.
fs::path TemporaryFor(const fs::path& file) {
  fs::path tmp = file;
  tmp += std::string(kTmpMarker) + std::to_string(::getpid()) + std::string(kTmpSuffix);
  return tmp;
}

bool IsStaleTemporary(const std::string& name) {
  if (!name.ends_with(kTmpSuffix)) return false;
  size_t at = name.rfind(kTmpMarker);
  // At 0 there would be no file name before the marker, so TemporaryFor did not make it from a
  // named file.
  if (at == std::string::npos || at == 0) return false;
  size_t from = at + kTmpMarker.size(), to = name.size() - kTmpSuffix.size();
  // Nine digits at most keep the number within a 32-bit pid_t. For "a.pelvorin-12.tmp" from is 11
  // and to is 13, so two digits are read.
  if (to <= from || to - from > 9) return false;
  long pid = 0;
  for (size_t i = from; i < to; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    pid = pid * 10 + (name[i] - '0');
  }
  // Zero must not reach kill, where it means the caller's whole process group.
  if (pid <= 0) return false;
  // Our own id: a process before us had it (ids come round again); nothing of ours is being
  // written while a folder is opened.
  if (pid == ::getpid()) return true;
  // Signal 0 sends nothing and only tests that the process exists. EPERM means it is alive but
  // belongs to another user, so its file is kept.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM;
}

fs::path DefaultDataFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "Pelvorin";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "Pelvorin";
  return fs::temp_directory_path() / "Pelvorin";
}
}  // namespace

fs::path Storage::DataFolder() {
  fs::path p = g_dataOverride.empty() ? DefaultDataFolder() : g_dataOverride;
  std::error_code ec, dec;
  fs::create_directories(p, ec);
  if (p != g_swept) {
    // Remembered before the check, so an unusable folder is warned about once and not on every
    // call. Switching to another folder and back sweeps again.
    g_swept = p;
    if (!fs::is_directory(p, dec))
      Log::Warning("[storage] cannot use the data folder " + p.string() + ": " +
                   (ec ? ec.message() : std::string("it is not a folder")) + "; nothing can be saved there");
    else
      RemoveStaleTemporaries(p);
  }
  return p;
}

size_t Storage::RemoveStaleTemporaries(const fs::path& dir) {
  size_t removed = 0;
  std::error_code ec;
  fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // Entries directly in dir have depth 0, so a/b/c/x.tmp at depth 3 is still looked at and
    // anything deeper is skipped.
    if (it.depth() > 3) {
      it.disable_recursion_pending();
      continue;
    }
    // A separate error code per entry: trouble with one file must not end the loop, which stops on
    // ec.
    std::error_code sec;
    // is_regular_file follows links, so links need their own test to be left alone.
    if (!it->is_regular_file(sec) || it->is_symlink(sec)) continue;
    if (!IsStaleTemporary(it->path().filename().string())) continue;
    if (fs::remove(it->path(), sec)) {
      ++removed;
      Log::Warning("[storage] removed " + it->path().string() + ", left behind by an interrupted write");
    } else {
      Log::Warning("[storage] cannot remove the stale " + it->path().string() + ": " + sec.message());
    }
  }
  if (ec) Log::Warning("[storage] cannot look through " + dir.string() + " for stale temporary files: " + ec.message());
  return removed;
}
// Takes effect at the next DataFolder call; an empty path brings the default back.
void Storage::SetDataFolder(const fs::path& dir) { g_dataOverride = dir; }

fs::path Storage::ContentRoot() {
  if (!g_contentRoot.empty()) return g_contentRoot;
  if (const char* c = std::getenv("PELVORIN_CONTENT"); c && *c) return c;
  std::error_code ec;
  // Next to the executable's build tree or its installed share folder, else the source tree's content.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Climbs from the executable's folder and stops before the root: /opt/game/bin/app tries
  // /opt/game/bin, /opt/game, then /opt. The layers.json test keeps an unrelated folder named
  // content from matching.
  for (fs::path p = exe.parent_path(); !ec && !p.empty() && p != p.root_path(); p = p.parent_path()) {
    if (fs::exists(p / "content" / "layers.json")) return p / "content";
    if (fs::exists(p / "share" / "pelvorin" / "content" / "layers.json")) return p / "share" / "pelvorin" / "content";
  }
  return fs::path(PELVORIN_SOURCE_DIR) / "content";
}
void Storage::SetContentRoot(const fs::path& dir) { g_contentRoot = dir; }
fs::path Storage::StreamingAssetsFolder() { return ContentRoot() / "streaming"; }

Status Storage::WriteFileAtomic(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  // The error is not looked at here: if the folder is missing, the open below fails and reports
  // it.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  fs::path tmp = TemporaryFor(file);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Status::Fail("cannot create " + tmp.string() + ": " + std::strerror(errno));
  size_t done = 0;
  // write may take fewer bytes than asked, so the loop goes on from what is done.
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      // Copied first, because close and unlink can change errno.
      std::string err = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return Status::Fail("cannot write " + tmp.string() + ": " + err);
    }
    done += static_cast<size_t>(w);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return Status::Fail("cannot flush " + tmp.string());
  }
  // rename replaces the target in one step, so a reader finds either the old content or the new.
  if (std::rename(tmp.c_str(), file.c_str()) != 0) {
    std::string err = std::strerror(errno);
    ::unlink(tmp.c_str());
    return Status::Fail("cannot rename " + tmp.string() + ": " + err);
  }
  // The rename lives in the folder: flush it too, or a power cut can bring the old file back.
  fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure here is returned although the new content is already in place under its final name.
  if (dfd < 0 || ::fsync(dfd) != 0) {
    std::string err = std::strerror(errno);
    if (dfd >= 0) ::close(dfd);
    return Status::Fail(file.string() + " is written but its folder cannot be flushed: " + err);
  }
  ::close(dfd);
  return Status::Ok();
}

Status Storage::WriteFileAtomic(const fs::path& file, const std::string& text) {
  return WriteFileAtomic(file, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string Storage::FileKind(unsigned mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISREG(mode)) return "a regular file";
  return "not a regular file";
}

Result<std::vector<uint8_t>> Storage::ReadFile(const fs::path& file, size_t maxBytes) {
  // Non-blocking open, so a named pipe cannot hold us; only regular files are read.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Error{"cannot open " + file.string() + ": " + std::strerror(errno)};
  struct stat st {};
  // Asks the open descriptor, not the path, so the file checked is the one read even if the path
  // is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    std::string err = std::strerror(errno);
    ::close(fd);
    return Error{"cannot read " + file.string() + ": " + err};
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Error{file.string() + ": is " + FileKind(st.st_mode) + ", not a regular file"};
  }
  // Checked before the buffer is allocated; a file of exactly maxBytes is accepted.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return Error{file.string() + ": larger than " + std::to_string(maxBytes) + " bytes"};
  }
  // The size is fixed here: bytes appended after this point are not read.
  std::vector<uint8_t> data(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < data.size()) {
    ssize_t r = ::read(fd, data.data() + done, data.size() - done);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      std::string err = std::strerror(errno);
      ::close(fd);
      return Error{"cannot read " + file.string() + ": " + err};
    }
    if (r == 0) break;  // shrank meanwhile
    done += static_cast<size_t>(r);
  }
  ::close(fd);
  // Cuts off the zero bytes left at the end when the file shrank.
  data.resize(done);
  return data;
}

Result<std::string> Storage::ReadTextFile(const fs::path& file, size_t maxBytes) {
  auto r = ReadFile(file, maxBytes);
  if (!r) return Error{r.error()};
  return std::string(r->begin(), r->end());
}

}  // namespace pel
