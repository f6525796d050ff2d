// The inspect subcommand: JSON of a file, rewriting in the current layout, clean failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persistence/game_files.h"
#include "persistence/nrbf_format.h"
#include "persistence/record_json.h"
#include "persistence/sample_records.h"
#include "platform/app/app.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Runs the inspect subcommand inside the test process and checks its exit code, standard output
// and standard error. Write puts encoded bytes into a file, and Inspect finds the command in the
// shared table, captures both streams around the call and hands back the text. The tests compare
// the printed JSON with RecordJson of the same record, so they cover the command and not the JSON
// layout alone.
int Inspect(const std::vector<std::string>& args, std::string& out, std::string& err) {
  for (const auto& c : pel::Commands()) {
    if (c.name != "inspect") continue;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int rc = c.run(args);
    // Text still held in the stdio buffer must reach the capture before it is read back.
    fflush(stdout);
    out = ::testing::internal::GetCapturedStdout();
    err = ::testing::internal::GetCapturedStderr();
    return rc;
  }
  // A function returning int cannot use the fatal macros, so it records a failure and returns -1,
  // which matches neither 0 nor 1, the codes the tests expect.
  ADD_FAILURE() << "no inspect command";
  return -1;
}

fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
  fs::path dir = fs::path(PELVORIN_TEST_OUTPUT) / "nrbf-inspect";
  fs::create_directories(dir);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before a
  // caller opens the path.
  std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return dir / name;
}

TEST(NrbfInspect, PrintsEveryFieldInDeclarationOrder) {
  SaveGame g = sample::FilledSaveGame();
  std::string out, err;
  ASSERT_EQ(Inspect({Write("save.bin", EncodeSaveGame(g)).string()}, out, err), 0) << err;
  Json j = Json::parse(out);
  ASSERT_EQ(j.size(), 36u);
  // ordered_json keeps keys in the order they were parsed, so the first and last key reveal the
  // printed order.
  EXPECT_EQ(j.begin().key(), "liIStructIds");
  EXPECT_EQ((--j.end()).key(), "bApplyFileDone");
  // The extremes of int32 would show a lost sign or a narrowed value.
  EXPECT_EQ(j["randomStateBeforeColorGen"], Json::parse(R"({"s0":-2147483648,"s1":2147483647,"s2":0,"s3":1})"));
  EXPECT_EQ(j["liSeriTransOfPlaceables"].size(), 5u);  // the size, not the capacity
  // Widening a float to double is exact, so equality holds if the printed digits are enough to
  // restore the value.
  EXPECT_EQ(j["liSeriTransOfPlaceables"][1]["sqRotation"]["fW"], double(g.liSeriTransOfPlaceables[1].sqRotation.fW));
  EXPECT_EQ(j["statsMatch"]["liIPlacedBuildings"], Json::parse("[3,4,-1,5]"));
  EXPECT_EQ(j, RecordJson(g));

  ASSERT_EQ(Inspect({Write("settings.bin", EncodeSettingsData({})).string()}, out, err), 0) << err;
  j = Json::parse(out);
  EXPECT_TRUE(j["gameplayData"]["currentLanguage"].is_null());
  EXPECT_TRUE(j["videoData"]["resolution"].is_null());
}

TEST(NrbfInspect, RewriteWritesTheCurrentLayout) {
  // An older layout: the root lacks every member but one.
  std::vector<uint8_t> old = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, 12, 2, 0, 0, 0};
  // One length byte is enough only while the name is under 128 bytes, since lengths are stored in
  // groups of seven bits.
  old.push_back(uint8_t(NrbfNames::kGameLibrary.size()));
  old.insert(old.end(), NrbfNames::kGameLibrary.begin(), NrbfNames::kGameLibrary.end());
  // Class record with id 1, the root named in the header: one member iScore, type code 8 (Int32),
  // library 2, value 0x39 = 57, then end record 11.
  for (uint8_t c : std::vector<uint8_t>{5, 1, 0, 0, 0, 8, 'S', 'a', 'v', 'e', 'G', 'a', 'm', 'e', 1, 0, 0, 0, 6,
                                        'i', 'S', 'c', 'o', 'r', 'e', 0, 8, 2, 0, 0, 0, 0x39, 0, 0, 0, 11})
    old.push_back(c);
  fs::path in = Write("old.bin", old), outFile = in.parent_path() / "old-rewritten.bin";
  std::string out, err;
  ASSERT_EQ(Inspect({in.string(), "--rewrite", outFile.string()}, out, err), 0) << err;
  std::ifstream f(outFile, std::ios::binary);
  std::vector<uint8_t> rewritten((std::istreambuf_iterator<char>(f)), {});
  auto r = DecodeSaveGame(rewritten);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->iScore, 0x39);
  // Comparing whole encodings also covers the members the old file lacked.
  EXPECT_EQ(rewritten, EncodeSaveGame(*r));
  EXPECT_EQ(Json::parse(out), RecordJson(*r));
}

TEST(NrbfInspect, FailsWithTheDecodersMessage) {
  std::vector<uint8_t> bytes = EncodeStats(Stats(true));
  bytes.resize(bytes.size() / 2);
  std::string out, err;
  EXPECT_EQ(Inspect({Write("cut.stats", bytes).string()}, out, err), 1);
  EXPECT_NE(err.find("byte "), std::string::npos) << err;
  // Nothing may be printed before decoding has succeeded, so a cut file leaves no partial JSON.
  EXPECT_EQ(out, "");
  EXPECT_EQ(Inspect({(fs::path(PELVORIN_TEST_OUTPUT) / "no-such-file").string()}, out, err), 1);
}

}  // namespace
