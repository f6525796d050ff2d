// A save written by a real run (placements, an opened pack, a travel) is read by the standard .NET
// BinaryFormatter under Mono to the same values, field by field.
#include "persistence/mono_peer.h"
#include "persistence/run_persistence_fixture.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;

class RealRunInterop : public RunOnGeneratedIsland {};

TEST_F(RealRunInterop, TheBinaryFormatterReadsARealAutosaveToTheSameValues) {
  std::string why;
  const fs::path out = PELVORIN_TEST_OUTPUT;
  const std::optional<fs::path> peer = mono_peer::Peer(PELVORIN_SOURCE_DIR, out / "mono-peer", why);
  if (!peer) {
    if (why.find("not installed") != std::string::npos) GTEST_SKIP() << why;
    FAIL() << why;
  }
  ASSERT_TRUE(PlaceOne());
  ASSERT_TRUE(PlaceOne());
  TravelThroughTheUi();
  OpenWaitingPack();
  ASSERT_TRUE(PlaceOne());

  const fs::path copy = out / "real-run-autosave.island";
  ASSERT_TRUE(Storage::WriteFileAtomic(copy, Bytes(Autosave())));
  const SaveGame ours = Decoded(copy);
  ASSERT_FALSE(ours.liIStructIds.empty());
  ASSERT_FALSE(ours.liIPlaceableIds.empty());
  ASSERT_FALSE(ours.statsMatch.liIPlacedBuildings.empty());
  std::string dump;
  ASSERT_TRUE(mono_peer::Run(*peer, "dump '" + copy.string() + "'", dump)) << dump;
  const nlohmann::ordered_json mono = nlohmann::ordered_json::parse(dump, nullptr, false);
  ASSERT_FALSE(mono.is_discarded()) << dump.substr(0, 400);
  const nlohmann::ordered_json expected = RecordJson(GameFile(ours));
  for (auto it = expected.begin(); it != expected.end(); ++it) EXPECT_EQ(mono[it.key()], it.value()) << "field " << it.key();
  EXPECT_EQ(mono.size(), expected.size());
}

}  // namespace
}  // namespace pel::test
