// Leaderboard glue: the find and download chain against a scripted service, the eleven rows around
// the player through the menu's leaderboard screen, the failure paths, posting and the absent service.
#include <gtest/gtest.h>

#include "game/local_game_manager.h"
#include "game/stats.h"
#include "game/stats_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/scripted_leaderboard_client.h"
#include "services/steam_integration.h"
#include "services/ui_leaderboard.h"
#include "services/ui_leaderboard_entry.h"
#include "ui/ui_highscore_panel.h"
#include "support/game_scene.h"
#include "support/world.h"

namespace pel::test {
namespace {

/// What one row shows.
struct Row {
  bool shown;
  std::string rank, name, score;
  bool highlighted;
  // Compares every field, so a hidden row matches only if its texts are empty and it has no
  // highlight.
  bool operator==(const Row&) const = default;
};
// Lets a failed comparison print readable rows: hidden ones get a prefix and the player's row ends
// in a star.
std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << (r.shown ? "" : "(hidden) ") << r.rank << " " << r.name << " " << r.score << (r.highlighted ? " *" : "");
}

/// The game scene on the menu, with the scripted service running before the scene loads.
class LeaderboardGameSceneTest : public GameScene {
 protected:
  // The client is set before the scene loads, because the glue starts its lookup while the scene
  // comes up. Derived fixtures script the client or clear withClient_ before they call this.
  void SetUp() override {
    playFromMenu_ = false;
    fixtureIsland_ = false;
    if (withClient_) LeaderboardClient::Set(&client);
    GameScene::SetUp();
  }
  void TearDown() override {
    GameScene::TearDown();
    // The client is a member of the fixture, so the global pointer to it must be gone before the
    // fixture is destroyed.
    LeaderboardClient::Set(nullptr);
  }
  /// Opens the leaderboard through the menu's button and returns its rows.
  std::vector<Row> OpenAndRead() {
    GameObject* button = Find("Leaderboard Button");
    EXPECT_TRUE(button && button->activeInHierarchy());
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded above
    // and the helper leaves with no rows.
    if (!button || !button->activeInHierarchy()) return {};
    ClickAt(ScreenOfUi(button));
    Step(2);
    EXPECT_EQ(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::Leaderboard);
    return Rows();
  }
  std::vector<Row> Rows() const {
    UILeaderboard* board = Board();
    std::vector<Row> out;
    if (!board) return out;
    // Walks the children in list order and includes inactive ones, so a result also tells how many
    // rows stay hidden. Each child is expected to carry an entry component.
    for (Transform* t : board->entryParent->children()) {
      auto* e = t->gameObject()->GetComponent<UILeaderboardEntry>();
      out.push_back({t->gameObject()->activeSelf(), e->rankUI->text, e->usernameUI->text, e->scoreUI->text,
                     e->background->color == e->bgHighlighted});
    }
    return out;
  }
  static UILeaderboard* Board() {
    GameObject* screen = Find("Leaderboard Panel");
    return screen ? screen->GetComponent<UILeaderboard>() : nullptr;
  }
  /// The menu's highscore line: what it shows after "HIGH SCORE: " and after "ONLINE RANK: ".
  static std::pair<std::string, std::string> HighscoreLine() {
    GameObject* go = Find("Highscore");
    UIHighscorePanel* panel = go ? go->GetComponent<UIHighscorePanel>() : nullptr;
    EXPECT_TRUE(panel && go->activeInHierarchy());
    if (!panel) return {};
    const std::string& t = panel->textMesh->text;
    // The line holds two values, each opened by this tag. The first value runs up to the next '<',
    // the second to the end of the text.
    const std::string bold = UIHighscorePanel::BOLD_FONT;
    const size_t first = t.find(bold), second = t.rfind(bold);
    // With no tag, or with just one, the two searches give npos or the same position, and an empty
    // pair is returned.
    if (first == std::string::npos || first == second) return {};
    const size_t end = t.find('<', first + bold.size());
    return {t.substr(first + bold.size(), end - first - bold.size()), t.substr(second + bold.size())};
  }
  /// Ends the run as a game over does.
  static void EndMatch() {
    LocalGameManager::singleton->SetGameState(LocalGameManager::EGameState::GameOver);
    Step();
  }
  // Builds the rows the screen should show for a range of ranks, both ends included. Ranks count
  // from 1 and the board from 0, so rank 7 reads board[6].
  std::vector<Row> Expected(int firstRank, int lastRank, int myRank) const {
    std::vector<Row> rows;
    for (int r = firstRank; r <= lastRank; ++r) {
      const auto& p = client.board[static_cast<size_t>(r - 1)];
      rows.push_back({true, "#" + std::to_string(r), p.name, std::to_string(p.score), r == myRank});
    }
    return rows;
  }

