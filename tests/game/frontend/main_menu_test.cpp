// The menu controller: start-up, the panel changes with their overlays, clicks and analytics
// events, the volume, the profile and the store pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/frontend/store_page.h"
#include "menu_fixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;

TEST_F(MenuTest, StartPublishesRunsTimeKeepsTheScreenOnAndSendsMainMenu) {
  engine.time().SetTimeScale(0);
  Open();
  EXPECT_EQ(silverback::MainMenuManager::instance(engine).get(), menu);
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_EQ(app().sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(Events(), Names{"MainMenu"});
}

// Every panel change: what it shows and hides, in one table. Each is pressed from the state the
// scene starts in (only the main panel shown), so a step that hides something already hidden is
// checked too.
TEST_F(MenuTest, PanelChangesShowAndHideTheirPanelsWithAClick) {
  struct Change {
    const char* operation;
    Names shown;
    Names hidden;
    Names events;
  };
  const Change changes[] = {
      {"FormMainToCharacter", {"ToGorillas"}, {"MainMenuPanel"}, {"PlayerSeletion"}},
      {"FromCharacterToMain", {"BackToMain", "MainMenuPanel"}, {"CharacterSelection"}, {}},
      {"FormCharacterToMode", {"ToModes", "ModePanel"}, {"CharacterSelection"}, {"ModeSeletion"}},
      {"FromModeToCharacter", {"BackToGorillas"}, {"ModePanel"}, {}},
      {"FromMainToExit", {"ExitPanel", "MainMenuPanel"}, {}, {}},
      {"FromExitToMain", {"MainMenuPanel"}, {"ExitPanel"}, {}},
      {"SettinFun", {"SettingPanel"}, {"MainMenuPanel"}, {}},
      {"SettingOff", {"MainMenuPanel"}, {"SettingPanel"}, {}},
      {"Reward", {"DailyRewardPanel"}, {"MainMenuPanel"}, {}},
      {"RewardClose_btn", {"MainMenuPanel"}, {"DailyRewardPanel"}, {}},
      {"ProfileReSet", {"ProfilePanel", "MainMenuPanel"}, {}, {}},
      {"PlayGame", {"LoadingDialog", "MainMenuPanel"}, {}, {}},
  };
  Open();
  Events();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.operation);
    ShowOnlyTheMainPanel();
    menu->myAudio->Stop();
    menu->CallMethod(change.operation);
    EXPECT_TRUE(menu->myAudio->isPlaying());
    for (const std::string& name : change.shown)
      EXPECT_TRUE(root->transform().Find(name)->gameObject().activeSelf()) << name;
    for (const std::string& name : change.hidden)
      EXPECT_FALSE(root->transform().Find(name)->gameObject().activeSelf()) << name;
    EXPECT_EQ(Events(), change.events);
  }
}

// Quitting is asked of the application only on YES.
TEST_F(MenuTest, ExitYesQuits) {
  Open();
  menu->FromMainToExit();
  menu->FromExitToMain();
  EXPECT_FALSE(app().quitRequested());
  menu->ExitYes();
  EXPECT_TRUE(app().quitRequested());
}

// The slider's value is the music volume and is stored; the menu never reads it back.
TEST_F(MenuTest, VolumeSliderSetsMusicAndStoresIt) {
  menu->MusicVolume->SetValueWithoutNotify(0.8f);
  menu->MenuSound->SetVolume(0.8f);
  engine.prefs().SetFloat("gameVolume", 0.1f);
  Open();
  EXPECT_FLOAT_EQ(menu->MenuSound->volume(), 0.8f);
  menu->MusicVolume->onValueChanged.AddListener(
      [this](const engine::Value&) { menu->GameVolume(); });
  menu->MusicVolume->Drag(0.25f);
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat("gameVolume"), 0.25f);
  EXPECT_FLOAT_EQ(menu->MenuSound->volume(), 0.25f);
  EXPECT_FALSE(menu->myAudio->isPlaying());
}

