/*
 * Ties the HUD's panels to the clock, the level's audio and the stored progress. An ended level
 * goes through GameOverUI, which mutes the audio, waits, and then pays out once through
 * LevelComplete or GameOver. Coins, kills and level numbers go straight to the settings store
 * through Preferences. The pause and health panels freeze the same time scale, so each relies on
 * its closing handler to set it back to 1.
 */
#include "game/level/ui_manager.h"

#include <string>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/graphics/animator.h"
#include "engine/settings/settings_store.h"
#include "game/ads/handler.h"
#include "game/level/coin_sum.h"
#include "game/level/game_manager.h"
#include "game/level/level_stats.h"
#include "game/progress/game_mode.h"
#include "game/progress/preferences.h"

namespace silverback {

SB_DEFINE_COMPONENT(UIManager);

void UIManager::Awake() {
  Time().SetTimeScale(1);
  instance() = this;
  // Cleared for each new HUD; HealthUpYes sets it to 1 when the health offer is taken.
  Prefs().SetInt("showOnce", 0);
}

void UIManager::Start() {
  if (auto* handler = FindAdFacade(engine())) handler->HideMediumBannerEvent();
}

// ---------------------------------------------------------------------------------------------
// End of the level

engine::Routine UIManager::GameOverUI(bool result, float delayTime) {
  return EndOfLevel(engine::Ref<UIManager>(this), result, delayTime);
}

// Static and given a Ref instead of `this`, because the HUD can be destroyed during the wait; the
// Ref must be tested again before it is used afterwards.
engine::Routine UIManager::EndOfLevel(engine::Ref<UIManager> self, bool result, float delayTime) {
  self->StopAllAudios();
  co_await engine::WaitForSeconds{delayTime};
  if (!self) co_return;
  // Several calls may be waiting at once, even a win and a loss. The first to get here clears the
  // flag and decides the result; the others stop, so coins and kills are paid once.
  if (!self->gameOverOnce) co_return;
  self->gameOverOnce = false;
  if (result)
    self->LevelComplete();
  else
    self->GameOver();
  // Mutes again because a Resume during the wait would have unmuted the sources.
  self->StopAllAudios();
  self->Time().SetTimeScale(1);
}

namespace {
std::int32_t KillsOfThisVisit(engine::Engine& engine) {
  GameManager* manager = GameManager::instance(engine).get();
  return manager ? manager->_kills : 0;
}
}  // namespace

void UIManager::LevelComplete() {
  const std::int32_t pointsToWin = LevelStats::instance(engine())->pointsToWin;
  WinDialouge->SetActive(true);
  RewardOnComplete->SetText(std::to_string(pointsToWin));
  // The sum is read from a fresh record and stored at once: a balance of 500 with 200 points to
  // win becomes 700. The label below reads the store again, so it shows what was really saved.
  Preferences::Instance(Prefs()).Score(
      SaturatingAdd(Preferences::Instance(Prefs()).Score(), pointsToWin));
  totalCashOnComplete->SetText(std::to_string(Preferences::Instance(Prefs()).Score()));
  Preferences::Instance(Prefs()).TotalKill(
      SaturatingAdd(Preferences::Instance(Prefs()).TotalKill(), KillsOfThisVisit(engine())));
  if (Preferences::Instance(Prefs()).Mode() == GameMode::Career) {
    // Level 10 ends the career: its win hides the Next button and unlocks nothing.
    if (Preferences::Instance(Prefs()).LevelCareerMode() == 10)
      Next->SetActive(false);
    else
      UnlockLevel();
  }
}

void UIManager::GameOver() {
  RewardOnFail->SetText(std::to_string(temp));
  // A lost level pays `temp`, not the level's pointsToWin.
  Preferences::Instance(Prefs()).Score(SaturatingAdd(temp, Preferences::Instance(Prefs()).Score()));
  totalCashOnFail->SetText(std::to_string(Preferences::Instance(Prefs()).Score()));
  LoseDialouge->SetActive(true);
  Preferences::Instance(Prefs()).TotalKill(
      SaturatingAdd(Preferences::Instance(Prefs()).TotalKill(), KillsOfThisVisit(engine())));
}

void UIManager::UnlockLevel() {
  // Only a win on the newest unlocked level opens another. With 4 unlocked, winning level 4 makes
  // it 5, while replaying level 2 changes nothing.
  if (Preferences::Instance(Prefs()).Mode() == GameMode::Career &&
      Preferences::Instance(Prefs()).LevelCareerMode() ==
          Preferences::Instance(Prefs()).LevelUnlockCareerMode()) {
    Preferences::Instance(Prefs()).LevelUnlockCareerMode(
        Preferences::Instance(Prefs()).LevelUnlockCareerMode() + 1);
  }
}

// ---------------------------------------------------------------------------------------------
// Pause and resume

void UIManager::Pause() {
  Time().SetTimeScale(0);
  PauseDialouge->SetActive(true);
  StopAllAudios();
}

void UIManager::Resume() {
  if (auto* handler = FindAdFacade(engine())) handler->HideMediumBannerEvent();
  Time().SetTimeScale(1);
  PauseDialouge->SetActive(false);
  ResumeAllAudios();
}

// Only sets the mute flag, so ResumeAllAudios undoes it without starting any source again. Empty
// entries in the list are skipped.
void UIManager::StopAllAudios() {
  for (const auto& source : stopAudios)
    if (source) source->SetMute(true);
}

void UIManager::ResumeAllAudios() {
  for (const auto& source : stopAudios)
    if (source) source->SetMute(false);
}

// ---------------------------------------------------------------------------------------------
// Leaving the level

void UIManager::Restart() {
  Time().SetTimeScale(1);
  // Loads no scene itself; it only brings up the loading panel.
  LoadingDialouge->SetActive(true);
  RestartSond->Play();
}

void UIManager::Menu() {
  Time().SetTimeScale(1);
  Prefs().SetInt("showAds", 5);
  LoadingBAckMainMenu->SetActive(true);
}

void UIManager::NextLevel() {
  Time().SetTimeScale(1);
  if (Preferences::Instance(Prefs()).Mode() == GameMode::Career) {
    // Must come after LevelComplete, since UnlockLevel compares the number of the level just
    // played.
    Preferences::Instance(Prefs()).LevelCareerMode(
        Preferences::Instance(Prefs()).LevelCareerMode() + 1);
    LoadingDialouge->SetActive(true);
  }
  Log("Ad Shown<<<<<<<<<<<<<<<<<<");
}

// ---------------------------------------------------------------------------------------------
// Health offer and rewards

void UIManager::ShowHealthPanel() {
  Log("powerup panel call");
  healthUpPanel->SetActive(true);
  // Game time stands still until HealthUpYes or HealthUpNo answers the offer.
  Time().SetTimeScale(0);
}

void UIManager::HealthUpYes() {
  Prefs().SetInt("showOnce", 1);
  NormalSound->Play();
  healthUpPanel->SetActive(false);
  Time().SetTimeScale(1);
}

void UIManager::HealthUpNo() {
  NormalSound->Play();
  healthUpPanel->SetActive(false);
  Time().SetTimeScale(1);
}

void UIManager::HealthReward() {
  // Remembers which offer was chosen, because onRewardedVideoCompleted is not told what the video
  // was for.
  isHealth = true;
  NormalSound->Play();
}

void UIManager::DoubleReward() {
  isHealth = false;
  NormalSound->Play();
}

void UIManager::onRewardedVideoCompleted() {
  if (isHealth)
    HealthUpYes();
  else
    DoubleReward();
}

void UIManager::doubleCoinsFun() {
  NormalSound->Play();
  temp = SaturatingAdd(temp, temp);
  RewardOnComplete->SetText(std::to_string(temp));
  Preferences::Instance(Prefs()).Score(SaturatingAdd(Preferences::Instance(Prefs()).Score(), temp));
  totalCashOnComplete->SetText(std::to_string(Preferences::Instance(Prefs()).Score()));
}

void UIManager::RewardMediKit() {
  const std::int32_t medikits = Random().Range(1, 3);
  Preferences::Instance(Prefs()).MediKit(
      SaturatingAdd(Preferences::Instance(Prefs()).MediKit(), medikits));
  NormalSound->Play();
  // Called by name, so renaming RewardPanelOff means changing this string too. The delay keeps the
  // panel up while its animator runs.
  Invoke("RewardPanelOff", 1);
  if (auto* animator = RewardOnCompletePanel->GetComponent<engine::Animator>())
    animator->SetEnabled(true);
}

void UIManager::RewardPanelOff() {
  RewardOnCompletePanel->SetActive(false);
}

void UIManager::MediKitFun() {
  NormalSound->Play();
}

}  // namespace silverback
