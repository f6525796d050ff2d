// BotPlayer: one run of the game, played as a player would, through the input injector.
#include "bot/bot_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "feedback/coin_manager.h"
#include "feedback/feedback_manager.h"
#include "game/local_game_manager.h"
#include "game/tutorial_manager.h"
#include "islands/island_manager.h"
#include "islands/terrain_generator.h"
#include "persistence/save_load_manager.h"
#include "placement/ui_building_button.h"
#include "placement/ui_building_button_manager.h"
#include "placement/ui_building_choice.h"
#include "placement/ui_building_choice_button.h"
#include "placement/ui_plus_buildings_button.h"
#include "placement/ui_score_change_preview.h"
#include "platform/content/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/storage/preferences.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_camera_space_helper.h"
#include "ui/ui_canvas_manager.h"

namespace pel::bot {
namespace {

// Plays one run by moving an injected mouse over what the interface shows and stepping the engine
// frame by frame. Play gets past the menu with Start, then loops on the interface state: it
// chooses a pack, travels or places a building, and waits when none of these is possible. Engine
// frames go through Step, which counts them and enforces the frame limit. Click targets are found
// by object name or through the managers' singletons, so renaming a scene object can hide it from
// the bot. Findings gather in record_, and a failed check during play is noted without ending the
// run.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
using UIState = UiCanvasManager::EUIState;

// Depth first, testing an object before its children, so a parent wins over a descendant of the
// same name. Inactive objects are found too.
GameObject* FindUnder(Transform* t, const std::string& name) {
  if (t->gameObject()->name == name) return t->gameObject();
  for (Transform* c : t->children())
    if (GameObject* go = FindUnder(c, name)) return go;
  return nullptr;
}
GameObject* Find(const std::string& name) {
  for (GameObject* root : SceneManager::GetActiveScene()->roots())
    if (GameObject* go = FindUnder(root->transform(), name)) return go;
  return nullptr;
}
GameObject* FindActiveUnder(Transform* t, const std::string& name) {
  // Nothing below an inactive object can be active in the hierarchy, so the whole branch is
  // skipped.
  if (!t->gameObject()->activeInHierarchy()) return nullptr;
  if (t->gameObject()->name == name) return t->gameObject();
  for (Transform* c : t->children())
    if (GameObject* go = FindActiveUnder(c, name)) return go;
  return nullptr;
}
/// The first active object called `name` under the active object called `parent`.
GameObject* FindActiveIn(const std::string& parent, const std::string& name) {
  GameObject* p = Find(parent);
  return p ? FindActiveUnder(p->transform(), name) : nullptr;
}
Vector2 ScreenOfUi(const GameObject* go) {
  const auto* rect = dynamic_cast<const RectTransform*>(go->transform());
  if (!rect) return {-1, -1};
  Vector3 c[4];
  rect->GetWorldCorners(c);
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre of the rectangle.
  Vector3 s = UICameraSpaceHelper::CanvasPointToScreenPoint((c[0] + c[2]) * 0.5f);
  return {s.x, s.y};
}
UIState State() {
  // Before the canvas manager exists this reads as a menu state, so a caller that needs a real
  // menu must test the singleton as well.
  return UiCanvasManager::singleton ? UiCanvasManager::singleton->UIState() : UIState::MenuNoCurrent;
}
/// The score the preview label shows ("+12", "0", "-4").
bool PreviewScore(int& out) {
  // The first active, non-empty label wins. With none, out is left alone and the false result
  // makes Try reject the spot.
  for (UiScoreChangePreview* p : FindObjectsOfType<UiScoreChangePreview>())
    if (p->text && p->text->gameObject()->activeInHierarchy() && !p->text->text.empty()) {
      out = std::atoi(p->text->text.c_str() + (p->text->text[0] == '+' ? 1 : 0));
      return true;
    }
  return false;
}

}  // namespace

namespace {
int64_t g_clock = 0;
// Time moves only when it is read: fifty readings add up to one millisecond, however long the work
// between them took.
int64_t SteppingClock() { return g_clock += 20000; }  // 20 microseconds a reading
}  // namespace

// Steps the state by a fixed amount and returns a scrambled copy, so the sequence follows from the
// starting state alone. The arithmetic relies on unsigned wrap-around.
uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The bot draws from its own state, not from the game's Random, so its choices take no numbers out
// of the game's sequence. Seed 0 starts at state 1.
BotPlayer::BotPlayer(BotOptions options) : options_(options), rng_(options.seed * 0x2545F4914F6CDD1Dull + 1) {}

// The upper bound is left out: RandomInt(0, 4) gives 0 to 3. An empty range returns lo without
// drawing a number.
int BotPlayer::RandomInt(int lo, int hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<int>(SplitMix(rng_) % static_cast<uint64_t>(hi - lo));
}

// Each value is combined with the fingerprint so far, so the order of events counts as well as
// their values.
void BotPlayer::Mix(uint64_t v) {
  record_.fingerprint ^= v + 0x9E3779B97F4A7C15ull + (record_.fingerprint << 6) + (record_.fingerprint >> 2);
}

namespace {
bool Tracing() {
  static const bool on = std::getenv("PELVORIN_BOT_TRACE") != nullptr;
  return on;
}
}  // namespace

void BotPlayer::Trace(const std::string& what) {
  if (Tracing())
    std::fprintf(stderr, "bot[%u] frame %ld state %d: %s\n", options_.seed, record_.frames, static_cast<int>(State()),
                 what.c_str());
}

void BotPlayer::Note(const std::string& violation) {
  Trace("violation: " + violation);
  // Only the first 20 are stored, which bounds the record when one problem repeats; tracing still
  // shows the later ones.
  if (record_.violations.size() < 20) record_.violations.push_back(violation);
}

// False means the frame limit was met, possibly after some of the frames had run. From then on no
// call advances the engine, so waiting loops need this result or a bound of their own.
bool BotPlayer::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (record_.frames >= options_.maxFrames) return false;
    Engine::Step();
    ++record_.frames;
  }
  return true;
}