  bool withClient_ = true;
  ScriptedLeaderboardClient client;
};

class LeaderboardRankedTwelfthTest : public LeaderboardGameSceneTest {
 protected:
  void SetUp() override {
    // Forty entries with the player in twelfth place. The board must be filled before the base
    // setup, which already triggers the downloads.
    client.MakeBoard(40, 12);
    LeaderboardGameSceneTest::SetUp();
  }
};

TEST_F(LeaderboardRankedTwelfthTest, ElevenRowsAroundThePlayerInRankOrderWithThePlayerMarked) {
  // Each step waits for the one before: find the board, fetch the player's own entry, then fetch
  // the range from five places above to five below, which makes eleven rows.
  const std::vector<std::string> chain = {"FindLeaderboard LB_HIGHEST_SCORE", "GetSteamID",
                                          "DownloadLeaderboardEntriesForUsers " + std::to_string(client.me),
                                          "DownloadLeaderboardEntries 1 -5 5"};
  EXPECT_EQ(client.calls, chain);
  const SteamIntegration* steam = SteamIntegration::Singleton();
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(steam->currentHighscoreEntry.m_nGlobalRank, 12);
  EXPECT_EQ(SteamIntegration::StrOnlineRank(), "#12");
  EXPECT_EQ(SteamIntegration::IOnlineHighscore(), client.board[11].score);

  // The player is 12th, so the rows run from 12 - 5 = 7 to 12 + 5 = 17.
  EXPECT_EQ(OpenAndRead(), Expected(7, 17, 12));
  UILeaderboard* board = Board();
  EXPECT_TRUE(board->entryParent->gameObject()->activeSelf());
  EXPECT_FALSE(board->noRankNotification->activeSelf());
  EXPECT_FALSE(board->noServiceNotification->activeSelf());
}

TEST_F(LeaderboardRankedTwelfthTest, TheMenusHighscoreLineShowsTheOnlineBestAndPlace) {
  // The online best beats a smaller lifetime best; a larger one beats it, and the place stays.
  StatsManager::statsGlobal.iHighscore = 300;
  StatsManager::statsMatch.iHighscore = 0;
  UiCanvasManager::singleton->ToLeaderboard();
  Step(2);
  // The text is rebuilt when the panel is enabled, so the detour through the leaderboard is what
  // makes the changed statistics appear.
  UiCanvasManager::singleton->ToPrevious();  // the panel is enabled afresh
  Step(2);
  EXPECT_EQ(HighscoreLine(), std::make_pair(std::to_string(client.board[11].score), std::string("#12")));
  StatsManager::statsGlobal.iHighscore = 9000;
  UiCanvasManager::singleton->ToLeaderboard();
  Step(2);
  UiCanvasManager::singleton->ToPrevious();
  Step(2);
  // The line shows the larger of the two scores, here the lifetime 9000, while the place still
  // comes from the service.
  EXPECT_EQ(HighscoreLine(), std::make_pair(std::string("9000"), std::string("#12")));
}

TEST_F(LeaderboardRankedTwelfthTest, AMatchEndUnlocksItsAchievementsAndPostsTheLifetimeBest) {
  // Forgets the lookup and downloads made while the scene loaded, so the list below holds just
  // what the match end causes.
  client.calls.clear();
  StatsManager::statsGlobal.iHighscore = 700;
  // 612 is above 500, which earns SCORE_MATCH_500, and below the lifetime 700, which therefore
  // stays and is the value uploaded.
  StatsManager::statsMatch.iHighscore = 612;
  StatsManager::statsMatch.iTotalScore = 612;
  StatsManager::statsMatch.fTotalTimePlayed = 30;  // a run that was played
  EndMatch();
  ASSERT_EQ(StatsManager::statsGlobal.iHighscore, 700) << "the lifetime best stands";
  // The match's checks, then the lifetime record's, then the post.
  const std::vector<std::string> want = {"SetAchievement FINISH_FIRST_MATCH", "SetAchievement SCORE_MATCH_500",
                                         "SetAchievement FINISH_FIRST_MATCH",
                                         "UploadLeaderboardScore " + std::to_string(ScriptedLeaderboardClient::kBoard) + " 1 700"};
  EXPECT_EQ(client.calls, want);
  // FINISH_FIRST_MATCH is requested twice, by the match and by the lifetime record, but the set
  // keeps it once.
  EXPECT_EQ(client.achievements, (std::set<std::string>{"FINISH_FIRST_MATCH", "SCORE_MATCH_500"}));
  EXPECT_EQ(SteamIntegration::StrAchievementName(Stats::EAchievement::SCORE_FIRST_ISLAND_800), "SCORE_FIRST_ISLAND_800");
}

class LeaderboardRankedThirdTest : public LeaderboardGameSceneTest {
 protected:
  void SetUp() override {
    client.MakeBoard(40, 3);
    LeaderboardGameSceneTest::SetUp();
  }
};

TEST_F(LeaderboardRankedThirdTest, NearTheTopFewerRowsShowAndThePlayersRowIsMarkedWhereItFalls) {
  // Third place leaves two rows above the player. The range 3 - 5 to 3 + 5 is cut at rank 1, so
  // ranks 1 to 8 fill eight of the eleven rows.
  std::vector<Row> want = Expected(1, 8, 3);
  for (int i = 0; i < 3; ++i) want.push_back({false, "", "", "", false});  // rows never filled stay hidden
  EXPECT_EQ(OpenAndRead(), want);
}

class LeaderboardDownloadFailsTest : public LeaderboardGameSceneTest {
 protected:
  void SetUp() override {
    client.MakeBoard(40, 12);
    // The board is still found in this case. What fails is each download after it, so the player's
    // entry is never filled.
    client.downloadsFail = true;
    LeaderboardGameSceneTest::SetUp();
  }
};

TEST_F(LeaderboardDownloadFailsTest, AFailedDownloadLeavesTheListHiddenBehindTheNoRankNotice) {
  const SteamIntegration* steam = SteamIntegration::Singleton();
  // A rank of 0 stands for having no entry, and the rank text is then empty.
  EXPECT_EQ(steam->currentHighscoreEntry.m_nGlobalRank, 0);
  EXPECT_EQ(SteamIntegration::StrOnlineRank(), "");
  // Called to open the screen and check its state. The rows are read again further down.
  OpenAndRead();
  UILeaderboard* board = Board();
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->entryParent->gameObject()->activeSelf());
  EXPECT_TRUE(board->noRankNotification->activeSelf());
  for (const Row& r : Rows()) EXPECT_EQ(r.rank, "") << "no row is filled";
  UiCanvasManager::singleton->ToPrevious();
  Step(2);
  // The menu line puts dashes where the place would be.
  EXPECT_EQ(HighscoreLine().second, "---");
}

