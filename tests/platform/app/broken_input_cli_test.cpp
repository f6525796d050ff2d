// Broken input through the real binary: `inspect` on what is not a save file, and a headless
// start with a damaged data folder. Each ends with its exit code (never a signal, never a hang)
// and names the file in its message.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// Runs the game as a child process on damaged input and checks how it ends, what it prints and
// which files remain. RunGame starts the child with its output sent to files, polls until it ends
// or the time is up, and returns an Outcome. Each test builds its input under dir_ and asserts
// Outcome::exited before it looks at the exit code, which means nothing otherwise. The environment
// declared here is handed on to the child.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Starts out as a failure: code stays -1 and exited false unless the child ended by itself with an
// exit code. In the other cases why is filled in.
struct Outcome {
  bool exited = false;  ///< false: killed by a signal or hung
  int code = -1;
  std::string why;  ///< how it ended, when not by exit
  std::string out, err;
};

// A file that cannot be opened reads as an empty string.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs the game binary with args; gives up (and kills it) after 60 s.
Outcome RunGame(const std::vector<std::string>& args, const fs::path& scratch) {
  fs::create_directories(scratch);
  fs::path outFile = scratch / "stdout.txt", errFile = scratch / "stderr.txt";
  std::vector<std::string> all = {PELVORIN_EXE};
  all.insert(all.end(), args.begin(), args.end());
  // These pointers lead into the strings of all, so all must not change or go away before the
  // spawn.
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  // The argument list has to end with a null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // With /dev/null as its input the child reads end of file at once and cannot wait for a
  // terminal.
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  // Files need no reader while the child runs; a pipe nobody drains would fill up and block it.
  // O_TRUNC matters because the cases of a test share one scratch folder, and a longer earlier
  // output would otherwise show through.
  posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Outcome o;
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) {
    o.why = "cannot start " + all[0];
    return o;
  }
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // With WNOHANG the call returns 0 as long as the child is still running, which leaves room to
  // check the deadline.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Collects the killed child, so that no zombie stays behind and its output is final before
      // it is read.
      waitpid(pid, &status, 0);
      o.why = "hung (killed after 60 s)";
      o.out = Slurp(outFile), o.err = Slurp(errFile);
      return o;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  o.out = Slurp(outFile), o.err = Slurp(errFile);
  if (WIFEXITED(status)) {
    o.exited = true;
    o.code = WEXITSTATUS(status);
  } else {
    o.why = "ended by signal " + std::to_string(WTERMSIG(status));
  }
  return o;
}

// Each test has a folder named after it, emptied at the start and not at the end, so the files of
// the last run can still be looked at.
class BrokenInputCli : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(PELVORIN_TEST_OUTPUT) / "broken-input" / info->name();
    // Leftovers would break the set-up: mkfifo and create_symlink fail when the name already
    // exists.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  fs::path dir_;
};

TEST_F(BrokenInputCli, InspectRefusesWhatIsNotASaveFile) {
  fs::path in = dir_ / "in";
  fs::create_directories(in / "folder.bin");
  // Opening a pipe for reading blocks until a writer comes, and none ever does here. A program
  // that opened it without first checking the file type would hang until RunGame kills it.
  ASSERT_EQ(mkfifo((in / "pipe.bin").c_str(), 0600), 0);
  fs::create_symlink(in / "pipe.bin", in / "to-pipe.bin");
  // The length is given because the data starts with a NUL byte; as a plain literal it would be
  // written as nothing.
  std::ofstream(in / "broken.bin", std::ios::binary) << std::string("\x00\x01\x00\x00\x00\xff\xff", 7);
  std::ofstream(in / "empty.bin", std::ios::binary);
  std::ofstream(in / "text.bin", std::ios::binary) << "{\"not\": \"a save\"}";
  // The target is never created, so the link must be reported just like a missing file.
  fs::create_symlink(in / "nowhere.bin", in / "dangling.bin");
  struct Case {
    const char* file;
    const char* says;
  } cases[] = {
      {"pipe.bin", "is a named pipe (FIFO), not a regular file"},
      {"to-pipe.bin", "is a named pipe (FIFO), not a regular file"},
      {"folder.bin", "is a folder, not a regular file"},
      {"missing.bin", "No such file or directory"},
      {"dangling.bin", "No such file or directory"},
      {"broken.bin", "byte"},
      {"empty.bin", "byte 0"},
      {"text.bin", "byte 0"},
  };
  for (const Case& c : cases) {
    fs::path file = in / c.file;
    Outcome o = RunGame({"inspect", file.string()}, dir_ / "run");
    ASSERT_TRUE(o.exited) << c.file << ": " << o.why;
    EXPECT_EQ(o.code, 1) << c.file << "\n" << o.err;
    EXPECT_NE(o.err.find(file.string()), std::string::npos) << c.file << ": the message names the file\n" << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << c.file << ": " << o.err;
    // The complaint belongs on stderr alone.
    EXPECT_TRUE(o.out.empty()) << c.file;
  }
}