// Move, press and release each get their own frame, so the game sees the pointer on the target
// before the button goes down, and sees press and release apart.
void BotPlayer::ClickAt(Vector2 pixel) {
  InputInjector::MoveMouse(pixel);
  Step();
  InputInjector::PressMouse(MouseButton::Left);
  Step();
  InputInjector::ReleaseMouse(MouseButton::Left);
  Step();
}

bool BotPlayer::Start() {
  Engine::Reset();
  Random::InitState(static_cast<int32_t>(options_.seed));
  // Island creation is sliced by a time budget; a clock that steps with each reading makes the
  // slicing, and so every frame after it, the same on every machine.
  TerrainGenerator::clockSource = &SteppingClock;
  InputInjector::SetScreenSize(kWidth, kHeight);
  // Zero derives the island from the seed: seed 45 gives 45 % 22 + 1 = 2. The option counts from 1
  // and the stored preference from 0, and it is stored before the scene loads.
  if (options_.island == 0) options_.island = static_cast<int>(options_.seed % 22) + 1;
  record_.startIsland = options_.island;
  Preferences::SetInt("islandNumber", options_.island - 1);
  auto roots = AssetDatabase::Main().LoadScene("scenes/game");
  if (!roots) {
    Note("the game scene did not load: " + roots.error());
    return false;
  }
  // The menu takes pointers once the canvas shows and no transition runs.
  for (int i = 0; i < 20000; ++i) {
    if (!Step()) return false;
    UIState s = State();
    // The singleton is tested first because State also answers MenuNoCurrent when there is no
    // canvas manager.
    if (UiCanvasManager::singleton && UiCanvasManager::singleton->cnvs->enabled() &&
        (s == UIState::MenuNoCurrent || s == UIState::MenuWithCurrent) && IslandManager::singleton &&
        IslandManager::singleton->BCreateNewIslandDone() && !SaveLoadManager::bInLoadTransition &&
        (FindActiveIn("With Current Game", "Continue") || FindActiveIn("No Current Game", "Play")))  // faded in
      break;
  }
  // A stored run is continued; otherwise a new one is played. The menu's buttons show in turn.
  GameObject* button = nullptr;
  for (int i = 0; i < 600 && !button; ++i) {
    // Continue is looked for first, so a stored run takes precedence if both buttons are showing.
    button = FindActiveIn("With Current Game", "Continue");
    record_.resumed = button != nullptr;
    if (!button) button = FindActiveIn("No Current Game", "Play");
    if (!button) Step();
  }
  if (!button) {
    Note("neither Play nor Continue on the menu");
    return false;
  }
  if (LocalGameManager::singleton) record_.scoreAtStart = LocalGameManager::singleton->IScore();
  Trace(std::string("menu shown; pressing ") + (record_.resumed ? "Continue" : "Play"));
  ClickAt(ScreenOfUi(button));
  Step(2);
  return true;
}

