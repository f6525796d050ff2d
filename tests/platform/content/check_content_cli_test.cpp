// Broken inputs through the real binary: check-content on a fixture folder per case and a headless
// start with a broken bindings.json in the data folder. Each ends as stated, with a message naming
// the file, never by a signal, and a check goes on past what it reports.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace pel {
namespace {

namespace fs = std::filesystem;

// Runs the game binary as a child process on damaged input and judges it by exit code and printed
// text. For check-content, a table pairs a function that damages a fixture folder with the
// messages expected. The test seeds the folder with healthy files and one broken file that sorts
// last, applies the damage, then counts messages and the error total. The headless test instead
// writes a broken bindings.json to a data folder and expects exit code 0. Folders and logs lie
// under PELVORIN_TEST_OUTPUT, and a folder is wiped before use.
struct RunResult {
  int code = -1;  ///< the exit code; -1 when the process ended by a signal
  std::string output;
};

// Runs the game binary with a time limit (a check that blocks on a FIFO fails instead of hanging).
RunResult RunGame(const std::string& args, const fs::path& log) {
  // exec makes timeout take the shell's place, so the status read below is its own. KILL can't be
  // caught by a stuck process. The quotes keep paths with spaces whole, 2>&1 must follow the
  // redirection to the log for stderr to land there too, and /dev/null gives a read from stdin an
  // immediate end.
  const std::string cmd = "exec timeout -s KILL 60 '" + std::string(PELVORIN_EXE) + "' " + args + " > '" +
                          log.string() + "' 2>&1 < /dev/null";
  // system() waits for the child and returns a wait status, not an exit code, hence the W macros.
  const int status = std::system(cmd.c_str());
  RunResult r;
  // Codes from 124 up belong to timeout and the shell: 124 to 127 for a time-out or a command that
  // couldn't be run, 128 plus the number for a signal, so a segmentation fault gives 139. They
  // leave code at -1, as does a status that isn't a normal exit.
  if (WIFEXITED(status) && WEXITSTATUS(status) < 124) r.code = WEXITSTATUS(status);
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  r.output = ss.str();
  return r;
}

// Counts matches of part, resuming one character after each hit, so overlapping ones count too:
// "aa" occurs twice in "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// One content folder on disk. There is no clean-up on destruction, so the folder stays for
// inspection until the next run wipes it.
class Fixture {
 public:
  // The name becomes a folder, so two cases with the same name would wipe each other's. remove_all
  // does nothing if the folder is absent, and it removes symbolic links without following them,
  // which matters for the link loop a previous run left.
  explicit Fixture(const std::string& name) : root_(fs::path(PELVORIN_TEST_OUTPUT) / "cli-content" / name) {
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  // Creates parent folders as needed and replaces an existing file, which lets a case overwrite a
  // seeded one. Binary mode keeps the bytes as given, so the line and column numbers in the
  // messages hold.
  void Write(const std::string& file, const std::string& text) const {
    fs::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file, std::ios::binary) << text;
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

const std::string kTemplate = R"({ "name": "Fine" })";
// Checked last (by name), broken on purpose: reported means the scan went on to the end.
const std::string kLastFile = "zz/last.json";
// The key is "childs", so the file parses as JSON and fails in the check of its keys.
const std::string kLastError = "[content] zz/last.json: childs: unknown key";

// make gets the folder after it is seeded. messages must list each error the damage causes,
// because the test also compares the total.
struct CheckCase {
  std::string name;
  std::function<void(const Fixture&)> make;
  std::vector<std::string> messages;  ///< each must be printed exactly once
};

// Lists one language, so a case that writes this file must write i18n/en.json as well, or the
// absent table would be a further error.
const std::string kLanguages = R"({ "fallback": "en", "languages": [ { "code": "en", "name": "English" } ] })";
// Healthy, and seeded for each case so that the style sheet cases replace it and the others add no
// error through it.
const std::string kStyles = R"({ "styles": { "POS": { "open": "<b>", "close": "</b>" } } })";
const std::string kBindings =
    R"({ "version": 1, "actions": [ { "name": "Undo", "type": "button", "bindings": [ { "key": "Ctrl+Z" } ] } ] })";

std::vector<CheckCase> CheckCases() {
  return {
      {"number beyond a double in a template",
       [](const Fixture& f) { f.Write("prefabs/house.json", R"({ "name": "House", "layer": 1e400 })"); },
       {"[content] prefabs/house.json: line 1, column 29: expected a number within a double's range, got 1e400"}},
      {"number beyond a double in the bindings",
       [](const Fixture& f) {
         // Unlike the template case above, the bindings message gives a JSON path and a float's
         // range, not a line and column.
         f.Write("input/bindings.json",
                 R"({ "actions": [ { "name": "Undo", "type": "button", "bindings": [ { "key": "Z", "scale": 1e999 } ] } ] })");
       },
       {"[content] input/bindings.json: actions[0].bindings[0].scale: expected a number within a float's range "
        "(up to 3.4e38), got 1e999"}},
      {"number beyond a double in a term table",
       [](const Fixture& f) {
         f.Write("i18n/languages.json", kLanguages);
         // On the second line the key takes columns 3 to 13, the colon 14 and a space 15, so the
         // number starts at column 16, its minus sign included.
         f.Write("i18n/en.json", "{ \"terms\": {\n  \"Menu/Play\": -1e999 } }");
       },
       {"[i18n] i18n/en.json: line 2, column 16: expected a number within a double's range, got -1e999"}},
      {"number beyond a double in a mesh radius",
       [](const Fixture& f) { f.Write("meshes/rock.json", R"({ "kit": "icosphere", "radius": 32e321e })"); },
       {"[content] meshes/rock.json: line 1, column 33: expected a number within a double's range, got 32e321"}},
      {"mesh radius beyond a float",
       [](const Fixture& f) { f.Write("meshes/rock.json", R"({ "kit": "icosphere", "radius": 3.5e38 })"); },
       {"[content] meshes/rock.json: radius: expected a number above 0 and up to 1000"}},
      {"int field beyond 32 bits",
       [](const Fixture& f) {
         // 4294967296 is 2^32, which would wrap to 0 in a 32-bit int; the range error shows that
         // it isn't narrowed silently.
         f.Write("prefabs/house.json", R"({ "components": [ { "type": "Building", "iBaseScore": 4294967296 } ] })");
       },
       {"[content] prefabs/house.json: components[0].iBaseScore: expected an int from -2147483648 to 2147483647"}},
      {"float field beyond a float",
       [](const Fixture& f) {
         // 3.5e38 is an ordinary double but lies above the largest float, about 3.4e38, so parsing
         // succeeds and the field check refuses it.
         f.Write("materials/m.json", R"({ "type": "Material", "floats": { "_Round": 3.5e38 } })");
       },
       {"[content] materials/m.json: floats._Round: expected a number that fits a float"}},
      {"symbolic link loop to a folder above",
       [](const Fixture& f) { fs::create_directory_symlink(".", f.root() / "loop"); },
       {"[content] loop: a symbolic link loop"}},
      {"symbolic links that point at each other",
       [](const Fixture& f) {
         // The targets are relative to the links' own folder, and a link may be made before its
         // target exists. Following either one leads back to itself, so both names are reported.
         fs::create_symlink("b.json", f.root() / "a.json");
         fs::create_symlink("a.json", f.root() / "b.json");
       },
       {"[content] a.json: a symbolic link loop", "[content] b.json: a symbolic link loop"}},
      {"dangling symbolic link",
       [](const Fixture& f) { fs::create_symlink("gone.json", f.root() / "prefabs" / "gone_link.json"); },
       {"[content] prefabs/gone_link.json: a dangling symbolic link"}},
      {"FIFO",
       [](const Fixture& f) { ASSERT_EQ(mkfifo((f.root() / "prefabs" / "pipe.json").c_str(), 0600), 0); },
       {"[content] prefabs/pipe.json: not a regular file (a FIFO)"}},
      {"folder named like a content file",
       [](const Fixture& f) { fs::create_directories(f.root() / "prefabs" / "x.json"); },
       {"[content] prefabs/x.json: a folder, not a content file"}},
      {"unknown key in the style sheet",
       [](const Fixture& f) { f.Write("ui/styles.json", R"({ "styles": { "POS": { "open": "<b>", "clsoe": "</b>" } } })"); },
       {"[ui] ui/styles.json: styles.POS.clsoe: unknown key"}},
      {"syntax error in the style sheet",
       [](const Fixture& f) { f.Write("ui/styles.json", "{ \"styles\": {\n  \"POS\": { \"open\" \"<b>\" } } }"); },
       {"[ui] ui/styles.json: line 2, column 23: syntax error"}},
      {"syntax error in a term table",
       [](const Fixture& f) {
         f.Write("i18n/languages.json", kLanguages);
         f.Write("i18n/en.json", "{ \"terms\": {\n  \"Menu/Play\": \"Play\",\n } }");
       },
       {"[i18n] i18n/en.json: line 3, column 2: syntax error"}},
      {"syntax error in the bindings",
       [](const Fixture& f) { f.Write("input/bindings.json", "{ \"actions\": [\n  { \"name\": \"Undo\" ]\n}"); },
       {"[content] input/bindings.json: (root): not valid JSON: line 2, column 20: syntax error"}},
      {"language without its table",
       [](const Fixture& f) {
         f.Write("i18n/languages.json",
                 R"({ "languages": [ { "code": "en", "name": "English" }, { "code": "de", "name": "German" } ] })");
         // Only the table for "en" is written, so the error is for the second entry, languages[1].
         f.Write("i18n/en.json", R"({ "terms": { "Menu/Play": "Play" } })");
       },
       {"[i18n] i18n/languages.json: languages[1]: the language has no term table i18n/de.json"}},
      {"unknown shader name",
       [](const Fixture& f) { f.Write("materials/m.json", R"({ "type": "Material", "shader": "Standrad" })"); },
       {"[content] materials/m.json: shader: expected one of Standard"}},
      {"one broken file needed by three",
       [](const Fixture& f) {
         // Two numbers fit none of the accepted colour forms.
         f.Write("materials/stone.json", R"({ "type": "Material", "color": [1, 1] })");
         // Three prefabs use the same broken material. The error must still be printed once, with
         // the count of dependents and the first of them, a.json.
         for (const char* name : {"a", "b", "c"})
           f.Write(std::string("prefabs/") + name + ".json",
                   R"({ "components": [ { "type": "MeshRenderer", "materials": ["@materials/stone"] } ] })");
       },
       {"[content] materials/stone.json: color: expected [r, g, b], [r, g, b, a], \"#RRGGBB\" or \"#RRGGBBAA\" "
        "(3 files depend on it; first needed by prefabs/a.json: components[0].materials[0])"}},
  };
}

TEST(CheckContentCliTest, BrokenInputsAreReportedByFileAndTheCheckGoesOn) {
  for (const CheckCase& c : CheckCases()) {
    SCOPED_TRACE(c.name);
    std::string folder = c.name;
    for (char& ch : folder)
      if (ch == ' ') ch = '_';
    Fixture f(folder);
    // The seeds come before make, which may overwrite them or rely on their folders.
    f.Write("prefabs/fine.json", kTemplate);
    f.Write("ui/styles.json", kStyles);
    f.Write("input/bindings.json", kBindings);
    f.Write(kLastFile, R"({ "childs": [] })");
    c.make(f);
    // The log goes beside the folder, not into it, so that the check doesn't scan its own output.
    RunResult r = RunGame("check-content '" + f.root().string() + "'", f.root().string() + ".log");
    // 1 means that errors were found and the process ended by itself; a crash or time-out would
    // give -1.
    EXPECT_EQ(r.code, 1) << r.output;
    for (const std::string& m : c.messages) EXPECT_EQ(Count(r.output, m), 1) << m << "\n" << r.output;
    EXPECT_EQ(Count(r.output, kLastError), 1) << "the check went on to the last file\n" << r.output;
    // The 1 added is for the last file, so a case with one message expects " 2 errors". The
    // leading space keeps "12 errors" from matching.
    EXPECT_NE(r.output.find(" " + std::to_string(c.messages.size() + 1) + " errors"), std::string::npos)
        << "one line per error, no repeats\n" << r.output;
  }
}

TEST(CheckContentCliTest, AnUnreadableFolderIsReportedAndTheCheckGoesOn) {
  // Root bypasses permission bits, so the folder would be readable and there would be nothing to
  // report.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  Fixture f("unreadable_folder");
  f.Write("a/locked/x.json", kTemplate);
  f.Write(kLastFile, R"({ "childs": [] })");
  // Must follow the writes, which need access to the folder.
  fs::permissions(f.root() / "a" / "locked", fs::perms::none);
  RunResult r = RunGame("check-content '" + f.root().string() + "'", f.root().string() + ".log");
  // Access is restored before the expectations, so that the next run's remove_all can empty the
  // folder whatever the outcome.
  fs::permissions(f.root() / "a" / "locked", fs::perms::owner_all);
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_EQ(Count(r.output, "[content] a/locked: unreadable folder"), 1) << r.output;
  EXPECT_EQ(Count(r.output, kLastError), 1) << r.output;
}

// Each message starts with "bindings.json", so that joining it to the data folder's path gives the
// text to look for.
struct StartCase {
  std::string name;
  std::string bindings;               ///< the data folder's bindings.json
  std::vector<std::string> messages;  ///< each must be logged, after the file's path
};

TEST(HeadlessStartCliTest, ABrokenBindingsFileIsReportedAndTheGameRunsOn) {
  // SCALE is a placeholder for raw text, which allows numbers that no C++ double could hold and
  // malformed ones such as -32e321e.
  const std::string undo = R"({ "name": "Undo", "type": "button", "bindings": [ { "key": "U", "scale": SCALE } ] })";
  // Joins the text before SCALE, the given number and the text after it; 5 is the length of
  // "SCALE".
  auto with = [&](const std::string& scale) { return undo.substr(0, undo.find("SCALE")) + scale + undo.substr(undo.find("SCALE") + 5); };
  // A number too large costs one action its custom bindings, while a syntax error is reported for
  // the whole file at (root). In the last case the second line has three characters, so the input
  // ends at column 4.
  const StartCase cases[] = {
      {"number beyond a double", R"({ "version": 1, "actions": [ )" + with("1e999") + "] }",
       {"bindings.json: actions[0].bindings[0].scale: expected a number within a float's range (up to 3.4e38), got 1e999",
        "bindings.json: \"Undo\" keeps its default bindings"}},
      {"negative number beyond a double", R"({ "version": 1, "actions": [ )" + with("-32e321e") + "] }",
       {"bindings.json: (root): not valid JSON: line 1, column"}},
      {"number beyond a float", R"({ "version": 1, "actions": [ )" + with("3.5e38") + "] }",
       {"bindings.json: actions[0].bindings[0].scale: expected a number within a float's range (up to 3.4e38), got 3.5e+38",
        "bindings.json: \"Undo\" keeps its default bindings"}},
      {"version beyond a double", R"({ "version": 1e400, "actions": [ ] })", {"bindings.json: version: expected 1, got 1e400"}},
      {"not JSON", "{ \"actions\": [\n  {", {"bindings.json: (root): not valid JSON: line 2, column 4"}},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string folder = c.name;
    for (char& ch : folder)
      if (ch == ' ') ch = '_';
    const fs::path data = fs::path(PELVORIN_TEST_OUTPUT) / "cli-data-broken" / folder;
    // Starts from an empty data folder, so files left by an earlier run can't influence this one.
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "bindings.json") << c.bindings;
    RunResult r = RunGame("--headless --frames 5 --data-dir '" + data.string() + "'", data.string() + ".log");
    // The same kind of fault that makes check-content return 1 must not stop the game: it ends
    // normally with 0.
    EXPECT_EQ(r.code, 0) << r.output;
    // Searches for the full path plus message, and unlike the check-content test accepts repeats.
    for (const std::string& m : c.messages)
      EXPECT_NE(r.output.find((data / m).string()), std::string::npos) << m << "\n" << r.output;
  }
}

}  // namespace
}  // namespace pel
