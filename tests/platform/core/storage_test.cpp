// Data folder, atomic writes, reading only regular files, stale temporaries and preferences.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "support/test_data_folder.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "support/world.h"

namespace pel {
namespace {

namespace fs = std::filesystem;

// Exercises file storage and the preferences built on it against real files in a scratch folder.
// The folder's name holds the process id and the test's name, so tests running side by side do not
// meet. Tests reach it either through dir_ directly, to plant or inspect files, or through Storage
// and Preferences, which use it as their data folder. Where a warning is expected, a LogCapture is
// created before the call that should log it.
class StorageTest : public test::World {
 protected:
  // The folder is emptied first, because process ids are reused and an earlier run that broke off
  // may have left files under the same name. Storage is pointed at it only once it exists.
  void SetUp() override {
    World::SetUp();
    dir_ = fs::temp_directory_path() / ("pelvorin-storage-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Storage::SetDataFolder(dir_);
  }
  // Undoes SetUp in reverse: Storage is sent back to the common test folder before this one is
  // deleted, so it is not left pointing at a folder that is gone.
  void TearDown() override {
    Storage::SetDataFolder(pel::test::TestDataFolder());
    fs::remove_all(dir_);
    World::TearDown();
  }
  fs::path dir_;
};

TEST_F(StorageTest, DataFolderFollowsXdgAndOverride) {
  Storage::SetDataFolder({});  // no override: the environment decides
  // The variable belongs to the whole process, so its value is copied before the test changes it
  // and put back afterwards.
  std::string old = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  EXPECT_EQ(Storage::DataFolder(), dir_ / "Pelvorin");
  unsetenv("XDG_DATA_HOME");
  // Without the variable, the folder falls back to the usual place below the home directory.
  EXPECT_EQ(Storage::DataFolder(), fs::path(getenv("HOME")) / ".local/share/Pelvorin");
  if (!old.empty()) setenv("XDG_DATA_HOME", old.c_str(), 1);
  Storage::SetDataFolder(dir_ / "x");
  EXPECT_EQ(Storage::DataFolder(), dir_ / "x");
  // Nothing in the test created this folder, so it must have come from Storage.
  EXPECT_TRUE(fs::is_directory(dir_ / "x"));
}

TEST_F(StorageTest, AtomicWriteReplacesWholeFilesAndLeavesNoTemporary) {
  // The parent folder does not exist yet; the first write has to create it.
  fs::path f = dir_ / "sub" / "save.bin";
  ASSERT_TRUE(Storage::WriteFileAtomic(f, std::string("first")).ok());
  ASSERT_TRUE(Storage::WriteFileAtomic(f, std::string("second")).ok());
  EXPECT_EQ(*Storage::ReadTextFile(f), "second");
  std::vector<std::string> names;
  // Listing the folder finds a leftover under any name, which a check for one particular temporary
  // would not.
  for (const auto& e : fs::directory_iterator(f.parent_path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"save.bin"}) << "no temporary stays behind";
  // The file holds six bytes, so a limit of 3 must fail rather than return a shortened text.
  auto big = Storage::ReadFile(f, 3);
  EXPECT_FALSE(big.ok());
  auto missing = Storage::WriteFileAtomic(dir_ / "nofolder" / "\0x" / "y", std::string("z"));
  (void)missing;
  fs::create_directories(dir_ / "ro");
  // Without write permission on the folder no new file can be created in it, so the write must
  // report failure.
  fs::permissions(dir_ / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  if (::geteuid() != 0) {  // root writes anywhere
    auto st = Storage::WriteFileAtomic(dir_ / "ro" / "f", std::string("z"));
    EXPECT_FALSE(st.ok());
  }
  // Write permission is given back so that TearDown can clear the folder.
  fs::permissions(dir_ / "ro", fs::perms::owner_all);
}

TEST_F(StorageTest, PreferencesPersistAndBadFilesGiveDefaults) {
  Preferences::SetInt("islandNumber", 7);
  Preferences::SetFloat("volume", 0.25f);
  Preferences::SetString("name", "Ada");
  ASSERT_TRUE(Preferences::Save());
  // Changes only the values in memory. Reload must drop it and bring back the 7 from the file.
  Preferences::SetInt("islandNumber", 9);  // not saved
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("islandNumber"), 7);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
  EXPECT_EQ(Preferences::GetString("name"), "Ada");
  // Values keep their type: asking for a string as an int gives the caller's default, as a missing
  // key does.
  EXPECT_EQ(Preferences::GetInt("name", -1), -1) << "a string is not an int";
  EXPECT_EQ(Preferences::GetInt("missing", 3), 3);
  // The temporary stream closes at the end of this statement, so the text is on disk before Reload
  // reads it.
  std::ofstream(dir_ / Preferences::kFileName) << "{ not json";
  LogCapture cap;
  Preferences::Reload();
  // The 7 loaded earlier must be gone as well; a failed load does not leave the old values in
  // place.
  EXPECT_EQ(Preferences::GetInt("islandNumber", -5), -5);
  EXPECT_TRUE(cap.Contains("preferences start empty"));
}

TEST_F(StorageTest, ReadFileRefusesWhatIsNotARegularFileAndSaysWhatItIs) {
  fs::create_directories(dir_ / "folder.bin");
  // Opening a pipe for reading normally waits for a writer. There is none here, so a plain
  // blocking open would hang the test.
  ASSERT_EQ(::mkfifo((dir_ / "pipe.bin").c_str(), 0600), 0);
  std::ofstream(dir_ / "plain.bin") << "abc";
  // The link is followed, and what counts is the type of its target.
  fs::create_symlink(dir_ / "plain.bin", dir_ / "link.bin");
  struct Case {
    const char* name;
    const char* expected;  // fragment of the error; empty when the read succeeds
  } cases[] = {{"folder.bin", "folder.bin: is a folder, not a regular file"},
               {"pipe.bin", "pipe.bin: is a named pipe (FIFO), not a regular file"},  // and does not block
               {"missing.bin", "cannot open "},
               {"plain.bin", ""},
               {"link.bin", ""}};
  for (const Case& c : cases) {
    auto r = Storage::ReadFile(dir_ / c.name);
    if (*c.expected == 0) {
      ASSERT_TRUE(r.ok()) << c.name << ": " << r.error();
      EXPECT_EQ(std::string(r->begin(), r->end()), "abc");
    } else {
      ASSERT_FALSE(r.ok()) << c.name;
      EXPECT_NE(r.error().find(c.expected), std::string::npos) << c.name << ": " << r.error();
      EXPECT_NE(r.error().find((dir_ / c.name).string()), std::string::npos) << "names the file: " << r.error();
    }
  }
  auto big = Storage::ReadFile(dir_ / "plain.bin", 2);
  ASSERT_FALSE(big.ok());
  EXPECT_NE(big.error().find("larger than 2 bytes"), std::string::npos) << big.error();
}

TEST_F(StorageTest, OpeningTheDataFolderRemovesOnlyStaleTemporariesOfOurs) {
  fs::path d = dir_ / "fresh";
  fs::create_directories(d / "saves");
  // 999999999 is above any process id the kernel hands out; our own id was a predecessor's.
  std::string ownPid = std::to_string(::getpid()), livePid = std::to_string(::getppid());
  // One of these lies in a subfolder, so the sweep has to look below the top level too.
  const std::vector<std::string> stale = {"preferences.json.pelvorin-999999999.tmp", "saves/slot.bin.pelvorin-999999999.tmp",
                                          "bindings.json.pelvorin-" + ownPid + ".tmp"};
  const std::vector<std::string> kept = {"notes.tmp",                              // the player's
                                         "save.bin.tmp",                           // not our pattern
                                         "a.pelvorin-12x.tmp", ".pelvorin-1.tmp",  // not a process id
                                         "stats.bin.pelvorin-" + livePid + ".tmp",  // its writer still runs
                                         "preferences.json"};
  for (const auto& n : stale) std::ofstream(d / n) << "x";
  for (const auto& n : kept) std::ofstream(d / n) << "x";
  // Capturing starts before the folder is set, so the messages are caught whichever of the next
  // two calls does the sweep.
  LogCapture cap;
  Storage::SetDataFolder(d);
  EXPECT_EQ(Storage::DataFolder(), d);
  for (const auto& n : stale) {
    EXPECT_FALSE(fs::exists(d / n)) << n;
    EXPECT_TRUE(cap.Contains((d / n).string())) << "the log names " << n;
  }
  for (const auto& n : kept) EXPECT_TRUE(fs::exists(d / n)) << n;
  // A write interrupted after this (simulated) is swept the next time the folder is opened.
  std::ofstream(d / stale[0]) << "x";
  // Moving to another folder and back makes Storage open this one anew, which is when it sweeps.
  Storage::SetDataFolder(dir_);
  (void)Storage::DataFolder();
  Storage::SetDataFolder(d);
  (void)Storage::DataFolder();
  EXPECT_FALSE(fs::exists(d / stale[0]));
}

// Each line of a preferences file read back: value kept, or dropped with a warning naming the
// file and the entry.
TEST_F(StorageTest, PreferencesEntriesThatDoNotFitAreReportedNotWrapped) {
  // One entry of the file: "t" gives the type (i, f or s) and "v" the value. The table covers both
  // ends of the 32-bit range and the first value below it, as well as values of the wrong type.
  struct Case {
    const char* key;
    const char* entry;
    const char* warning;  // empty: read as is
  } cases[] = {
      {"max", R"({"t": "i", "v": 2147483647})", ""},
      {"min", R"({"t": "i", "v": -2147483648})", ""},
      {"big", R"({"t": "i", "v": 3000000000})", "the integer 3000000000 does not fit in 32 bits"},
      {"low", R"({"t": "i", "v": -2147483649})", "the integer -2147483649 does not fit in 32 bits"},
      {"huge", R"({"t": "i", "v": 18446744073709551615})", "the integer 18446744073709551615 does not fit in 32 bits"},
      {"half", R"({"t": "i", "v": 2.5})", "expected an integer, not 2.5"},
      {"vol", R"({"t": "f", "v": 0.5})", ""},
      {"wholeFloat", R"({"t": "f", "v": 3})", ""},
      {"farFloat", R"({"t": "f", "v": 3.5e38})", "the number 3.5e+38 does not fit a float"},
      {"textFloat", R"({"t": "f", "v": "0.5"})", "expected a number"},
      {"name", R"({"t": "s", "v": "Ada"})", ""},
      {"numName", R"({"t": "s", "v": 7})", "expected a string, not 7"},
      {"odd", R"({"t": "b", "v": true})", "unknown type \"b\""},
      {"bare", R"(7)", "expected {"},
  };
  std::string text = "{";
  // The text starts as a lone brace, so a size above 1 means an entry is already there and a comma
  // is needed.
  for (const Case& c : cases) text += std::string(text.size() > 1 ? "," : "") + "\"" + c.key + "\": " + c.entry;
  std::ofstream(dir_ / Preferences::kFileName) << text << "}";
  LogCapture cap;
  Preferences::Reload();
  for (const Case& c : cases) {
    // The warning has the form file, entry, reason. Contains looks for a fragment, so a reason in
    // the table may be just the start of the real one, as with "expected {".
    std::string line = (dir_ / Preferences::kFileName).string() + ": entry \"" + c.key + "\": " + c.warning;
    if (*c.warning == 0) {
      EXPECT_TRUE(Preferences::HasKey(c.key)) << c.key;
      // The quotes around the key keep a warning about a longer key from matching.
      EXPECT_FALSE(cap.Contains("entry \"" + std::string(c.key) + "\"")) << c.key;
    } else {
      EXPECT_FALSE(Preferences::HasKey(c.key)) << c.key;
      EXPECT_TRUE(cap.Contains(line)) << "missing warning: " << line;
    }
  }
  EXPECT_EQ(Preferences::GetInt("max"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
  // sign would have a wider type.
  EXPECT_EQ(Preferences::GetInt("min"), -2147483647 - 1);
  EXPECT_EQ(Preferences::GetInt("big", 5), 5) << "no wrap to -1294967296";
  EXPECT_FLOAT_EQ(Preferences::GetFloat("wholeFloat"), 3.0f);
  EXPECT_EQ(Preferences::GetString("name"), "Ada");
}

// Damage is noticed on Reload, which only warns; the old file is moved aside by the next Save,
// just before a new one takes its name. A single entry that cannot be read is enough, since saving
// would otherwise lose it for good. In the last case 1e400 is far above the largest double, about
// 1.8e308.
TEST_F(StorageTest, ADamagedPreferencesFileIsKeptAsideBeforeItIsReplaced) {
  const fs::path file = dir_ / Preferences::kFileName, aside = dir_ / "preferences.json.damaged";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {{"broken JSON", "{ \"volume\": {\"t\": \"f\", \"v\": 0.5}, "},
               {"not an object", "[1, 2]"},
               {"one bad entry", R"({"big": {"t": "i", "v": 3000000000}, "vol": {"t": "f", "v": 0.5}})"},
               {"a number beyond a double", R"({"big": {"t": "f", "v": 1e400}})"}};
  for (const Case& c : cases) {
    // Removes the copy from the case before, so that finding one later proves this case made it.
    fs::remove(aside);
    // Binary mode and truncation put exactly these bytes in the file, which the comparison with
    // the kept copy relies on.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    LogCapture cap;
    Preferences::Reload();
    EXPECT_TRUE(cap.Contains(file.string())) << c.what << ": the warning names the file";
    EXPECT_TRUE(cap.Contains("preferences.json.damaged")) << c.what << ": and says where it will be kept";
    Preferences::SetInt("islandNumber", 3);
    ASSERT_TRUE(Preferences::Save()) << c.what;
    ASSERT_TRUE(fs::exists(aside)) << c.what;
    EXPECT_EQ(*Storage::ReadTextFile(aside), c.text) << c.what << ": the damaged file, unchanged";
    // Reads the new file back, which shows it is valid and clears the damaged state before the
    // second save.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("islandNumber"), 3) << c.what;
    // The file now written is sound: saving again keeps no second copy.
    fs::remove(aside);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(fs::exists(aside)) << c.what;
  }
  // A sound file is replaced in place.
  Preferences::Reload();
  Preferences::SetInt("islandNumber", 4);
  ASSERT_TRUE(Preferences::Save());
  EXPECT_FALSE(fs::exists(aside));
  // Unreadable (a folder where the file should be): reported, and moved aside on save.
  fs::remove(file);
  fs::create_directories(file);
  LogCapture cap;
  Preferences::Reload();
  EXPECT_TRUE(cap.Contains(file.string() + ": is a folder")) << "the reason is given";
  ASSERT_TRUE(Preferences::Save());
  EXPECT_TRUE(fs::is_directory(aside));
  EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(StorageTest, PreferencesSaveAnyBytesWithoutFailing) {
  // The bytes FF and FE cannot occur in UTF-8, while JSON text must be UTF-8, so they cannot be
  // written as they are.
  Preferences::SetString("name", std::string("Ad\xff\xfe", 4));  // not UTF-8
  // C3 opens a two-byte sequence that is cut off here, which tests a broken key as well as a
  // broken value.
  Preferences::SetString(std::string("k\xc3", 2), "v");
  ASSERT_TRUE(Preferences::Save());
  // Memory still holds the original bytes; only reading the file back shows what was stored.
  Preferences::Reload();
  // Only the intact start is compared, so the test does not fix what the two bad bytes turn into.
  EXPECT_EQ(Preferences::GetString("name").substr(0, 2), "Ad");
  // EF BF BD is U+FFFD in UTF-8. The key itself changes on its way through the file, so it is
  // found under the new spelling.
  EXPECT_TRUE(Preferences::HasKey("k\xef\xbf\xbd")) << "the broken byte becomes U+FFFD";
}

}  // namespace
}  // namespace pel
