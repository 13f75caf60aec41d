#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace silverback {

// Runs the menu scene: switches its panels (the changes to and from gorilla selection and mode
// selection behind loading overlays), plays the front end's click sound, stores the music
// volume, shows the stored profile, opens the store pages, starts a game through the loading
// dialog and sends the menu's analytics events. Its operations are wired to the scene's controls.
class MainMenuManager : public engine::Behaviour {
  SB_COMPONENT(MainMenuManager, engine::Behaviour)
 public:
  SB_CLASS_FIELD(engine::Ref<MainMenuManager>, instance);

  SB_FIELD(engine::Ref<engine::Text>, playerName);
  SB_FIELD(engine::Ref<engine::Image>, PlayerImage);
  SB_FIELD(engine::Ref<engine::Image>, dailyRewardImage);
  SB_FIELD(std::vector<engine::Ref<engine::Sprite>>, allImagesForPlayer);
  SB_FIELD(engine::Ref<engine::GameObject>, playerProfilePanel);
  SB_FIELD(engine::Ref<engine::GameObject>, DailyRewardPanel);
  SB_FIELD(engine::Ref<engine::Transform>, LoadingDailog);
  SB_FIELD(engine::Ref<engine::GameObject>, mainMenuPanel);
  SB_FIELD(engine::Ref<engine::GameObject>, ExitPanel);
  SB_FIELD(engine::Ref<engine::GameObject>, SettingPanel);
  SB_FIELD(engine::Ref<engine::GameObject>, Mode_levelSelectionPanel);
  SB_FIELD(engine::Ref<engine::GameObject>, CharacterSelection);
  SB_FIELD(engine::Ref<engine::Slider>, MusicVolume);
  SB_FIELD(engine::Ref<engine::AudioSource>, myAudio);
  SB_FIELD(engine::Ref<engine::AudioSource>, MenuSound);
  SB_FIELD(engine::Ref<engine::GameObject>, LoadingGoPlayerSeletion);
  SB_FIELD(engine::Ref<engine::GameObject>, LoadingPlayerSeletionBackMainMenu);
  SB_FIELD(engine::Ref<engine::GameObject>, LoadingGoModeSeletion);
  SB_FIELD(engine::Ref<engine::GameObject>, LoadingModeSeletionBackPlayerSeletion);
  // Where the store pages are: the store's host name and the developer account of the
  // more-games page.
  SB_FIELD(std::string, storeHost);
  SB_FIELD(std::string, developerAccountName);

  void Start() override;

  SB_METHOD(void, PlayClickSound)();

  SB_METHOD(void, FormMainToCharacter)();
  SB_METHOD(void, FromCharacterToMain)();
  SB_METHOD(void, FormCharacterToMode)();
  SB_METHOD(void, FromModeToCharacter)();
  SB_METHOD(void, FromMainToExit)();
  SB_METHOD(void, FromExitToMain)();
  SB_METHOD(void, ExitYes)();
  SB_METHOD(void, SettinFun)();
  SB_METHOD(void, SettingOff)();
  // The volume slider's value, as music volume and under "gameVolume".
  SB_METHOD(void, GameVolume)();
  SB_METHOD(void, Reward)();
  SB_METHOD(void, RewardClose_btn)();
  SB_METHOD(void, ProfileReSet)();
  SB_METHOD(void, PlayerProfileSet)();
  SB_METHOD(void, PlayGame)();
  SB_METHOD(void, MoreGamesButton)();
  SB_METHOD(void, RateUsButton)();

 private:
  void OpenStorePage(const std::string& path, const std::string& id);
};

}  // namespace silverback