// Waits until coins, the coin bar, moving buttons and transitions have come to rest, so that
// scores and counts can be compared. It gives up after 3000 frames or at the frame limit; the
// callers here carry on either way.
bool BotPlayer::Settle() {
  CoinManager* coins = CoinManager::singleton.get();
  FeedbackManager* feedback = FeedbackManager::singleton.get();
  for (int i = 0; i < 3000; ++i) {
    bool busy = (coins && (coins->IGetCoinTransitionBalance() != 0 || coins->BCoinBarFeedbackRunning() ||
                           !coins->liGoCurrentCointPrefabs.empty())) ||
                (feedback && feedback->IButtonsInTransition() > 0) || State() == UIState::InGameTransition;
    if (!busy) return true;
    if (!Step()) return false;
  }
  return false;
}

// True tells Play that something moved on, which resets its idle count. False lets the same turn
// go on to travelling or placing.
bool BotPlayer::OpenAndChoosePack() {
  UIPlusBuildingsButton* plus = UIPlusBuildingsButton::singleton.get();
  // When the choice is already open, the plus button needs no click.
  if (State() != UIState::InGamePicking) {
    if (!plus || !plus->gameObject()->activeInHierarchy()) return false;
    ClickAt(ScreenOfUi(plus->gameObject()));
  }
  UIBuildingChoice* choice = UIBuildingChoice::singleton.get();
  if (!choice) return false;
  for (int i = 0; i < 240 && choice->crtDelayedActivation; ++i) Step();
  Step(30);  // the cards pop in and the choice unlocks
  std::vector<GameObject*> cards;
  for (const auto& c : choice->liCurrentButtons)
    if (c && c->activeInHierarchy()) cards.push_back(c.get());
  if (cards.empty()) {
    Step(5);
    // With no cards to click, it still counts as progress if the picking state has closed
    // meanwhile.
    return State() != UIState::InGamePicking;
  }
  for (GameObject* c : cards) {
    auto* b = c->GetComponent<UIBuildingChoiceButton>();
    record_.packsOffered.push_back(b && b->bbPack ? UIBuildingChoiceButton::Header(*b->bbPack) : c->name);
  }
  // A pack's worth shows only over the buildings it leads to, so both policies take any card.
  size_t pick = static_cast<size_t>(RandomInt(0, static_cast<int>(cards.size())));
  Mix(pick + 17);
  ClickAt(ScreenOfUi(cards[pick]));
  ++record_.packsOpened;
  // packsOffered spans the whole run with this round's cards last: with 5 entries, 3 cards and
  // pick 1, the index is 5 - 3 + 1 = 3.
  Trace("chose pack " + record_.packsOffered[record_.packsOffered.size() - cards.size() + pick]);
  Step(5);
  Settle();
  return true;
}