class LeaderboardNotFoundTest : public LeaderboardGameSceneTest {
 protected:
  void SetUp() override {
    client.MakeBoard(40, 12);
    client.boardExists = false;
    LeaderboardGameSceneTest::SetUp();
  }
};

TEST_F(LeaderboardNotFoundTest, ABoardThatIsNotFoundDownloadsNothingAndTakesNoPosts) {
  // The chain ends after the failed lookup: no id is asked for and nothing is downloaded.
  EXPECT_EQ(client.calls, std::vector<std::string>{"FindLeaderboard LB_HIGHEST_SCORE"});
  Stats record(false);
  record.iHighscore = 900;
  // Without a found board there is nothing to post to, so the call count stays at one.
  SteamIntegration::Singleton()->SubmitHighscore(record);
  Step();
  EXPECT_EQ(client.calls.size(), 1u);
}

TEST_F(LeaderboardRankedTwelfthTest, PostingUploadsTheRecordsHighscoreAndStatsAndAchievementsAreStored) {
  client.calls.clear();
  Stats record(false);
  record.iHighscore = 4321;
  SteamIntegration* steam = SteamIntegration::Singleton();
  steam->SubmitHighscore(record);
  // Gives the service a frame to answer the upload. The last check of this test relies on that
  // answer having been taken.
  Step();
  // The stat is read, raised and written back: 5 + 3 gives the 8 in the expected call.
  client.stats["buildings"] = 5;
  steam->IncrementStat("buildings", 3);
  // A stat the service does not know is neither set nor stored.
  steam->IncrementStat("no such stat", 1);
  steam->UnlockAchievement("FINISH_FIRST_MATCH");
  const std::vector<std::string> want = {
      "UploadLeaderboardScore " + std::to_string(ScriptedLeaderboardClient::kBoard) + " 1 4321", "SetStat buildings 8",
      "SetAchievement FINISH_FIRST_MATCH"};
  EXPECT_EQ(client.calls, want);
  // One store for the changed stat and one for the achievement. The unknown stat adds none.
  EXPECT_EQ(client.stores, 2);
  EXPECT_FALSE(steam->OnHighscoreLeaderboardScoreUploadedCallResult.IsActive()) << "the answer was taken";
}

