// The .NET interop peer: compiles the C# programs in tests/persistence/interop with Mono
// (once per output folder, under a lock so parallel processes share one build) and runs them.
#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace mono_peer {

/// Runs a shell command; true when it exits 0. Its standard output goes to `out`.
inline bool Shell(const std::string& cmd, std::string& out) {
  out.clear();
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return false;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  return pclose(p) == 0;
}

/// Builds peer.exe in `dir` from the sources under `sourceRoot`; nullopt with `why` set when
/// Mono is not installed or compiling failed.
inline std::optional<std::filesystem::path> Peer(const std::filesystem::path& sourceRoot,
                                                 const std::filesystem::path& dir, std::string& why) {
  namespace fs = std::filesystem;
  std::string log;
  if (!Shell("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1", log)) {
    why = "Mono (mcs and mono, packages mono-mcs and mono-runtime) is not installed";
    return std::nullopt;
  }
  fs::path src = sourceRoot / "tests/persistence/interop";
  std::error_code ec;
  fs::create_directories(dir, ec);
  int lock = open((dir / "lock").c_str(), O_CREAT | O_RDWR, 0644);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) {
    why = "cannot lock " + (dir / "lock").string();
    if (lock >= 0) close(lock);
    return std::nullopt;
  }
  fs::path exe = dir / "peer.exe";
  bool fresh = fs::exists(exe);
  for (const char* f : {"engine.cs", "game.cs", "peer.cs"})
    if (fresh && fs::last_write_time(src / f) > fs::last_write_time(exe)) fresh = false;
  bool ok = true;
  if (!fresh) {
    std::string d = "'" + dir.string() + "/", s = "'" + src.string() + "/";
    ok = Shell("mcs -nologo -target:library -out:" + d + "PelvorinEngine.dll' " + s + "engine.cs' 2>&1", log) &&
         Shell("mcs -nologo -target:library -r:" + d + "PelvorinEngine.dll' -out:" + d + "PelvorinGame.dll' " + s +
                   "game.cs' 2>&1",
               log) &&
         Shell("mcs -nologo -r:" + d + "PelvorinEngine.dll' -r:" + d + "PelvorinGame.dll' -out:" + d +
                   "peer.tmp.exe' " + s + "peer.cs' 2>&1",
               log);
    if (ok) fs::rename(dir / "peer.tmp.exe", exe, ec);
    if (!ok || ec) why = "compiling the C# peer failed: " + log + ec.message();
    ok = ok && !ec;
  }
  flock(lock, LOCK_UN);
  close(lock);
  if (!ok) return std::nullopt;
  return exe;
}

/// Runs `mono PEER ARGS`; false when it exits non-zero.
inline bool Run(const std::filesystem::path& peer, const std::string& args, std::string& out) {
  return Shell("mono '" + peer.string() + "' " + args + " 2>&1", out);
}

}  // namespace mono_peer
