/*
 * Turns what the game shows frame by frame into one LevelResult for each gameplay visit that
 * reaches an end panel. Observe starts a fresh visit when the gameplay root changes, has WatchCity
 * gather health and police figures while the visit runs, and closes it once when the win or lose
 * panel shows. Closed visits collect in results_, oldest first; Summary totals them, and
 * WriteDifficulty relies on their order to fold repeated tries into one row.
 */
#include "app/autoplay/play_report.h"

#include <cstdio>
#include <map>

#include "app/autoplay/screen.h"
#include "game/combat/player_health.h"
#include "game/level/level_stats.h"

namespace autoplay {

namespace {

// The police are looked for a few times a second: a look-up walks the whole city, and a wrecked
// pursuer stays in the city for seconds.
constexpr double kPoliceEvery = 0.25;

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const LevelResult& r) {
  out << "level " << r.level << ": " << (r.complete ? "complete" : "lost") << " in "
      << Seconds(r.seconds) << ", kills " << r.kills << ", coins " << r.coins;
  if (r.attempt > 1) out << ", on try " << r.attempt;
  return out;
}

void PlayReport::Observe(engine::Engine& engine) {
  namespace hud = screen::hud;
  engine::GameObject* root = engine.scenes().GetActiveScene().FindByPath("/GamePlay");
  // A different object at the same path is a new visit. With no root the reset repeats every
  // frame, so visitStart_ ends up as the first frame on which the root is found.
  if (!root || !(engine::Ref<engine::GameObject>(root) == visit_)) {
    visit_ = root;
    visitStart_ = engine.time().unscaledTimeAsDouble();
    playStart_ = -1;
    ended_ = false;
    // Negative means no reading yet, so the first health value only sets the baseline and is not
    // taken for a loss.
    health_ = -1;
    healthLost_ = 0;
    pursuers_.clear();
    policeSeenAt_ = -1;
  }
  // The end panel stays up for many frames; ended_ keeps it from adding a result on each of them.
  if (!root || ended_) return;
  if (playStart_ < 0 && screen::IsShown(engine, hud::kCombatControls))
    playStart_ = engine.time().unscaledTimeAsDouble();
  // Runs before the panel check, so a health drop on the very frame that ends the visit still
  // counts.
  WatchCity(engine);
  const bool won = screen::IsShown(engine, hud::kWinPanel);
  if (!won && !screen::IsShown(engine, hud::kLosePanel)) return;
  ended_ = true;
  LevelResult result;
  result.level = screen::NumberIn(screen::TextOf(engine, hud::kLevelNumber), true);
  result.complete = won;
  result.seconds = engine.time().unscaledTimeAsDouble() - visitStart_;
  result.kills = screen::NumberIn(screen::TextOf(engine, hud::kKills));
  result.coins = screen::NumberIn(screen::TextOf(engine, won ? hud::kWinReward : hud::kLoseReward));
  result.balance = screen::NumberIn(screen::TextOf(engine, won ? hud::kWinCash : hud::kLoseCash));
  // Counts the unbroken run of losses of this level at the end of results_: after two losses of
  // level 2, the next visit is attempt 3. It must come before the push_back, or a lost visit would
  // count itself.
  for (auto it = results_.rbegin();
       it != results_.rend() && it->level == result.level && !it->complete; ++it)
    ++result.attempt;

  result.playSeconds = playStart_ < 0 ? 0 : engine.time().unscaledTimeAsDouble() - playStart_;
  result.healthLost = healthLost_;
  if (const silverback::LevelStats* level = silverback::LevelStats::instance(engine).get())
    for (const auto& station : level->Buildings)
      result.stations += station && !station->activeSelf() ? 1 : 0;
  for (const Pursuer& p : pursuers_) {
    ++result.pursuers;
    if (p.wrecked) ++(p.heli ? result.helicopters : result.policeCars);
  }
  results_.push_back(result);
  out_ << result << std::endl;
}

// Every drop of the gorilla's health, and the police as they come and are wrecked.
void PlayReport::WatchCity(engine::Engine& engine) {
  if (const auto* player = silverback::PlayerHealth::instance(engine).get(); player && player->cc) {
    const float now = player->cc->currentHealth();
    // Only falls add up: readings of 100, 80, 90, 70 give 20 + 20 = 40.
    if (health_ >= 0 && now < health_) healthLost_ += health_ - now;
    health_ = now;
  }
  const double now = engine.time().timeAsDouble();
  // A clock that reads earlier than the last look does not block the next one.
  if (policeSeenAt_ >= 0 && now < policeSeenAt_ + kPoliceEvery && now >= policeSeenAt_) return;
  policeSeenAt_ = now;
  // A controller that is gone counts as wrecked too. The flag is never cleared within a visit, so
  // the wreck still counts after its object has left the city.
  for (Pursuer& p : pursuers_)
    if (!p.wrecked && (!p.controller || p.controller->wrecked())) p.wrecked = true;
  for (const engine::Ref<silverback::PoliceCarController>& enabled :
       silverback::PoliceCarController::enabledOnes(engine)) {
    silverback::PoliceCarController* police = enabled.get();
    if (!police) continue;
    bool known = false;
    for (const Pursuer& p : pursuers_)
      known = known || p.controller.get() == police;
    // The kind is copied at first sight because the controller may be gone when the visit is
    // totalled.
    if (!known) pursuers_.push_back({engine::Ref(police), police->heli, police->wrecked()});
  }
}

void PlayReport::Summary(engine::Engine& engine, const char* who) const {
  int complete = 0, kills = 0, coins = 0;
  for (const LevelResult& r : results_) {
    complete += r.complete ? 1 : 0;
    kills += r.kills;
    coins += r.coins;
  }
  // The time is the engine's whole clock, menus included, not the sum of the visits.
  out_ << who << ": " << complete << " of " << results_.size() << " level visits complete in "
       << Seconds(engine.time().unscaledTimeAsDouble()) << " of game time, kills " << kills
       << ", coins " << coins << std::endl;
}

void PlayReport::WriteDifficulty(std::ostream& out) const {
  out << "# Difficulty of the career levels\n\n"
         "What the autoplay player's run of the career costs, level by level, written by the run "
         "itself:\n\n"
         "    silverback --headless --autoplay --difficulty docs/difficulty.md --data-dir "
         "\"$(mktemp -d)\"\n\n"
         "- Tries: visits until the level was complete (a level lost is tried again from its "
         "game-over panel).\n"
         "- Play time: game time from PLAY to the level-complete panel, all tries together.\n"
         "- Health lost: every drop of the gorilla's health added up (the health offer fills it "
         "again).\n"
         "- Stations, police cars, helicopters: what the gorilla brought down; pursuers: the "
         "police cars and helicopters that came.\n\n"
         "| Level | Tries | Play time | Health lost | Stations | Police cars | Helicopters | "
         "Pursuers |\n"
         "|---|---|---|---|---|---|---|---|\n";
  // The visits of a level add up until it is complete.
  LevelResult sum;
  int tries = 0;
  for (const LevelResult& r : results_) {
    // Zero tries means the previous row was written. A level left without completing it loses its
    // sum here and gets no row.
    if (tries == 0 || sum.level != r.level) {
      sum = LevelResult{};
      sum.level = r.level;
      tries = 0;
    }
    ++tries;
    sum.playSeconds += r.playSeconds;
    sum.healthLost += r.healthLost;
    // Stations downed in lost tries count again, so the sum can exceed the number the level has.
    sum.stations += r.stations;
    sum.policeCars += r.policeCars;
    sum.helicopters += r.helicopters;
    sum.pursuers += r.pursuers;
    // A loss keeps the sum open: level 2 lost after 40 s and then completed in 30 s gives one row
    // with 2 tries and 70.0 s.
    if (!r.complete) continue;
    char row[200];
    std::snprintf(row, sizeof row, "| %d | %d | %.1f s | %.0f | %d | %d | %d | %d |\n", sum.level,
                  tries, sum.playSeconds, static_cast<double>(sum.healthLost), sum.stations,
                  sum.policeCars, sum.helicopters, sum.pursuers);
    out << row;
    tries = 0;
  }
}

}  // namespace autoplay