class LeaderboardWithoutClientTest : public LeaderboardGameSceneTest {
 protected:
  void SetUp() override {
    // Read by the base setup, so it must be cleared first. The client is still filled, and an
    // empty call list at the end then proves that nobody used it.
    withClient_ = false;
    client.MakeBoard(40, 12);
    LeaderboardGameSceneTest::SetUp();
  }
};

TEST_F(LeaderboardWithoutClientTest, NothingIsAskedAndTheLeaderboardNeverShows) {
  GameObject* button = Find("Leaderboard Button");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->activeInHierarchy()) << "the menu offers no leaderboard";
  // The island choice is still offered, so the missing button belongs to the leaderboard alone and
  // not to a menu that failed to show.
  GameObject* islands = Find("Islands");
  ASSERT_TRUE(islands && islands->activeInHierarchy());
  SteamIntegration* steam = SteamIntegration::Singleton();
  ASSERT_NE(steam, nullptr);
  Stats record(false);
  record.iHighscore = 900;
  // These three calls must return without effect when no client is set. The frames after them
  // would bring out a delayed request.
  steam->SubmitHighscore(record);
  steam->IncrementStat("buildings", 1);
  steam->UnlockAchievement("FINISH_FIRST_MATCH");
  Step(3);
  EXPECT_TRUE(client.calls.empty());
  EXPECT_FALSE(steam->OnHighscoreLeaderboardFindCallResult.IsActive()) << "no lookup waits for an answer";
  EXPECT_FALSE(steam->OnHighscoreLeaderboardScoreUploadedCallResult.IsActive());
  EXPECT_EQ(steam->currentHighscoreEntry.m_nScore, 0);
  EXPECT_EQ(SteamIntegration::IOnlineHighscore(), 0);
  EXPECT_EQ(SteamIntegration::StrOnlineRank(), "");
  EXPECT_NE(UiCanvasManager::singleton->UIState(), UiCanvasManager::EUIState::Leaderboard);
  // Were the screen opened anyway, it would show the no-rank state and ask for no names.
  UiCanvasManager::singleton->ToLeaderboard();
  Step(2);
  UILeaderboard* board = Board();
  ASSERT_TRUE(board && board->gameObject()->activeInHierarchy());
  EXPECT_FALSE(board->entryParent->gameObject()->activeSelf());
  EXPECT_TRUE(board->noRankNotification->activeSelf());
  for (const Row& r : Rows()) EXPECT_EQ(r.rank, "") << "no row is filled";
  // A match end posts nothing either.
  StatsManager::statsMatch.iHighscore = 812;
  StatsManager::statsMatch.fTotalTimePlayed = 30;
  EndMatch();
  // The lifetime best is kept locally and rises to 812 even though nothing can be posted.
  EXPECT_EQ(StatsManager::statsGlobal.iHighscore, 812);
  EXPECT_TRUE(client.calls.empty());
}