// Clicks the island button, confirms the prompt and waits out the transition. True is returned
// only once Yes has closed the prompt and the wait has ended within the frame limit.
bool BotPlayer::Travel() {
  // The island button is always there; the island progress tells when travel is open.
  GameObject* button = Find("New Island");
  if (!button || !button->activeInHierarchy() || !LocalGameManager::singleton->BNextIslandAvailable()) return false;
  const int before = LocalGameManager::singleton->IScore();
  Trace("travel offered at score " + std::to_string(before));
  ClickAt(ScreenOfUi(button));
  Step(2);
  GameObject* yes = FindActiveIn("New Island Prompt Panel", "Yes");
  if (!yes) return false;
  ClickAt(ScreenOfUi(yes));
  Step(5);
  if (State() == UIState::InGameNewIslandPrompt) {
    Note("the travel prompt stayed open after Yes");
    // Closing the prompt keeps it from standing in the way of the clicks that follow.
    if (GameObject* no = FindActiveIn("New Island Prompt Panel", "No")) ClickAt(ScreenOfUi(no));
    return false;
  }
  // The transition swaps the island; the run goes on when play resumes.
  for (int i = 0; i < 20000; ++i) {
    if (!Step()) return false;
    UIState s = State();
    if (s != UIState::InGameTransition && s != UIState::InGameNewIslandPrompt && !SaveLoadManager::bInLoadTransition) break;
  }
  Settle();
  // This is the score the old island was left with. Play appends the final score, so the list ends
  // up one entry longer than the number of trips.
  record_.scorePerIsland.push_back(before);
  ++record_.islandsReached;
  const int after = LocalGameManager::singleton->IScore();
  // Leaving with 340 must lead to at least 540. A shortfall is noted, but the trip still counts.
  if (after < before + 200) Note("travel bonus missing: " + std::to_string(before) + " -> " + std::to_string(after));
  Mix(static_cast<uint64_t>(after) * 31);
  return true;
}

// The pointers are borrowed from the bar and are good only while it keeps those buttons. A kind
// needs both an active button and at least one building in the inventory.
std::vector<UiBuildingButton*> BotPlayer::HeldButtons() const {
  std::vector<UiBuildingButton*> out;
  LocalGameManager* gm = LocalGameManager::singleton.get();
  UiBuildingButtonManager* bar = UiBuildingButtonManager::singleton.get();
  if (!gm || !bar) return out;
  for (const auto& b : bar->liBuildingButtonsExisting)
    if (b && b->goResourceBuilding && b->gameObject()->activeInHierarchy() &&
        gm->IBuildingsInInventory(b->goResourceBuilding.get()) > 0)
      out.push_back(b.get());
  return out;
}

Vector2 BotPlayer::RandomSpot() {
  // Half the spots are tried beside a building already standing, as a player builds up a
  // neighbourhood; the rest anywhere over the island.
  UiBuildingButtonManager* bar = UiBuildingButtonManager::singleton.get();
  Transform* placed = bar ? bar->transBuildingParent.get() : nullptr;
  // The draw comes last in the condition, so no random number is used up while nothing stands on
  // the island.
  if (placed && placed->childCount() > 0 && RandomInt(0, 2) == 0) {
    Transform* near = placed->GetChild(RandomInt(0, static_cast<int>(placed->childCount())));
    const Vector3 s = Camera::main()->WorldToScreenPoint(near->position());
    const float angle = static_cast<float>(RandomInt(0, 360)) * 0.0174533f;
    // The distance runs from 28.8 to about 86 pixels at a height of 720.
    const float r = kHeight * (0.04f + 0.08f * static_cast<float>(RandomInt(0, 1000)) / 1000.0f);
    return {s.x + r * std::cos(angle), s.y + r * std::sin(angle)};
  }
  // The island fills the middle of the view; the bar covers the bottom fifth.
  float x = kWidth * (0.18f + 0.64f * static_cast<float>(RandomInt(0, 1000)) / 1000.0f);
  float y = kHeight * (0.28f + 0.62f * static_cast<float>(RandomInt(0, 1000)) / 1000.0f);
  return {x, y};
}

// Taps a spot with the selected building and reads the offered score without building. The preview
// stays there, which is why PlaceOne calls this once more just before it presses the build button.
BotPlayer::Candidate BotPlayer::Try(Vector2 pixel, int turns) {
  Candidate c;
  c.pixel = pixel;
  c.turns = turns;
  // Turn the preview to the wanted heading with the wheel, one notch a frame.
  while (turnsApplied_ != turns) {
    int d = turns > turnsApplied_ ? 1 : -1;
    InputInjector::Scroll(static_cast<float>(d));
    Step();
    turnsApplied_ += d;
  }
  // A spot under the interface would press a button, not tap the island.
  InputInjector::MoveMouse(pixel);
  Step();
  if (UiBuildingButtonManager::IsPointerOverGameObject()) return c;
  InputInjector::PressMouse(MouseButton::Left);
  Step();
  InputInjector::ReleaseMouse(MouseButton::Left);
  Step(3);
  UiBuildingButtonManager* bar = UiBuildingButtonManager::singleton.get();
  GameObject* build = bar ? bar->BuildPressButon.get() : nullptr;
  // A spot counts only if the build button shows, a preview exists and, on the next line, a score
  // can be read.
  c.valid = build && build->activeInHierarchy() && bar->GoBuildingPreview();
  if (!PreviewScore(c.score)) c.valid = false;
  return c;
}

