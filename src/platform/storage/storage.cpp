// Data folder resolution and atomic writes.
#include "platform/storage/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/core/log.h"

namespace pel {
namespace fs = std::filesystem;
namespace {
fs::path g_dataOverride;
fs::path g_contentRoot;

fs::path DefaultDataFolder() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "Pelvorin";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "Pelvorin";
  return fs::temp_directory_path() / "Pelvorin";
}
}  // namespace

fs::path Storage::DataFolder() {
  fs::path p = g_dataOverride.empty() ? DefaultDataFolder() : g_dataOverride;
  std::error_code ec;
  fs::create_directories(p, ec);
  return p;
}
void Storage::SetDataFolder(const fs::path& dir) { g_dataOverride = dir; }

fs::path Storage::ContentRoot() {
  if (!g_contentRoot.empty()) return g_contentRoot;
  if (const char* c = std::getenv("PELVORIN_CONTENT"); c && *c) return c;
  std::error_code ec;
  // Next to the executable's build tree, else the source tree's content.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  for (fs::path p = exe.parent_path(); !ec && !p.empty() && p != p.root_path(); p = p.parent_path())
    if (fs::exists(p / "content" / "layers.json")) return p / "content";
  return fs::path(PELVORIN_SOURCE_DIR) / "content";
}
void Storage::SetContentRoot(const fs::path& dir) { g_contentRoot = dir; }
fs::path Storage::StreamingAssetsFolder() { return ContentRoot() / "streaming"; }

Status Storage::WriteFileAtomic(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  fs::path tmp = file;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Status::Fail("cannot create " + tmp.string() + ": " + std::strerror(errno));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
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
  if (std::rename(tmp.c_str(), file.c_str()) != 0) {
    std::string err = std::strerror(errno);
    ::unlink(tmp.c_str());
    return Status::Fail("cannot rename " + tmp.string() + ": " + err);
  }
  return Status::Ok();
}

Status Storage::WriteFileAtomic(const fs::path& file, const std::string& text) {
  return WriteFileAtomic(file, std::vector<uint8_t>(text.begin(), text.end()));
}

Result<std::vector<uint8_t>> Storage::ReadFile(const fs::path& file, size_t maxBytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{"cannot open " + file.string()};
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) return Error{"cannot read " + file.string()};
  if (static_cast<size_t>(size) > maxBytes) return Error{file.string() + ": larger than " + std::to_string(maxBytes) + " bytes"};
  in.seekg(0);
  std::vector<uint8_t> data(static_cast<size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), size)) return Error{"cannot read " + file.string()};
  return data;
}

Result<std::string> Storage::ReadTextFile(const fs::path& file, size_t maxBytes) {
  auto r = ReadFile(file, maxBytes);
  if (!r) return Error{r.error()};
  return std::string(r->begin(), r->end());
}

}  // namespace pel