/// A screen built in code: rows under a list parent, the notices beside it.
class UILeaderboardTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    LeaderboardClient::Set(&client);
    client.MakeBoard(20, 10);
    // Created after the client is set and its board is filled, since the lookup starts with this
    // component.
    steam = GameObject::Create("Steam")->AddComponent<SteamIntegration>();
    Step(3);  // the lookup and both downloads answered
    ASSERT_EQ(steam->currentHighscoreEntry.m_nGlobalRank, 10);
    screen = GameObject::Create("Screen");
    // The screen is switched off before the board component is added, so the refresh waits until a
    // test has added its rows and enables the screen.
    screen->SetActive(false);
    list = GameObject::Create("List", screen->transform());
    board = screen->AddComponent<UILeaderboard>();
    board->entryParent = list->transform();
    board->noRankNotification = GameObject::Create("No rank", screen->transform());
    board->noServiceNotification = GameObject::Create("No service", screen->transform());
  }
  void TearDown() override {
    World::TearDown();
    LeaderboardClient::Set(nullptr);
  }
  // Links all four parts by hand, as the refresh writes to each of them. The rows must be added
  // before the screen is enabled.
  UILeaderboardEntry* AddRow(const std::string& name) {
    GameObject* row = GameObject::Create(name, list->transform());
    auto* e = row->AddComponent<UILeaderboardEntry>();
    e->rankUI = GameObject::Create("Rank", row->transform())->AddComponent<Text>();
    e->usernameUI = GameObject::Create("Name", row->transform())->AddComponent<Text>();
    e->scoreUI = GameObject::Create("Score", row->transform())->AddComponent<Text>();
    e->background = row->AddComponent<Image>();
    return e;
  }

  ScriptedLeaderboardClient client;
  SteamIntegration* steam = nullptr;
  GameObject* screen = nullptr;
  GameObject* list = nullptr;
  UILeaderboard* board = nullptr;
};

TEST_F(UILeaderboardTest, TheFirstGlueRegisteredStaysTheOne) {
  GameObject::Create("Second")->AddComponent<SteamIntegration>();
  // Gives the second component as many frames as the first one had, so a late takeover would show.
  Step(3);
  EXPECT_EQ(SteamIntegration::Singleton(), steam);
}

TEST_F(UILeaderboardTest, TenRowsAndAChildWithoutARowLogTheErrorAndFillNothing) {
  std::vector<UILeaderboardEntry*> rows;
  for (int i = 0; i < 5; ++i) rows.push_back(AddRow("Row " + std::to_string(i)));
  // Sits between the rows and brings the child count to eleven. The refresh counts entry
  // components and not children, so it finds ten and reports the mismatch.
  GameObject::Create("Divider", list->transform());
  for (int i = 5; i < 10; ++i) rows.push_back(AddRow("Row " + std::to_string(i)));
  LogCapture log;
  screen->SetActive(true);  // enabling the screen refreshes it
  EXPECT_TRUE(log.Contains("Highscore entry count does not match ui elements."));
  EXPECT_EQ(board->entryUIs.size(), 10u);
  // The mismatch is noticed before any row is written, so none is filled even partly.
  for (UILeaderboardEntry* r : rows) EXPECT_EQ(r->rankUI->text, "");
  EXPECT_TRUE(list->activeSelf()) << "the player has a place: the list shows, empty";
}

TEST_F(UILeaderboardTest, ARowShowsRankNameAndScoreAndTakesTheHighlightOnlyForThePlayer) {
  std::vector<UILeaderboardEntry*> rows;
  for (int i = 0; i < 11; ++i) rows.push_back(AddRow("Row " + std::to_string(i)));
  screen->SetActive(true);
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    // The player is 10th, so index i shows rank 5 + i: ranks 5 to 15, with the player at index 5.
    // The board is zero-based, which makes the entry board[4 + i].
    EXPECT_EQ(rows[i]->rankUI->text, "#" + std::to_string(5 + i));
    EXPECT_EQ(rows[i]->scoreUI->text, std::to_string(client.board[static_cast<size_t>(4 + i)].score));
    EXPECT_EQ(rows[i]->background->color, i == 5 ? rows[i]->bgHighlighted : rows[i]->bgNormal);
  }
  EXPECT_EQ(rows[5]->usernameUI->text, "Me");
  // The board moves on: a fresh download and a second opening show the new places.
  std::swap(client.board[9], client.board[0]);
  // The swap by itself changes nothing on the screen. The glue keeps what it downloaded, so it has
  // to ask again and get its answer in the next frame.
  steam->DownloadHighscore();
  Step();
  // Rows are filled when the screen is enabled, so it is closed and opened again to show the new
  // download.
  screen->SetActive(false);
  screen->SetActive(true);
  EXPECT_EQ(rows[0]->rankUI->text, "#1");
  EXPECT_EQ(rows[0]->background->color, rows[0]->bgHighlighted);
  EXPECT_EQ(rows[5]->rankUI->text, "#6");
  // First place leaves ranks 1 to 1 + 5 = 6, which fill indexes 0 to 5. Row 6 was filled by the
  // first opening and has to be hidden again.
  EXPECT_FALSE(rows[6]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace pel::test