// Samples spots for some held kinds, keeps the best candidate, previews it again and builds it,
// then compares inventory, island and score with the values from before. False means nothing was
// built, and Play then waits.
bool BotPlayer::PlaceOne() {
  std::vector<UiBuildingButton*> held = HeldButtons();
  if (held.empty()) return false;
  UiBuildingButtonManager* bar = UiBuildingButtonManager::singleton.get();
  LocalGameManager* gm = LocalGameManager::singleton.get();

  std::vector<UiBuildingButton*> kinds;
  if (options_.policy == Policy::Random) {
    kinds.push_back(held[static_cast<size_t>(RandomInt(0, static_cast<int>(held.size())))]);
  } else {
    // A random few of the held kinds, so no place in the bar is favoured.
    kinds = held;
    // Each position swaps with a random one from itself to the end, so the cut to kindsCompared
    // below keeps a random subset.
    for (size_t i = 0; i + 1 < kinds.size(); ++i)
      std::swap(kinds[i], kinds[i + static_cast<size_t>(RandomInt(0, static_cast<int>(kinds.size() - i)))]);
    if (static_cast<int>(kinds.size()) > options_.kindsCompared) kinds.resize(static_cast<size_t>(options_.kindsCompared));
  }

  struct Best {
    UiBuildingButton* button = nullptr;
    Candidate c;
  } best;
  for (UiBuildingButton* kind : kinds) {
    ClickAt(ScreenOfUi(kind->gameObject()));
    Step(2);
    if (!bar->GoBuildingPreview()) continue;
    turnsApplied_ = 0;
    // The random policy needs only one valid spot and tries half as many, but at least one:
    // samples of 1 would halve to 0.
    const int samples = options_.policy == Policy::Random ? std::max(1, options_.samples / 2) : options_.samples;
    for (int s = 0; s < samples; ++s) {
      // The headings tried are 0, 3, 6 or 9 notches.
      Candidate c = Try(RandomSpot(), RandomInt(0, 4) * 3);
      if (!c.valid) continue;
      // The strict comparison keeps the earlier candidate on a tie.
      if (!best.button || c.score > best.c.score) best = {kind, c};
      if (options_.policy == Policy::Random) break;
    }
    if (options_.policy == Policy::Random && best.button) break;
  }
  if (!best.button) {
    Trace("no valid spot for " + std::to_string(kinds.size()) + " kinds of " + std::to_string(held.size()));
    return false;
  }

  // Select the winner again and put its preview back on the chosen spot and heading.
  ClickAt(ScreenOfUi(best.button->gameObject()));
  Step(2);
  turnsApplied_ = 0;
  Candidate again = Try(best.c.pixel, best.c.turns);
  if (!again.valid) return false;
  const std::string kind = best.button->goResourceBuilding->name;
  // All the counts are read before the build click, since the checks below work on differences.
  const int held_before = gm->IBuildingsInInventory(best.button->goResourceBuilding.get());
  const int built_before = bar->transBuildingParent ? bar->transBuildingParent->childCount() : 0;
  const int score_before = gm->IScore();
  // A pack's buildings land in the bar one after another, so one may land during the build: the
  // count is checked only when no other kind's count grew meanwhile.
  auto others = [&] {
    int n = 0;
    for (const auto& [k, c] : gm->DicBuildingInventory())
      if (k != best.button->goResourceBuilding.get()) n += c;
    return n;
  };
  const int othersBefore = others();
  ClickAt(ScreenOfUi(bar->BuildPressButon.get()));
  Step(2);
  const int held_after = gm->IBuildingsInInventory(best.button->goResourceBuilding.get());
  const bool landed = others() != othersBefore;
  const int built_after = bar->transBuildingParent ? bar->transBuildingParent->childCount() : 0;
  if (built_after != built_before + 1)
    Note("placing " + kind + " added " + std::to_string(built_after - built_before) + " buildings to the island");
  Settle();
  if (!landed && held_after != held_before - 1 && !(held_before == 1 && held_after == 0))
    Note("placing " + kind + " took " + std::to_string(held_before - held_after) + " from the inventory");
  // A placement scores what its preview showed.
  const int gained = gm->IScore() - score_before;
  if (gained != again.score)
    Note("placing " + kind + " previewed " + std::to_string(again.score) + " but scored " + std::to_string(gained));
  record_.placements.push_back({kind, again.score, record_.islandsReached});
  // std::hash may differ between standard libraries, so fingerprints are comparable only between
  // builds that share one.
  Mix(std::hash<std::string>{}(kind));
  // Widening through int64_t keeps the sign, and the unsigned sum wraps back: a score of -4 gives
  // 996.
  Mix(static_cast<uint64_t>(static_cast<int64_t>(again.score)) + 1000);
  // Deselect so the next round starts from the bar.
  if (bar->GoBuildingPreview()) {
    InputInjector::PressMouse(MouseButton::Right);
    Step();
    InputInjector::ReleaseMouse(MouseButton::Right);
    Step(2);
  }
  return true;
}

