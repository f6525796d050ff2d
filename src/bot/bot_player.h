// BotPlayer: plays one whole run of the game scene headless, through injected pointer and keys only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

class UiBuildingButton;

namespace pel::bot {

enum class Policy { Greedy, Random };

struct BotOptions {
  uint32_t seed = 1;
  Policy policy = Policy::Greedy;
  /// Island to start on, 1-based.
  int island = 1;
  /// Spots (with a turn each) tried per kind before a placement.
  int samples = 16;
  /// Kinds in the bar the greedy bot compares per placement.
  int kindsCompared = 4;
  /// The run stops after this many placements (0: no limit).
  int maxPlacements = 0;
  /// The run stops after this many frames.
  long maxFrames = 400000;
};

struct BotPlacement {
  std::string kind;
  int score = 0;  ///< the score the preview showed when the bot built
  int island = 1;
};

struct BotRunRecord {
  uint32_t seed = 0;
  int startIsland = 1;
  int islandsReached = 1;
  /// Score on arrival at each next island and at the end.
  std::vector<int> scorePerIsland;
  int finalScore = 0;
  std::vector<BotPlacement> placements;
  int packsOpened = 0;
  std::vector<std::string> packsOffered;
  long frames = 0;
  double wallSeconds = 0;
  /// The run continued a stored game (the menu offered Continue), and the score it started from.
  bool resumed = false;
  int scoreAtStart = 0;
  /// "game over", "placement limit", "frame limit", "stuck" or "failed to start".
  std::string ending;
  /// Broken invariants seen during the run (empty when all held).
  std::vector<std::string> violations;
  /// The process's resident memory when the run ended, in KiB.
  long residentKiB = 0;
  /// Hash of the run's choices and scores; the same seed must give the same value.
  uint64_t fingerprint = 0;
};

class BotPlayer {
 public:
  explicit BotPlayer(BotOptions options);
  /// Resets the engine, loads the game scene into the current data folder and plays until the run ends.
  BotRunRecord Play();

 private:
  struct Candidate {
    Vector2 pixel;
    int turns = 0;  ///< wheel notches applied before tapping
    int score = 0;
    bool valid = false;
  };

  bool Start();
  bool Step(int frames = 1);
  void ClickAt(Vector2 pixel);
  bool Settle();
  bool OpenAndChoosePack();
  bool Travel();
  bool PlaceOne();
  /// Taps a spot with the selected kind and reads what the preview shows.
  Candidate Try(Vector2 pixel, int turns);
  std::vector<UiBuildingButton*> HeldButtons() const;
  Vector2 RandomSpot();
  int RandomInt(int lo, int hi);  ///< [lo, hi)
  void Note(const std::string& violation);
  void Trace(const std::string& what);
  void Mix(uint64_t v);

  BotOptions options_;
  BotRunRecord record_;
  uint64_t rng_;
  int turnsApplied_ = 0;
  int lastScore_ = 0;
};

/// The bot's own sequence (never the engine's, so its choices do not disturb the game's).
uint64_t SplitMix(uint64_t& state);

}  // namespace pel::bot
