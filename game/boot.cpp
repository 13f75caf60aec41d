#include "game/boot.h"

#include <filesystem>

#include "engine/assets/model.h"
#include "engine/app/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/graphics/material.h"
#include "engine/scenefile/scene_files.h"
#include "engine/services.h"
#include "game/ads/register_ads_types.h"
#include "game/blueprints/register_blueprint_types.h"
#include "game/combat/connect_weapon_hooks.h"
#include "game/combat/register_combat_types.h"
#include "game/effects/register_effect_types.h"
#include "game/frontend/register_frontend_types.h"
#include "game/level/register_level_types.h"
#include "game/progress/player_pref_handler.h"
#include "game/vehicles/driving/register_driving_types.h"
#include "game/vehicles/police/register_police_types.h"
#include "kits/ads/ad_network_settings.h"
#include "kits/ads/mobile/mobile_ads.h"
#include "kits/ads/vantor/advertisement.h"
#include "kits/analytics/analytics.h"
#include "kits/analytics/json_lines_file_sink.h"
#include "kits/register_kit_types.h"
#include "kits/touch/touch_controls.h"

namespace silverback {

void RegisterGameTypes(engine::TypeRegistry& types) {
  types.Add<PlayerPrefHandler>();
  RegisterLevelTypes(types);
  RegisterCombatTypes(types);
  RegisterEffectTypes(types);
  RegisterFrontendTypes(types);
  RegisterBlueprintTypes(types);
  RegisterAdsTypes(types);
  RegisterDrivingTypes(types);
  RegisterPoliceTypes(types);
}

// Each name is tied to a fixed index from 8 to 13, so changing a pair affects whatever refers to
// the layer by number or by name.
void DefineGameLayers(engine::LayerTable& layers) {
  layers.Define(8, "Building");
  layers.Define(9, "PoliceBuilding");
  layers.Define(10, "Traffic AI");
  layers.Define(11, "PoliceCar");
  layers.Define(12, "Player");
  layers.Define(13, "Ground");
}

void BootGame(engine::Engine& engine, const std::filesystem::path& assetsRoot,
              const std::filesystem::path& buildList, const AdNetworkOptions& adOptions) {
  engine::InstallServices(engine);
  // The game's identity, as a store knows it: the same in the window and on the console, so the
  // menu's rate page names this game.
  engine.Service<engine::Application>().SetIdentifier(kApplicationIdentifier);
  engine.Service<kits::touch::TouchControls>();
  kits::RegisterKitTypes(engine.types());
  RegisterGameTypes(engine.types());
  DefineGameLayers(engine.layers());
  ConnectWeaponHooks(engine);
  engine::SceneFiles& files = engine::SceneFiles::Install(engine, assetsRoot);
  files.assetTypes().Add<engine::Material>();
  files.assetTypes().Add<engine::AudioClip>();
  files.assetTypes().Add<engine::Texture2D>();
  files.assetTypes().Add<engine::Model>();
  if (std::filesystem::exists(assetsRoot / "assets.json")) files.LoadAssets("assets.json");

  // The two ad networks answer as their settings file says; without one they have no units. A
  // file chosen by the caller must be there.
  kits::ads::AdNetworkSettings ads;
  if (!adOptions.settingsFile.empty()) {
    ads = kits::ads::AdNetworkSettings::Load(adOptions.settingsFile);
  } else if (const std::filesystem::path shipped = assetsRoot / "ads" / "networks.json";
             std::filesystem::exists(shipped)) {
    ads = kits::ads::AdNetworkSettings::Load(shipped);
  }
  const engine::Clock* clock = adOptions.followEngineClock ? &engine.time() : nullptr;
  engine.AddSystem(std::make_unique<kits::ads::MobileAds>(ads.mobileAds, engine.log(), clock));
  engine.AddSystem(
      std::make_unique<kits::ads::vantor::Advertisement>(ads.vantor, engine.log(), clock));

  // Analytics events go to a file beside the settings store, so a person can see what fired.
  auto& analytics = engine.Service<kits::analytics::Analytics>();
  if (!engine.options().dataDirectory.empty())
    analytics.AddSink(std::make_shared<kits::analytics::JsonLinesFileSink>(
        engine.options().dataDirectory / kits::analytics::JsonLinesFileSink::kFileName));
  if (std::filesystem::exists(assetsRoot / buildList)) files.LoadBuildList(buildList);
}

}  // namespace silverback