// The stored profile: the name, and the picture by number. A number outside the list shows the
// first picture with one log line, and stays stored.
TEST_F(MenuTest, ProfileShowsStoredNameAndPicture) {
  std::vector<engine::Sprite*> pictures;
  for (int i = 0; i < 3; ++i) {
    pictures.push_back(&engine.assets().Add(
        "Face" + std::to_string(i),
        std::make_shared<engine::Sprite>(1, 1, std::vector<std::uint8_t>{0, 0, 0, 255})));
    menu->allImagesForPlayer.emplace_back(pictures.back());
  }
  Open();
  menu->PlayerProfileSet();
  EXPECT_EQ(menu->playerName->text, "");
  EXPECT_EQ(menu->PlayerImage->sprite.get(), pictures[0]);
  EXPECT_EQ(menu->dailyRewardImage->sprite.get(), pictures[0]);

  struct Case {
    std::int32_t stored;
    int shown;
    bool logged;
  } cases[] = {{2, 2, false}, {1, 1, false}, {3, 0, true}, {-1, 0, true}, {1000, 0, true}};
  for (const Case& c : cases) {
    engine.log().Clear();
    engine.prefs().SetString("name", "Kong");
    engine.prefs().SetInt("playerImage", c.stored);
    menu->PlayerProfileSet();
    EXPECT_EQ(menu->playerName->text, "Kong");
    EXPECT_EQ(menu->PlayerImage->sprite.get(), pictures[static_cast<size_t>(c.shown)]) << c.stored;
    EXPECT_EQ(menu->dailyRewardImage->sprite.get(), pictures[static_cast<size_t>(c.shown)]);
    const std::string line =
        "No profile picture " + std::to_string(c.stored) + ", showing picture 0";
    EXPECT_EQ(engine.log().Contains(line), c.logged) << c.stored;
    EXPECT_EQ(engine.log().Lines().size(), c.logged ? 1u : 0u);
    EXPECT_EQ(engine.prefs().GetInt("playerImage"), c.stored);
  }
}

// The store pages: the developer page by account name, the app page by the identifier the
// platform reports at the moment of the click.
TEST_F(MenuTest, StorePagesOpenThroughTheApplication) {
  Open();
  menu->MoreGamesButton();
  app().SetIdentifier("com.silverback.city");
  menu->RateUsButton();
  app().SetIdentifier("com.silverback.city2");
  menu->RateUsButton();
  EXPECT_EQ(app().openedUrls(),
            (Names{"https://store.example/store/apps/developer?id=Silverback%20Games",
                   "https://store.example/store/apps/details?id=com.silverback.city",
                   "https://store.example/store/apps/details?id=com.silverback.city2"}));
  // A host from the scene that is no plain host name opens nothing.
  menu->storeHost = "evil.example/phish?x=";
  menu->MoreGamesButton();
  EXPECT_EQ(app().openedUrls().size(), 3u);
}

TEST(StorePageUrl, EncodesTheIdAndTakesOnlyPlainHosts) {
  struct Case {
    const char* host;
    const char* id;
    const char* url;  // null: refused
  } cases[] = {
      {"store.example", "com.kong.game", "https://store.example/p?id=com.kong.game"},
      {"store.example:8443", "a_b-c~d", "https://store.example:8443/p?id=a_b-c~d"},
      {"store.example", "Silverback Games", "https://store.example/p?id=Silverback%20Games"},
      {"store.example", "a&id=b#c/d?e", "https://store.example/p?id=a%26id%3Db%23c%2Fd%3Fe"},
      {"store.example", "\xC3\xA9\n", "https://store.example/p?id=%C3%A9%0A"},
      {"store.example", "", "https://store.example/p?id="},
      {"", "x", nullptr},
      {"store.example/evil", "x", nullptr},
      {"user@store.example", "x", nullptr},
      {"store example", "x", nullptr},
      {"https://store.example", "x", nullptr},
      {"store.example:", "x", nullptr},
      {"store.example:80a", "x", nullptr},
      {".store.example", "x", nullptr},
  };
  for (const Case& c : cases) {
    const auto url = silverback::StorePageUrl(c.host, "/p", c.id);
    if (c.url)
      EXPECT_EQ(url, std::optional<std::string>(c.url)) << c.host << " " << c.id;
    else
      EXPECT_FALSE(url) << c.host;
  }
}

// Without a click source or panels set, nothing fails.
TEST_F(MenuTest, MissingObjectsAreSkipped) {
  menu->myAudio = nullptr;
  menu->LoadingGoPlayerSeletion = nullptr;
  menu->LoadingDailog = nullptr;
  Open();
  menu->FormMainToCharacter();
  menu->PlayGame();
  menu->PlayClickSound();
  EXPECT_FALSE(menu->mainMenuPanel->activeSelf());
}

}  // namespace
}  // namespace menu_test