// One damaged data folder per case: the game starts, runs its frames, exits 0 and says what it
// found, naming the file.
TEST_F(BrokenInputCli, HeadlessStartGoesOnWithADamagedDataFolder) {
  struct Case {
    const char* what;
    // A std::function, since one of the cases captures ownPid.
    std::function<void(const fs::path&)> damage;
    std::vector<std::string> says;      // each appears in stderr, the data folder's path in place of D/
    std::vector<std::string> gone, kept;  // files afterwards
  };
  // Linux process ids end at 4194304, far below this number, so no running process can own the
  // temporary files named with it.
  const std::string ownPid = "999999999";
  const std::vector<Case> cases = {
      {"corrupt preferences",
       [](const fs::path& d) { std::ofstream(d / "preferences.json") << "{\"volume\": {\"t\": \"f\", \"v\": 0.5"; },
       {"D/preferences.json: not a JSON object", "preferences.json.damaged"},
       {},
       {"preferences.json"}},
      {"a preference beyond 32 bits",
       [](const fs::path& d) { std::ofstream(d / "preferences.json") << R"({"n": {"t": "i", "v": 3000000000}})"; },
       {"D/preferences.json: entry \"n\": the integer 3000000000 does not fit in 32 bits"},
       {},
       {"preferences.json"}},
      {"stale temporary files",
       [&](const fs::path& d) {
         fs::create_directories(d / "Arch");
         std::ofstream(d / ("preferences.json.pelvorin-" + ownPid + ".tmp")) << "half";
         std::ofstream(d / "Arch" / ("Archi_1.archi.pelvorin-" + ownPid + ".tmp")) << "half";
         // Ends in .tmp but lacks the pelvorin part with a process number, so the clean-up must
         // leave it alone.
         std::ofstream(d / "notes.tmp") << "the player's";
       },
       {"removed D/preferences.json.pelvorin-" + ownPid + ".tmp", "removed D/Arch/Archi_1.archi.pelvorin-" + ownPid + ".tmp"},
       {"preferences.json.pelvorin-" + ownPid + ".tmp", "Arch/Archi_1.archi.pelvorin-" + ownPid + ".tmp"},
       {"notes.tmp"}},
      {"a folder in place of the preferences",
       [](const fs::path& d) { fs::create_directories(d / "preferences.json"); },
       {"D/preferences.json: is a folder, not a regular file"},
       {},
       {"preferences.json"}},
      {"a named pipe in place of the preferences",
       [](const fs::path& d) { mkfifo((d / "preferences.json").c_str(), 0600); },
       {"D/preferences.json: is a named pipe (FIFO), not a regular file"},
       {},
       {"preferences.json"}},
      {"a named pipe in place of the bindings",
       [](const fs::path& d) { mkfifo((d / "bindings.json").c_str(), 0600); },
       {},
       {},
       {"bindings.json"}},
      {"unreadable preferences",
       [](const fs::path& d) {
         std::ofstream(d / "preferences.json") << "{}";
         // Comes after the write, because the file could not be opened for writing once its
         // permissions are gone.
         fs::permissions(d / "preferences.json", fs::perms::none);
       },
       {geteuid() == 0 ? "" : "D/preferences.json: Permission denied"},  // root reads anything
       {},
       {"preferences.json"}},
  };
  for (const Case& c : cases) {
    fs::path d = dir_ / "data";
    // All cases use the same path, so the damage of the previous one has to go first.
    fs::remove_all(d);
    fs::create_directories(d);
    c.damage(d);
    Outcome o = RunGame({"--headless", "--frames", "5", "--data-dir", d.string()}, dir_ / "run");
    ASSERT_TRUE(o.exited) << c.what << ": " << o.why << "\n" << o.err;
    EXPECT_EQ(o.code, 0) << c.what << "\n" << o.err;
    for (std::string s : c.says) {
      // Puts the real path in place of D/. A leading "D/preferences.json: ..." is joined to d; in
      // "removed D/Arch/..." the match is at 7, so the two characters from 8 on are replaced. A
      // text without D/, such as "preferences.json.damaged", is searched for as it is.
      if (s.rfind("D/", 0) == 0) s = (d / s.substr(2)).string();
      else if (size_t at = s.find(" D/"); at != std::string::npos) s.replace(at + 1, 2, d.string() + "/");
      EXPECT_NE(o.err.find(s), std::string::npos) << c.what << ": missing \"" << s << "\" in\n" << o.err;
    }
    // symlink_status looks at the name without opening it or following a link, so pipes and
    // unreadable files can be checked too.
    for (const auto& f : c.gone) EXPECT_FALSE(fs::exists(fs::symlink_status(d / f))) << c.what << ": " << f;
    for (const auto& f : c.kept) EXPECT_TRUE(fs::exists(fs::symlink_status(d / f))) << c.what << ": " << f;
    // Applies to the folder itself, not to its contents. That is enough for the next remove_all,
    // since deleting a file takes rights on its folder rather than on the file.
    fs::permissions(d, fs::perms::owner_all);
  }
  // The data folder is a file: said at start, and the game still runs.
  std::ofstream(dir_ / "plain-file") << "x";
  Outcome o = RunGame({"--headless", "--frames", "5", "--data-dir", (dir_ / "plain-file").string()}, dir_ / "run");
  ASSERT_TRUE(o.exited) << o.why;
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.err.find("cannot use the data folder " + (dir_ / "plain-file").string()), std::string::npos) << o.err;
}

}  // namespace
