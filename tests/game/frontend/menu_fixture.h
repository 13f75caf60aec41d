/*
 * Builds a main menu in code, object by object, so that tests can drive its controller frame by
 * frame. The constructor installs the engine's services, then creates the panels, texts, images
 * and sounds and assigns them to the controller's fields. A test can still change objects or
 * stored values before it calls Open(). From then on it acts through menu and reads the outcome
 * from the objects, app() or Events().
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/services.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/frontend/main_menu_manager.h"
#include "kits/analytics/analytics.h"
#include "kits/analytics/memory_sink.h"

namespace menu_test {

// An engine with a menu controller over plain panel objects; the overlays are plain objects too
// (what they show is theirs, not the controller's). Made under an inactive root; Open() shows it
// and runs the first frame.
class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    engine::InstallServices(engine);
    // Inactive before the controller is added, so the controller first becomes active with the
    // fields below already set.
    root = &Object("Menu", nullptr, false);
    menu = &root->AddComponent<silverback::MainMenuManager>();
    menu->myAudio = &Sound("Click");
    menu->MenuSound = &Sound("Music");
    menu->MusicVolume = &Object("Volume", root).AddComponent<engine::Slider>();
    menu->playerName = &Object("Name", root).AddComponent<engine::Text>();
    menu->PlayerImage = &Object("Picture", root).AddComponent<engine::Image>();
    menu->dailyRewardImage = &Object("RewardPicture", root).AddComponent<engine::Image>();
    menu->mainMenuPanel = &Object("MainMenuPanel", root);
    // The overlays are created with their own flag off: activating the root later leaves them
    // hidden, while the main panel, created on, appears with it.
    menu->playerProfilePanel = &Object("ProfilePanel", root, false);
    menu->DailyRewardPanel = &Object("DailyRewardPanel", root, false);
    menu->LoadingDailog = &Object("LoadingDialog", root, false).transform();
    menu->ExitPanel = &Object("ExitPanel", root, false);
    menu->SettingPanel = &Object("SettingPanel", root, false);
    menu->Mode_levelSelectionPanel = &Object("ModePanel", root, false);
    menu->CharacterSelection = &Object("CharacterSelection", root, false);
    menu->LoadingGoPlayerSeletion = &Object("ToGorillas", root, false);
    menu->LoadingPlayerSeletionBackMainMenu = &Object("BackToMain", root, false);
    menu->LoadingGoModeSeletion = &Object("ToModes", root, false);
    menu->LoadingModeSeletionBackPlayerSeletion = &Object("BackToGorillas", root, false);
    menu->storeHost = "store.example";
    menu->developerAccountName = "Silverback Games";
  }

  // The state the scene opens in: the main panel and nothing over it.
  void ShowOnlyTheMainPanel() {
    // The list holds addresses of the controller's fields, and each is dereferenced, so none may
    // be null here. A new overlay must be added to this list as well as to the constructor.
    for (const auto* panel :
         {&menu->playerProfilePanel, &menu->DailyRewardPanel, &menu->ExitPanel, &menu->SettingPanel,
          &menu->Mode_levelSelectionPanel, &menu->CharacterSelection,
          &menu->LoadingGoPlayerSeletion, &menu->LoadingPlayerSeletionBackMainMenu,
          &menu->LoadingGoModeSeletion, &menu->LoadingModeSeletionBackPlayerSeletion})
      (*panel)->SetActive(false);
    // This field is a transform, not an object like those in the list, so it is switched off
    // separately.
    menu->LoadingDailog->gameObject().SetActive(false);
    menu->mainMenuPanel->SetActive(true);
  }

  void Open() {
    root->SetActive(true);
    engine.Frame();
  }

  engine::GameObject& Object(const std::string& name, engine::GameObject* parent,
                             bool active = true) {
    return engine.scenes().GetActiveScene().CreateObject(
        name, parent ? &parent->transform() : nullptr, active);
  }
  // Parents the source to root, so root must be set before the first call.
  engine::AudioSource& Sound(const std::string& name) {
    auto& source = Object(name, root).AddComponent<engine::AudioSource>();
    // Otherwise showing the menu could start the sound, and a test could not tell that from the
    // controller playing it.
    source.SetPlayOnAwake(false);
    source.SetClip(&engine.assets().Add(name, std::make_shared<engine::AudioClip>(name, 0.5f)));
    return source;
  }
  std::vector<std::string> Events() {
    auto sink =
        engine.Service<kits::analytics::Analytics>().FindSink<kits::analytics::MemorySink>();
    std::vector<std::string> names;
    // A missing sink gives the same empty list as a sink without events.
    if (!sink) return names;
    for (const auto& event : sink->Drain())
      names.push_back(event.name);
    return names;
  }
  engine::Application& app() { return engine.Service<engine::Application>(); }

  engine::Engine engine;
  engine::GameObject* root = nullptr;
  silverback::MainMenuManager* menu = nullptr;
};

}  // namespace menu_test
