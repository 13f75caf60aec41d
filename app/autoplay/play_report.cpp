/*
 * Follows visits of the gameplay scene by its root object and turns the first end panel of each
 * into one result, read from the texts on screen. Observe has to run regularly, since it notices
 * arrivals and panels only when called. Summary adds up the results gathered so far.
 */
#include "app/autoplay/play_report.h"

#include <cstdio>

#include "app/autoplay/screen.h"

namespace autoplay {

namespace {

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const LevelResult& r) {
  return out << "level " << r.level << ": " << (r.complete ? "complete" : "lost") << " in "
             << Seconds(r.seconds) << ", kills " << r.kills << ", coins " << r.coins;
}

void PlayReport::Observe(engine::Engine& engine) {
  namespace hud = screen::hud;
  engine::GameObject* root = engine.scenes().GetActiveScene().FindByPath("/GamePlay");
  // While there is no root this runs on each call and moves visitStart_ along; once a root
  // appears, the time counts from the call that first saw it.
  if (!root || !(engine::Ref<engine::GameObject>(root) == visit_)) {
    visit_ = root;
    visitStart_ = engine.time().unscaledTimeAsDouble();
    ended_ = false;
  }
  if (!root || ended_) return;
  const bool won = screen::IsShown(engine, hud::kWinPanel);
  if (!won && !screen::IsShown(engine, hud::kLosePanel)) return;
  // The panel stays up over many frames; this keeps the visit to one result until the root
  // changes.
  ended_ = true;
  LevelResult result;
  result.level = screen::NumberIn(screen::TextOf(engine, hud::kLevelNumber), true);
  result.complete = won;
  result.seconds = engine.time().unscaledTimeAsDouble() - visitStart_;
  result.kills = screen::NumberIn(screen::TextOf(engine, hud::kKills));
  result.coins = screen::NumberIn(screen::TextOf(engine, won ? hud::kWinReward : hud::kLoseReward));
  result.balance = screen::NumberIn(screen::TextOf(engine, won ? hud::kWinCash : hud::kLoseCash));
  results_.push_back(result);
  // endl flushes, so the line is out as soon as the level ends.
  out_ << result << std::endl;
}

void PlayReport::Summary(engine::Engine& engine, const char* who) const {
  int complete = 0, kills = 0, coins = 0;
  for (const LevelResult& r : results_) {
    // Visits are counted, not levels: one level lost once and then won gives "1 of 2".
    complete += r.complete ? 1 : 0;
    kills += r.kills;
    coins += r.coins;
  }
  out_ << who << ": " << complete << " of " << results_.size() << " level visits complete in "
       << Seconds(engine.time().unscaledTimeAsDouble()) << " of game time, kills " << kills
       << ", coins " << coins << std::endl;
}

}  // namespace autoplay
