#include "app/autoplay/autoplayer.h"

#include <cstdio>
#include <fstream>

#include "app/autoplay/screen.h"

namespace autoplay {

namespace {
namespace hud = screen::hud;
namespace menu = screen::menu;
// How long a new scene is on screen before the player acts on it.
constexpr double kReactionTime = 0.5;
}  // namespace

bool ReadLevelRange(const std::string& text, AutoplayPlan& plan) {
  int first = 0, last = 0;
  char dash = 0, rest = 0;
  // The number of conversions tells the forms apart: "3" gives 1 and "2-5" gives 3, while "2-5x"
  // gives 4 because the last %c catches the trailing text, so it is refused.
  const int read = std::sscanf(text.c_str(), "%d%c%d%c", &first, &dash, &last, &rest);
  if (read == 1)
    last = first;
  else if (read != 3 || dash != '-')
    return false;
  // "0" and "5-2" stop here. The plan is written only after this check, so a refused text leaves
  // it unchanged.
  if (first < 1 || last < first) return false;
  plan.firstLevel = first;
  plan.lastLevel = last;
  return true;
}

Autoplayer::Autoplayer(engine::Engine& engine, InputChannel& input, const PlayReport& report,
                       AutoplayPlan plan)
    : engine_(engine),
      input_(input),
      report_(report),
      plan_(plan),
      pilot_(engine, input),
      level_(plan.firstLevel) {}

void Autoplayer::Press(std::string_view path) {
  input_.Give(Input::Press(std::string(path)));
}

void Autoplayer::Fail(std::string why) {
  failure_ = std::move(why);
  done_ = true;
  WriteDifficulty();
}

// The plan played through.
void Autoplayer::Finish() {
  done_ = true;
  WriteDifficulty();
}

// The difficulty table, when one is asked for: the levels completed so far.
void Autoplayer::WriteDifficulty() {
  if (plan_.difficultyFile.empty()) return;
  std::ofstream table(plan_.difficultyFile);
  report_.WriteDifficulty(table);
  table.close();
  if (!table && failure_.empty())
    failure_ = "cannot write the difficulty table to " + plan_.difficultyFile.string();
}

void Autoplayer::Step() {
  if (done_) return;
  const double now = engine_.time().unscaledTimeAsDouble();
  // A negative levelStart_ means no level is being timed, so the menu walk before the first PLAY
  // has no limit.
  if (levelStart_ >= 0 && !planDone_ && now - levelStart_ > plan_.levelTimeLimit) {
    char why[96];
    std::snprintf(why, sizeof why, "level %d: not finished within %.0f s of game time", level_,
                  plan_.levelTimeLimit);
    Fail(why);
    return;
  }
  // A person takes in a new screen before touching it.
  engine::Scene& active = engine_.scenes().GetActiveScene();
  const std::vector<engine::GameObject*> roots = active.GetRootGameObjects();
  // The first root stands for the scene's identity. A scene loaded again under the same name has a
  // new root, so the pause starts over and the pilot forgets its old targets.
  const engine::Ref<engine::GameObject> mark = roots.empty() ? nullptr : roots.front();
  if (!(mark == sceneMark_)) {
    sceneMark_ = mark;
    sceneSince_ = now;
    pilot_.Reset();
  }
  if (now - sceneSince_ < kReactionTime) return;
  const std::string& scene = active.name();
  if (scene == "Menu") InMenu();
  if (scene == "GamePlay") InGamePlay();
}

void Autoplayer::InMenu() {
  if (planDone_) {
    // Back at the main panel after the last level: the run is over.
    if (screen::IsShown(engine_, menu::kMainPanel)) Finish();
    return;
  }
  if (screen::CanPress(engine_, menu::kPlay)) return Press(menu::kPlay);
  if (screen::CanPress(engine_, menu::kSelectGorilla)) return Press(menu::kSelectGorilla);
  if (screen::CanPress(engine_, menu::kCareer)) return Press(menu::kCareer);
  if (!screen::IsShown(engine_, menu::kLevelsPage)) return;  // an overlay is filling
  const std::string button = menu::LevelButton(level_);
  engine::GameObject* shown = screen::Shown(engine_, button);
  if (!shown) return Fail("level " + std::to_string(level_) + ": the menu has no such level");
  // A locked level shows its lock badge.
  if (engine::Transform* lock = shown->transform().Find("Lock");
      lock && lock->gameObject().activeInHierarchy())
    return Fail("level " + std::to_string(level_) + ": locked (the levels before it come first)");
  if (!screen::CanPress(engine_, button)) return;  // the loading dialog is up
  // The level's highlight shows it is the one chosen; then PLAY.
  engine::Transform* highlight = shown->transform().Find("Highlight");
  const bool chosen = highlight && highlight->gameObject().activeInHierarchy();
  if (!chosen || !screen::CanPress(engine_, menu::kPlayLevel)) return Press(button);
  Press(menu::kPlayLevel);
  if (levelStart_ < 0) levelStart_ = engine_.time().unscaledTimeAsDouble();
}

void Autoplayer::InGamePlay() {
  // A new end panel: the level is complete, or lost and tried again.
  if (report_.results().size() > resultsSeen_) {
    const LevelResult& last = report_.results().back();
    // Catching up with the list makes each end panel count once, though it stays up for many
    // steps.
    resultsSeen_ = report_.results().size();
    pilot_.Reset();
    if (last.level != level_)
      return Fail("level " + std::to_string(level_) + ": the game played level " +
                  std::to_string(last.level));
    if (last.complete) {
      // Only a completed level stops the clock; after a loss it runs on, so the next try gets what
      // time is left.
      levelStart_ = -1;
      // With a plan of 2 to 3, completing 2 moves level_ to 3, and completing 3 sets planDone_ and
      // leaves level_ at 3.
      if (level_ == plan_.lastLevel)
        planDone_ = true;
      else
        ++level_;
    }
  }
  if (screen::IsShown(engine_, hud::kWinPanel)) {
    pilot_.LetGo();
    if (screen::CanPress(engine_, hud::kWinMenu)) Press(hud::kWinMenu);
    return;
  }
  if (screen::IsShown(engine_, hud::kLosePanel)) {
    pilot_.LetGo();
    if (screen::CanPress(engine_, hud::kLoseRestart)) Press(hud::kLoseRestart);
    return;
  }
  if (screen::CanPress(engine_, hud::kTakeHealth)) return Press(hud::kTakeHealth);
  if (screen::CanPress(engine_, hud::kResume)) return Press(hud::kResume);
  if (screen::CanPress(engine_, hud::kSkip)) return Press(hud::kSkip);
  if (screen::CanPress(engine_, hud::kPlay)) return Press(hud::kPlay);
  // The pilot returns false while the combat controls are away; the stick and sprint are then let
  // go so that they do not stay held.
  if (!pilot_.Step()) pilot_.LetGo();
}

}  // namespace autoplay