BotRunRecord BotPlayer::Play() {
  const auto t0 = std::chrono::steady_clock::now();
  record_ = {};
  record_.seed = options_.seed;
  record_.startIsland = options_.island;
  // Must follow the clearing of record_, because the fingerprint is stored in it.
  Mix(options_.seed);
  if (!Start()) {
    record_.ending = "failed to start";
  } else {
    // Counts turns without progress. A pack, a trip or a placement sets it back to zero.
    int idle = 0;
    while (true) {
      // Step runs nothing once the limit is met, so this test is what ends a loop that keeps
      // waiting.
      if (record_.frames >= options_.maxFrames) {
        record_.ending = "frame limit";
        break;
      }
      if (options_.maxPlacements > 0 && static_cast<int>(record_.placements.size()) >= options_.maxPlacements) {
        record_.ending = "placement limit";
        break;
      }
      UIState s = State();
      if (s == UIState::GameOver) {
        record_.ending = "game over";
        break;
      }
      // Transitions do not add to the idle count; only the frame limit bounds them.
      if (s == UIState::InGameTransition) {
        Step();
        continue;
      }
      if (s == UIState::InCamTutorial) {
        // A new player is taught the camera first; the bot skips each hint.
        GameObject* skip = FindActiveIn("Camera Hints", "Skip");
        if (skip) {
          Trace("skipping a camera hint");
          ClickAt(ScreenOfUi(skip));
        } else {
          Step();
        }
        // A turn without a Skip button takes one frame, hence a higher limit here than for the
        // ten-frame waits below.
        if (++idle > 6000) {
          record_.ending = "stuck";
          break;
        }
        continue;
      }
      // Packs come before travelling and placing, because an open choice has to be answered first.
      if (s == UIState::InGamePicking || (UIPlusBuildingsButton::singleton &&
                                          UIPlusBuildingsButton::singleton->gameObject()->activeInHierarchy())) {
        if (OpenAndChoosePack()) {
          idle = 0;
          continue;
        }
      }
      if (Travel()) {
        idle = 0;
        continue;
      }
      if (PlaceOne()) {
        idle = 0;
        continue;
      }
      // Nothing to do yet: coins or flights settle, or the game-over check decides.
      if (!Step(10)) continue;
      if (idle % 100 == 0) Trace("waiting");
      // Each idle turn waits ten frames, so the run counts as stuck after roughly 6000 frames
      // without progress.
      if (++idle > 600) {
        record_.ending = "stuck";
        break;
      }
    }
  }
  if (LocalGameManager::singleton) record_.finalScore = LocalGameManager::singleton->IScore();
  record_.scorePerIsland.push_back(record_.finalScore);
  // Runs after every ending, including a failed start.
  if (std::string e = Engine::Validate(); !e.empty()) Note("scene invariant: " + e);
  Mix(static_cast<uint64_t>(record_.finalScore));
  {
    // This is a Linux file. Where it cannot be opened the loop does not run and residentKiB keeps
    // its initial value.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("VmRSS:", 0) == 0) record_.residentKiB = std::atol(line.c_str() + 6);
  }
  record_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return record_;
}

}  // namespace pel::bot
