// Interop with the standard .NET BinaryFormatter (run under Mono): each side reads the other's
// save, statistics and settings files to the same values.
#include <gtest/gtest.h>

#include <fstream>

#include "persistence/game_files.h"
#include "persistence/mono_peer.h"
#include "persistence/nrbf_reader.h"
#include "persistence/record_json.h"
#include "persistence/sample_records.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Exchanges files with the real BinaryFormatter in both directions and compares the values as
// JSON. InteropBase builds the peer program and a folder for the running test. One suite encodes
// our sample and lets the peer dump and rewrite it, while the other lets the peer write a file,
// which our decoder and the peer's own dump must then agree on.
std::vector<uint8_t> ReadAll(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class InteropBase : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string why;
    fs::path out = PELVORIN_TEST_OUTPUT;
    peer_ = mono_peer::Peer(PELVORIN_SOURCE_DIR, out / "mono-peer", why);
    if (!peer_) {
      // A machine without Mono skips, while a failed build is a real failure. The choice rests on
      // the words "not installed" in the text Peer sets, so the two must change together.
      if (why.find("not installed") != std::string::npos) GTEST_SKIP() << why;
      FAIL() << why;
    }
    // The test name includes the parameter, as in ".../fresh_save", so kinds do not overwrite each
    // other's files.
    dir_ = out / "nrbf-interop" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir_);
  }

  static GameFile Sample(const std::string& kind) {
    if (kind == "save") return sample::FilledSaveGame();
    if (kind == "fresh-save") return SaveGame();
    if (kind == "stats") return sample::FilledStats(true, 7);
    if (kind == "settings") return sample::FilledSettings();
    // Any other kind lands here, which is how "fresh-settings" gets a default record.
    return SettingsManager::SettingsData();
  }

  Json MonoDump(const fs::path& file) {
    std::string out;
    EXPECT_TRUE(mono_peer::Run(*peer_, "dump '" + file.string() + "'", out)) << out;
    // With exceptions off, text that is not JSON gives a discarded value. Run merges standard
    // error into the text, so a peer message ends up here too.
    return Json::parse(out, nullptr, false);
  }

  // Set by SetUp; a skip or failure there keeps the test body from running, so the tests
  // dereference it unchecked.
  std::optional<fs::path> peer_;
  fs::path dir_;
};

// Two empty subclasses let each direction have its own list of kinds.
class NrbfInteropOurFiles : public InteropBase {};
class NrbfInteropTheirFiles : public InteropBase {};

TEST_P(NrbfInteropOurFiles, BinaryFormatterReadsThemToTheSameValues) {
  GameFile record = Sample(GetParam());
  fs::path file = dir_ / "ours.bin";
  std::vector<uint8_t> bytes = EncodeGameFile(record);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  Json mono = MonoDump(file);
  ASSERT_FALSE(mono.is_discarded());
  EXPECT_EQ(mono, RecordJson(record)) << mono.dump() << "\n" << RecordJson(record).dump();

  // Given the record it read from our file, the standard writer produces our bytes exactly.
  fs::path again = dir_ / "again.bin";
  std::string out;
  ASSERT_TRUE(mono_peer::Run(*peer_, "again '" + file.string() + "' '" + again.string() + "'", out)) << out;
  // Equal bytes demand more than equal values: ids, record order and array lengths must match too.
  EXPECT_EQ(ReadAll(again), bytes);
}

TEST_P(NrbfInteropTheirFiles, OurReaderReadsThemToTheSameValues) {
  const std::string& kind = GetParam();
  fs::path file = dir_ / "mono.bin";
  std::string out;
  ASSERT_TRUE(mono_peer::Run(*peer_, "write " + kind + " '" + file.string() + "'", out)) << out;
  std::vector<uint8_t> bytes = ReadAll(file);
  // The kind is not passed in, so the decoder must tell the record type from the bytes.
  pel::Result<GameFile> ours = DecodeGameFile(bytes);
  ASSERT_TRUE(ours.ok()) << ours.error();
  Json mono = MonoDump(file);
  EXPECT_EQ(RecordJson(*ours), mono) << RecordJson(*ours).dump() << "\n" << mono.dump();

  // The peer's files hold lists whose arrays are longer than their size, some with stale
  // values past it; make sure they really do.
  auto g = NrbfReader::Parse(bytes);
  ASSERT_TRUE(g.ok());
  size_t longer = 0;
  for (const NrbfObject& list : g->objects) {
    if (list.kind != NrbfObject::Kind::Class || g->ClassOf(list).name.rfind("System.Collections", 0) != 0) continue;
    // Member values lie in one flat array from list.first on: the reference to _items, then _size.
    // An array of 4 slots with _size 3 counts as longer.
    const NrbfObject* items = g->Find(g->values[list.first].i32);
    if (items && items->length > uint32_t(g->values[list.first + 1].i32)) ++longer;
  }
  if (kind == "save" || kind == "stats") {
    EXPECT_GE(longer, 2u);
  }
}

std::string KindName(const ::testing::TestParamInfo<std::string>& info) {
  std::string n = info.param;
  // Test names may not contain dashes, so "fresh-save" becomes "fresh_save".
  for (char& c : n)
    if (c == '-') c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Kinds, NrbfInteropOurFiles,
                         ::testing::Values("save", "fresh-save", "stats", "settings", "fresh-settings"), KindName);
// These kinds go straight to the peer's write command and never through Sample, so the peer must
// know each name.
INSTANTIATE_TEST_SUITE_P(Kinds, NrbfInteropTheirFiles, ::testing::Values("save", "stats", "settings", "settings-null"),
                         KindName);

}  // namespace
