// Ad bridge: host calls, answers to the receiver, the reward dispatch to the island unlocks, the
// desktop host through the island choice panel, and one receiver across scene loads.
#include <gtest/gtest.h>

#include <functional>

#include "islands/island_manager.h"
#include "platform/app/application.h"
#include "platform/app/network_reachability.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/scene.h"
#include "platform/storage/preferences.h"
#include "services/android_ad_lib.h"
#include "services/android_custom_api.h"
#include "services/card_inarea.h"
#include "services/desktop_ad_host.h"
#include "services/privacy_button.h"
#include "support/game_scene.h"
#include "support/world.h"
#include "services/recording_ad_host.h"

namespace pel::test {
namespace {

/// Empty in memory and on disk: an engine reset reads the file again.
void ClearPreferences() {
  Preferences::DeleteAll();
  Preferences::Save();
}

// The flag is carried through to the host and back as plain text. kFlag7 has to equal what Set07
// sends, because a test compares it with the recorded argument, while kFlag5 is mostly passed in
// by the tests themselves.
const char* const kFlag5 = "//广告设置第5关";
const char* const kFlag7 = "//广告设置第7关";

/// A bridge on the recording host, a receiver made by its keeper, and an island manager with a
/// choice panel and badges, but no game manager (an unlock then starts nothing).
class AdBridgeTest : public World {
 protected:
  // The order matters: the stored unlocks are wiped before the island manager exists, so every
  // island starts locked, and the recording host is installed before a bridge looks up its class
  // name.
  void SetUp() override {
    World::SetUp();
    ClearPreferences();
    RecordingAdHost::Install();
    // Detached templates are not found by the object searches, so a search that expects one
    // receiver counts the live copy and not this one.
    receiverTemplate = GameObject::CreateDetached("Receiver template");
    receiverTemplate->AddComponent<AndroidCustomAPI>();
    // As in content: the keeper first, so a second copy switches off before its bridge wakes.
    bridgeTemplate = GameObject::CreateDetached("Ad Bridge");
    // Both fields are set on the template, so each copy made from it already knows its receiver
    // template and host class when it wakes.
    bridgeTemplate->AddComponent<CardInarea>()->AndroidCustomAPI = receiverTemplate;
    bridgeTemplate->AddComponent<AndroidAdLib>()->strHostClassName = RecordingAdHost::kClassName;
    lib = Instantiate(bridgeTemplate)->GetComponent<AndroidAdLib>();

    GameObject* islands = GameObject::Create("Islands");
    panel = GameObject::Create("Choice", islands->transform());
    im = islands->AddComponent<IslandManager>();
    im->ChoiceIsland = panel;
    // Badge n sits at index n - 2: badge 5 is badges[3] and badge 7 is badges[5]. These two are
    // the ones wired to the manager below.
    for (int n = 2; n <= 22; ++n) badges.push_back(GameObject::Create("Badge " + std::to_string(n), panel->transform()));
    im->Image05Video = badges[3];
    im->Image07Video = badges[5];
    // The host object is expected after one frame. A test that started with an empty adLib would
    // record no calls at all, so setup stops here instead.
    Step();
    ASSERT_TRUE(lib->adLib);
  }
  void TearDown() override {
    // The objects go before the host they call is uninstalled. Preferences are cleared last, so an
    // unlock stored by this test does not open an island in the next one.
    World::TearDown();
    RecordingAdHost::Uninstall();
    ClearPreferences();
  }
  // Reads the stored flag, with 0 for a missing key. The tests check it beside the LeveNVideo
  // fields because an unlock has to reach both the manager's memory and the preferences.
  int Flag(int n) const { return Preferences::GetInt(IslandManager::StrFlagKey(n), 0); }

