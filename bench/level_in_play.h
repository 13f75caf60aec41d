#pragma once

// Career level 6 of the gameplay scene in play, as the frame benchmarks run it: one engine, the
// game booted from an assets folder (the shipped one, or one with a larger city), the level's
// introduction skipped and PLAY pressed, its police in pursuit and traffic on its loops, the
// gorilla walking up and down the avenue.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/button.h"
#include "game/boot.h"
#include "game/progress/preferences.h"
#include "game/vehicles/police/police_car_controller.h"
#include "kits/character/health_controller.h"
#include "kits/touch/character_rig.h"
#include "kits/traffic/traffic_car.h"
#include "kits/traffic/traffic_spawner.h"

#ifndef SB_ASSETS_DIR
#define SB_ASSETS_DIR "assets"
#endif

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// How many frames apart the baseline worlds take up what came into the game's world: a walk
// through the whole city, kept out of most steps so that it does not cool their caches.
inline constexpr long kTakeUpEvery = 30;

inline double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(q * values.size()))];
}

inline engine::GameObject& At(engine::Engine& engine, const std::string& path) {
  engine::GameObject* o = engine.scenes().GetActiveScene().FindByPath(path);
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
}

// Presses a control as a player does, once it shows: throws when it does not answer.
inline void Press(engine::Engine& engine, const std::string& path) {
  for (int i = 0; i < 600 && !engine.Find(path); ++i)
    engine.Frame();
  auto* button = At(engine, path).GetComponent<engine::Button>();
  if (!button || !button->Press()) throw std::runtime_error(path + " does not answer");
  engine.Frame();
}

// A later visit (the first-run introduction seen) of career level `level`.
inline void Boot(engine::Engine& engine, std::int32_t level,
                 const std::filesystem::path& assets = SB_ASSETS_DIR) {
  silverback::BootGame(engine, assets);
  engine.prefs().SetInt("CutSceneOnce", 1);
  silverback::Preferences::Instance(engine.prefs()).LevelCareerMode(level);
}

inline void Load(engine::Engine& engine) {
  engine.scenes().LoadScene("GamePlay");
  engine.Frame();  // the scene is read and built at the end of this frame
  engine.Frame();  // its first frame: starts, and the navigation mesh from its file
}

// Career level 6 (index 5, the first helicopter level) in play: its police spawner has filled its
// three slots with a car and a helicopter each, six pursuers. The gorilla walks up and down the
// avenue, so the pursuers follow and stop and follow again; traffic drives its loops.
struct LevelInPlay {
  engine::Engine engine;
  int pursuers = 0;
  int cars = 0;
  int frame = 0;

  // With `wantedPursuers` above six, copies of the level's own pursuers join at the police spawn
  // points. A navigation mesh baked because a larger city's assets had none is written there, so
  // that the next visit reads it.
  explicit LevelInPlay(const std::filesystem::path& assets = SB_ASSETS_DIR,
                       int wantedPursuers = 6) {
    Boot(engine, 5, assets);
    Load(engine);
    engine::NavMesh& nav = engine.Service<engine::NavMesh>();
    if (assets != SB_ASSETS_DIR && !nav.builtFromFile() && nav.bakedFile())
      nav.WriteBakedFile(*nav.bakedFile());
    // The level's introduction skipped: PLAY comes with the mission.
    Press(engine, "/GamePlay/Canvas/SkipAnimation");
    Press(engine, "/GamePlay/Canvas/PlayButton");
    // The police would bring the gorilla down within the warm-up: it stays on its feet, so that
    // the frames are of a chase, not of pursuers standing round a fallen gorilla.
    auto* health =
        At(engine, "/GamePlay/GorillaPlayer").GetComponent<kits::character::HealthController>();
    if (!health) throw std::runtime_error("the gorilla has no health");
    health->SetCurrentHealth(1e9f);
    engine.AdvanceSeconds(20);  // the police come, traffic fills the loops
    AddPursuers(wantedPursuers);
    engine.AdvanceSeconds(2);
    Count();
  }

  void Count() {
    pursuers = cars = 0;
    engine.ForEachActive([&](engine::GameObject& o) {
      pursuers += o.GetComponent<silverback::PoliceCarController>() != nullptr;
      cars += o.GetComponent<kits::traffic::TrafficCar>() != nullptr;
      return true;
    });
  }

  void AddPursuers(int wanted) {
    std::vector<engine::GameObject*> own;
    engine.ForEachActive([&](engine::GameObject& o) {
      if (o.GetComponent<silverback::PoliceCarController>()) own.push_back(&o);
      return true;
    });
    if (own.empty()) throw std::runtime_error("no pursuers came");
    for (int k = static_cast<int>(own.size()); k < wanted; ++k) {
      const engine::GameObject& original = *own[static_cast<size_t>(k) % own.size()];
      const bool heli = original.GetComponent<silverback::PoliceCarController>()->heli;
      const std::string point =
          std::string(heli ? "/City/HeliSpawns/Point" : "/City/PoliceSpawns/Point") +
          std::to_string(k % 24);
      const engine::Vector3 at = At(engine, point).transform().position() +
                                 engine::Vector3{0, 0, 3.0f * static_cast<float>(k / 24)};
      engine.Instantiate(original, at + engine::Vector3{0, original.transform().position().y, 0},
                         original.transform().rotation());
    }
  }

  // Only the gorilla moves: traffic and police leave the city.
  void GorillaAlone() {
    std::vector<engine::GameObject*> leaving;
    engine.ForEachActive([&](engine::GameObject& o) {
      if (o.GetComponent<silverback::PoliceCarController>() ||
          o.GetComponent<kits::traffic::TrafficCar>() ||
          o.GetComponent<kits::traffic::TrafficSpawner>() || o.name() == "PoliceSpawner")
        leaving.push_back(&o);
      return true;
    });
    for (engine::GameObject* o : leaving)
      o->SetActive(false);
    engine.AdvanceSeconds(1);
    Count();
  }

  void Step() {
    // Ten seconds north, ten seconds south along the avenue; the stick held as a player holds
    // it, every frame.
    if (!rig) rig = engine.FindObjectOfType<kits::touch::CharacterRig>();
    rig->SetJoystick(0, (frame / 600) % 2 == 0 ? 1.0f : -1.0f);
    ++frame;
    engine.Frame();
  }

  kits::touch::CharacterRig* rig = nullptr;
};

}  // namespace bench
