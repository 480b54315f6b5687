// BalanceSimulator: plays the trainer economy the way a steady phone player would, on the real
// tables and the game's own classes, one game-clock tick per second of play (no frames, no
// window), and records the pacing. Deterministic: the same tables and settings give the same log.
//
// The player: levels the trainer up whenever the strength bar holds the price (at most once a
// second, as the upgrade bar refills); spends coins on the unlocked trainer function with the
// best payback, saving up for it when it is not yet affordable; taps the coin button at a set
// rate; leaves and returns on the session pattern, taking the plain offline reward; and
// watches no video, letting every offer go by (OfferWatch counts them).
//
// Needs a running engine on a manual clock whose device clock follows it, with an empty data
// folder: the run starts as a first launch.
#pragma once

#include <cstdint>
#include <optional>

#include "OfferWatch.h"
#include "PacingLog.h"
#include "SessionPattern.h"
#include "core/TrainerFunctionType.h"
#include "core/TrainerManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

struct BalanceSettings {
  SessionPattern pattern = SessionPattern::FirstDay();
  // Play time to simulate; the pattern repeats as needed.
  int64_t playSeconds = SessionPattern::FirstDay().PlaySecondsPerCycle();
  double tapsPerSecond = 2;
  // How the player weighs strength against coins: a trainer level is worth the coin income it
  // adds over this many seconds.
  double levelValueSeconds = 300;
  // Purchases a player manages in one second at most.
  int purchasesPerSecond = 5;
};

class BalanceSimulator {
 public:
  BalanceSimulator(engine::Engine& engine, engine::ManualClock& clock, BalanceSettings settings);

  PacingLog Run();

 private:
  // Closes the current wait (if any play time passed) and starts the next one now.
  void EndWait();

  // --- one second of play
  bool Act();
  bool LevelUp();
  std::optional<TrainerFunctionType> BestPurchase(bool& affordable) const;
  // The coins per second of play that one more level of the function is worth to the player.
  double Gain(TrainerFunctionType type, const TrainerFunctionState& state) const;
  // Coins the player would give for one strength: what it buys of the next level's income.
  double StrengthValue() const;
  double CoinsPerSecond() const;
  bool AnyFunctionAffordable() const;
  void PassOneSecond();

  // --- time away
  void Leave(int64_t awaySeconds);
  void Return();

  void Note(PacingEventKind kind, std::string label, int32_t id);
  void Sample();
  int64_t WallSeconds() const;

  engine::Engine& engine_;
  engine::ManualClock& clock_;
  BalanceSettings settings_;
  TrainerManager& trainer_;
  int64_t startUtc_ = 0;
  int64_t playSeconds_ = 0;
  int64_t lastActionPlaySeconds_ = 0;
  int64_t lastActionWallSeconds_ = 0;
  double tapCredit_ = 0;
  // The session being played, for the worth of offline upgrades.
  Session session_;
  size_t levelMilestoneIndex_ = 0;
  OfferWatch offers_;
  PacingLog log_;
};