  GameObject* receiverTemplate = nullptr;
  GameObject* bridgeTemplate = nullptr;
  AndroidAdLib* lib = nullptr;
  IslandManager* im = nullptr;
  GameObject* panel = nullptr;
  std::vector<GameObject*> badges;
};

TEST_F(AdBridgeTest, TheHostObjectIsMadeFromTheClassNameSetOnTheBridge) {
  LogCapture log;
  GameObject* other = GameObject::Create("Other bridge");
  auto* unknown = other->AddComponent<AndroidAdLib>();
  // The name is set after AddComponent and still appears in the logged error, so the lookup runs
  // in the frame that follows and not while the component is being added.
  unknown->strHostClassName = "org.pelvorin.NoSuchHost";
  Step();
  EXPECT_FALSE(unknown->adLib);
  EXPECT_TRUE(log.Contains("安卓2.0sdk反射异常：class not found: org.pelvorin.NoSuchHost"));
  // Without a host object a request is only remembered: no call, no log line of the call.
  unknown->AdShowReward(kFlag5, "Unlock5");
  unknown->showFullVideoAd("full");
  unknown->AdShowFailed("x");
  EXPECT_EQ(unknown->levelid, "Unlock5");
  EXPECT_TRUE(RecordingAdHost::Calls().empty());
  // This is the common start of the three call messages checked in the next test, so its absence
  // rules out all of them at once.
  EXPECT_FALSE(log.Contains("调了"));
}

TEST_F(AdBridgeTest, EachOperationMakesItsHostCallWithItsArguments) {
  LogCapture log;
  lib->AdShowReward(kFlag5, "Unlock5");
  lib->showFullVideoAd("full flag");
  lib->AdShowFailed("ignored");
  // AdShowFailed arrives at the host as showLog without arguments: the text given to it is
  // dropped.
  const std::vector<RecordingAdHost::Call> want = {
      {"showVideoAd", {kFlag5}}, {"showFullVideoAd", {"full flag"}}, {"showLog", {}}};
  EXPECT_EQ(RecordingAdHost::Calls(), want);
  EXPECT_TRUE(log.Contains(std::string("调了激励视频，传入参数是") + kFlag5));
  EXPECT_TRUE(log.Contains("调了全屏视频，传入参数是full flag"));
  EXPECT_TRUE(log.Contains("调了插屏"));
  EXPECT_EQ(lib->levelid, "Unlock5");
}

TEST_F(AdBridgeTest, TheLaterOfTwoRequestsIsTheOneARewardUnlocks) {
  panel->SetActive(true);
  // Set05 finds the island locked, so it asks for a video with the id Unlock5 and does not start
  // the island.
  im->Set05();
  EXPECT_FALSE(panel->activeSelf()) << "a locked island closes the panel while the video runs";
  panel->SetActive(true);
  im->Set07();
  // Both requests reach the host. Just the bridge's single levelid is overwritten, from Unlock5 to
  // Unlock7.
  ASSERT_EQ(RecordingAdHost::Calls().size(), 2u);
  EXPECT_EQ(RecordingAdHost::Calls()[1].args, std::vector<std::string>{kFlag7});
  EXPECT_EQ(im->Leve7Video, 0) << "nothing opens before the answer";

  // The host answers with the first request's flag: the remembered id decides, not the flag.
  ASSERT_TRUE(RecordingAdHost::Answer("OnReward", kFlag5));
  EXPECT_EQ(im->Leve7Video, 1);
  EXPECT_EQ(Flag(7), 1);
  // islandNumber counts from zero, so island 7 is stored as 6.
  EXPECT_EQ(im->islandNumber, 6);
  EXPECT_FALSE(badges[5]->activeSelf());
  EXPECT_EQ(im->Leve5Video, 0);
  EXPECT_EQ(Flag(5), 0);
  EXPECT_TRUE(badges[3]->activeSelf());
  EXPECT_EQ(lib->levelid, "Unlock7") << "the id is kept after the reward";
}

TEST_F(AdBridgeTest, ARewardArrivingTwiceRunsTheUnlockTwice) {
  im->Set05();
  ASSERT_TRUE(RecordingAdHost::Answer("OnReward", kFlag5));
  EXPECT_EQ(im->islandNumber, 4);
  // Undo what the first one did; the second answer does all of it again.
  Preferences::SetInt(IslandManager::StrFlagKey(5), 0);
  // The badge, the panel and the number are put back by hand so that each effect of the second
  // answer can be seen. Leve5Video is left as the first answer set it, which shows that an island
  // already open in memory does not stop the unlock.
  badges[3]->SetActive(true);
  panel->SetActive(true);
  im->islandNumber = 0;
  ASSERT_TRUE(RecordingAdHost::Answer("OnReward", kFlag5));
  EXPECT_EQ(Flag(5), 1);
  EXPECT_EQ(im->islandNumber, 4);
  EXPECT_FALSE(badges[3]->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(RecordingAdHost::Calls().size(), 1u) << "answers ask the host for nothing";
}

TEST_F(AdBridgeTest, ARewardWithoutAMatchingIdUnlocksNothingAndOnlyLogs) {
  // Before any request the id is empty; the ids of the table run from Unlock2 to Unlock22 only.
  for (const char* id : {"", "Unlock1", "Unlock23", "unlock5", "Unlock05", "Unlock5 "}) {
    SCOPED_TRACE(id);
    // The id is written directly, which skips the request and leaves the answer as the one thing
    // under test. The match is exact: a different case, a leading zero or a trailing space is
    // enough to miss.
    lib->levelid = id;
    panel->SetActive(true);
    // A value other than the default, so that an unwanted write of any other island's number would
    // show.
    im->islandNumber = 3;
    LogCapture log;
    ASSERT_TRUE(RecordingAdHost::Answer("OnReward", "the flag"));
    for (int n = 2; n <= 22; ++n) EXPECT_EQ(im->IFlag(n), 0) << n;
    EXPECT_FALSE(Preferences::HasKey("islandNumber"));
    EXPECT_EQ(im->islandNumber, 3);
    EXPECT_TRUE(panel->activeSelf());
    // The capture is new in each round, so one line here means one line per answer.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("paramthe flag"), std::string::npos);
  }
}

TEST_F(AdBridgeTest, FailuresAndTheOtherAnswersOnlyLog) {
  // Leaves Unlock5 as the pending id. If one of the answers below were treated as a reward, island
  // 5 would open and the checks would notice.
  im->Set05();
  // Started after Set05, because the request writes a log line of its own that would shift the
  // indexes below.
  LogCapture log;
  ASSERT_TRUE(RecordingAdHost::Answer("OnFailure", kFlag5));
  ASSERT_TRUE(RecordingAdHost::Answer("OnRewardCall", "video"));
  ASSERT_TRUE(RecordingAdHost::Answer("OnTestCall", "x"));
  EXPECT_EQ(im->Leve5Video, 0);
  EXPECT_EQ(Flag(5), 0);
  // Three answers give two lines: OnFailure logs its parameter, OnTestCall logs its fixed text,
  // and OnRewardCall adds nothing.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].text.find(std::string("param") + kFlag5), std::string::npos);
  EXPECT_EQ(log.lines()[1].text, "succes testing");
}

TEST_F(AdBridgeTest, TheNetworkFlagFollowsTheSystemEveryFrame) {
  // isKan is refreshed by the frame update, so each override needs a Step before the flag can be
  // read.
  SetInternetReachabilityOverride(NetworkReachability::NotReachable);
  Step();
  EXPECT_FALSE(lib->isKan);
  SetInternetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  Step();
  EXPECT_TRUE(lib->isKan);
  SetInternetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  Step();
  EXPECT_TRUE(lib->isKan);
  // Without a network the calls are still made.
  SetInternetReachabilityOverride(NetworkReachability::NotReachable);
  Step();
  lib->AdShowReward(kFlag5, "Unlock5");
  EXPECT_EQ(RecordingAdHost::Calls().size(), 1u);
}

TEST_F(AdBridgeTest, TheDesktopHostAnswersRewardedVideosInTheNextFrameAndNothingElse) {
  std::string error;
  // Replaces the host object on the living bridge, so the calls below go to the desktop host and
  // the receiver stays the same.
  lib->adLib = AdHostClasses::Create(DesktopAdHost::kClassName, error);
  ASSERT_TRUE(lib->adLib) << error;
  lib->showFullVideoAd("full");
  lib->AdShowFailed("x");
  im->Set05();
  EXPECT_EQ(im->Leve5Video, 0) << "not in the same frame";
  // The answer is delivered during this frame, and by then levelid holds Unlock5 from the request
  // above.
  Step();
  EXPECT_EQ(im->Leve5Video, 1);
  EXPECT_EQ(im->islandNumber, 4);
  const int flags = Preferences::GetInt(IslandManager::StrFlagKey(5));
  Step(3);
  EXPECT_EQ(flags, 1);
  for (int n = 2; n <= 22; ++n)
    if (n != 5) {
      EXPECT_EQ(im->IFlag(n), 0) << "only the asked-for island opens: " << n;
    }
}

TEST_F(AdBridgeTest, ASecondKeeperSwitchesItselfOffAndMakesNoSecondReceiver) {
  ASSERT_EQ(FindObjectsOfType<AndroidCustomAPI>().size(), 1u);
  // The live receiver does not carry its template's name. It has this fixed one, whatever the
  // template is called.
  EXPECT_EQ(FindObjectOfType<AndroidCustomAPI>()->gameObject()->name, "AndroidCustomAPI");
  GameObject* second = Instantiate(bridgeTemplate);
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(FindObjectsOfType<AndroidCustomAPI>().size(), 1u);
  // The second bridge object still exists but is inactive, and the search skips inactive objects.
  EXPECT_EQ(FindObjectsOfType<AndroidAdLib>().size(), 1u);
  EXPECT_EQ(AndroidAdLib::Instance(), lib);
}

TEST(PrivacyButtonTest, OnlyWebAddressesReachTheSystemAndFailuresAreWarned) {
  std::vector<std::string> opened;
  // Stands in for the system's opener, so the test records addresses and no browser starts.
  detail::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return Status::Ok();
  });
  PrivacyButton button;
  button.OnURLReceived("https://example.org/privacy");
  button.OnURLReceived("file:///etc/passwd");
  button.OnURLReceived("https://example.org/a b");
  // The lambda holds a reference to the local vector, so it must be removed before the test
  // returns.
  detail::SetUrlOpener(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
  LogCapture log;
  PrivacyButton::OnFailure("timeout");
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Failed to get data privacy page URL: timeout"));
}

/// The game scene on the menu with every island locked.
class AdBridgeGameSceneTest : public GameScene {
 protected:
  // The preferences are cleared and the two switches set before the base setup, because the scene
  // is loaded there and the islands take their locked state from the store.
  void SetUp() override {
    ClearPreferences();
    playFromMenu_ = false;
    fixtureIsland_ = false;
    GameScene::SetUp();
  }
  void TearDown() override {
    GameScene::TearDown();
    ClearPreferences();
  }
};

TEST_F(AdBridgeGameSceneTest, TheDesktopHostUnlocksTheAskedForIslandThroughTheChoicePanel) {
  IslandManager* im = IslandManager::singleton.get();
  AndroidAdLib* lib = AndroidAdLib::Instance();
  ASSERT_TRUE(lib && lib->adLib) << "the game scene's bridge makes the desktop host";
  // In this scene the name belongs to the menu's button that opens the choice panel.
  GameObject* open = Find("Islands");
  ASSERT_TRUE(open && open->activeInHierarchy()) << "the menu offers the island choice";
  // The click goes through screen coordinates, so the button must really be visible and reachable,
  // not just have a handler.
  ClickAt(ScreenOfUi(open));
  ASSERT_TRUE(im->ChoiceIsland->activeInHierarchy());

  // The close button hides the panel again; it opens a second time.
  ClickAt(ScreenOfUi(FindUnder(im->ChoiceIsland->transform(), "Close")));
  EXPECT_FALSE(im->ChoiceIsland->activeInHierarchy());
  ClickAt(ScreenOfUi(open));
  ASSERT_TRUE(im->ChoiceIsland->activeInHierarchy());

  GameObject* island4 = FindUnder(im->ChoiceIsland->transform(), "Island 4");
  ASSERT_NE(island4, nullptr);
  EXPECT_TRUE(im->Image04Video->activeInHierarchy()) << "island 4 starts locked";
  ClickAt(ScreenOfUi(island4));
  EXPECT_EQ(lib->levelid, "Unlock4");
  EXPECT_EQ(im->Leve4Video, 0) << "the answer comes in the next frame";
  Step();
  EXPECT_EQ(im->Leve4Video, 1);
  EXPECT_EQ(Preferences::GetInt("Leve4Video"), 1);
  // The zero-based number again: island 4 is stored as 3.
  EXPECT_EQ(Preferences::GetInt("islandNumber"), 3);
  EXPECT_FALSE(im->Image04Video->activeSelf());
  EXPECT_FALSE(im->ChoiceIsland->activeInHierarchy());
  for (int n = 2; n <= 22; ++n)
    if (n != 4) {
      EXPECT_EQ(im->IFlag(n), 0) << n;
    }

  // A new game starts, and the island it makes is the unlocked one.
  EXPECT_EQ(LocalGameManager::singleton->eGameState, LocalGameManager::EGameState::InGame);
  const GameObject* next = im->GoGetRandomTerrainPrefab();
  ASSERT_NE(next, nullptr);
  // Compares the first nine characters, which hold the two-digit island number, and leaves the
  // rest of the prefab's name free.
  EXPECT_EQ(next->name.substr(0, 9), "Island 04");
}

TEST_F(AdBridgeGameSceneTest, ExactlyOneReceiverAndBridgeLiveAcrossSceneLoads) {
  constexpr int kSceneIndex = 40;
  SceneManager::RegisterScene(kSceneIndex, "game", [] { ASSERT_TRUE(AssetDatabase::Main().LoadScene("scenes/game")); });
  // The fixture has already loaded the scene once, so even the first round brings a second keeper
  // and bridge that must give way to the surviving ones.
  for (int load = 0; load < 2; ++load) {
    SceneManager::LoadSceneNow(kSceneIndex);
    Step(2);
    EXPECT_EQ(FindObjectsOfType<AndroidCustomAPI>().size(), 1u) << "load " << load;
    EXPECT_EQ(FindObjectsOfType<CardInarea>().size(), 1u) << "load " << load;
    EXPECT_EQ(FindObjectsOfType<AndroidAdLib>().size(), 1u) << "load " << load;
    LogCapture log;
    ASSERT_TRUE(RecordingAdHost::Answer("OnTestCall", ""));
    // A second live receiver would answer as well and make this two lines.
    EXPECT_EQ(log.lines().size(), 1u);
  }
  ASSERT_NE(AndroidAdLib::Instance(), nullptr);
  // Living in the persistent scene is what carries the bridge through a scene load.
  EXPECT_EQ(AndroidAdLib::Instance()->gameObject()->scene(), SceneManager::PersistentScene());
}

}  // namespace
}  // namespace pel::test
