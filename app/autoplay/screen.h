#pragma once

#include <string>
#include <string_view>

#include "engine/core/engine.h"

// What a person sees on the screen, read from the scene: the panels and controls shown, their
// texts and bars. The autoplay player decides from this alone (and from where things stand in
// the city); it acts only through the InputChannel.
namespace autoplay::screen {

// The controls and panels by their object paths, as the scenes name them.
namespace menu {
inline constexpr std::string_view kMainPanel = "/Canvas/MainMenuPanel";
inline constexpr std::string_view kPlay = "/Canvas/MainMenuPanel/Controls/Play";
inline constexpr std::string_view kGorillaPanel = "/Canvas/CharacterSelection";
inline constexpr std::string_view kSelectGorilla = "/Canvas/CharacterSelection/Controls/Select";
inline constexpr std::string_view kModesPage = "/Canvas/Mode_levelSelectionPanel/Controls/Modes";
inline constexpr std::string_view kCareer = "/Canvas/Mode_levelSelectionPanel/Controls/Modes/Mode0";
inline constexpr std::string_view kLevelsPage = "/Canvas/Mode_levelSelectionPanel/Controls/Levels";
inline constexpr std::string_view kPlayLevel =
    "/Canvas/Mode_levelSelectionPanel/Controls/Levels/Play";
// The button of level `number` as the menu shows it (1 is the first).
std::string LevelButton(int number);
}  // namespace menu

namespace hud {
inline constexpr std::string_view kCanvas = "/GamePlay/Canvas";
inline constexpr std::string_view kSkip = "/GamePlay/Canvas/SkipAnimation";
inline constexpr std::string_view kPlay = "/GamePlay/Canvas/PlayButton";
inline constexpr std::string_view kLevelNumber = "/GamePlay/Canvas/TopBar/LevelNumber";
inline constexpr std::string_view kKills = "/GamePlay/Canvas/TopBar/Kills";
inline constexpr std::string_view kHealthBar = "/GamePlay/Canvas/TopBar/HealthBar/Fill";
inline constexpr std::string_view kHealthUp = "/GamePlay/Canvas/TopBar/HealthUpButton";
inline constexpr std::string_view kCombo = "/GamePlay/Canvas/CombatControls/Combo";
inline constexpr std::string_view kPower0 = "/GamePlay/Canvas/CombatControls/Power0";
inline constexpr std::string_view kCombatControls = "/GamePlay/Canvas/CombatControls";
inline constexpr std::string_view kHealthPanel = "/GamePlay/Canvas/HealthUpPanel";
inline constexpr std::string_view kTakeHealth = "/GamePlay/Canvas/HealthUpPanel/Yes";
inline constexpr std::string_view kPausePanel = "/GamePlay/Canvas/PauseDialouge";
inline constexpr std::string_view kResume = "/GamePlay/Canvas/PauseDialouge/Resume";
inline constexpr std::string_view kWinPanel = "/GamePlay/Canvas/WinDialouge";
inline constexpr std::string_view kWinReward = "/GamePlay/Canvas/WinDialouge/Earned/Reward";
inline constexpr std::string_view kWinCash = "/GamePlay/Canvas/WinDialouge/Balance/TotalCash";
inline constexpr std::string_view kWinMenu = "/GamePlay/Canvas/WinDialouge/Menu";
inline constexpr std::string_view kLosePanel = "/GamePlay/Canvas/LoseDialouge";
inline constexpr std::string_view kLoseReward = "/GamePlay/Canvas/LoseDialouge/Earned/Reward";
inline constexpr std::string_view kLoseCash = "/GamePlay/Canvas/LoseDialouge/Balance/TotalCash";
inline constexpr std::string_view kLoseRestart = "/GamePlay/Canvas/LoseDialouge/Restart";
inline constexpr std::string_view kLoseMenu = "/GamePlay/Canvas/LoseDialouge/Menu";
inline constexpr std::string_view kGorilla = "/GamePlay/GorillaPlayer";
inline constexpr std::string_view kCamera = "/GamePlay/MainCamera";
}  // namespace hud

// The object at the path when it is on screen (active in the hierarchy), else null.
engine::GameObject* Shown(engine::Engine& engine, std::string_view path);
bool IsShown(engine::Engine& engine, std::string_view path);
// The button at the path is on screen and answers a press.
bool CanPress(engine::Engine& engine, std::string_view path);
// The text widget's text, "" when it is not on screen.
std::string TextOf(engine::Engine& engine, std::string_view path);
// The image's fill (0 to 1), or `otherwise` when it is not on screen.
float FillOf(engine::Engine& engine, std::string_view path, float otherwise);
// The leading whole number of a text ("3 / 5" gives 3, "LEVEL NO : 4" gives 4 when `last`).
int NumberIn(std::string_view text, bool last = false);

}  // namespace autoplay::screen
