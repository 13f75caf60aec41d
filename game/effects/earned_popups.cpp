/*
 * Turns a rise in the level's kill count into rising words, and adds the payout when that kill
 * completes the level's total.
 */
#include "game/effects/earned_popups.h"

#include <string>

#include "game/effects/score_popup.h"
#include "game/level/game_manager.h"
#include "game/level/level_stats.h"

namespace silverback {

namespace {
constexpr engine::Color kTargetColor{1, 0.85f, 0.2f, 1};
constexpr engine::Color kCoinColor{1, 0.93f, 0.45f, 1};
constexpr float kCoinsAbove = 5;
}  // namespace

void ShowEarned(const GameManager& level, std::int32_t killsBefore, engine::Vector3 at) {
  // An unchanged count means the report was not counted, so nothing is shown.
  if (level._kills == killsBefore) return;
  engine::Engine& engine = level.engine();
  ScorePopup::Show(engine, at, "+1 TARGET", kTargetColor);
  const LevelStats* stats = LevelStats::instance(engine).get();
  if (level._kills != level._totalKill || !stats) return;
  // Starts 5 units higher than the first word: for a hit at y = 2 the coins start at y = 7.
  ScorePopup& coins =
      ScorePopup::Show(engine, {at.x, at.y + kCoinsAbove, at.z},
                       "+" + std::to_string(stats->pointsToWin) + " COINS", kCoinColor);
  coins.lifetime = 2.2f;
}

}  // namespace silverback
