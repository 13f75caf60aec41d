/*
 * Drives the small game that console scripts play against and wires it into an engine. SetUpGame
 * registers the component classes, a clip, the build list and two scenes built by callbacks.
 * GameOptions then gives the console the Mood names and a hook that collects the boards' events.
 * Scoreboard, Building and Walker leave traces in the log, in widgets and in `sent`, which is
 * where scripts look for the effect of a call or a frame.
 */
#include "console_game.h"

#include <stdexcept>

#include "app/console/script_text.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/register_audio_types.h"
#include "engine/graphics/register_graphics_types.h"
#include "engine/input/input_state.h"
#include "engine/physics/collider.h"
#include "engine/scenefile/scene_files.h"
#include "engine/ui/image.h"
#include "engine/ui/register_ui_types.h"

namespace consoletest {

namespace {
std::string Vec(engine::Vector3 v) {
  return console::FormatFloat(v.x) + "," + console::FormatFloat(v.y) + "," +
         console::FormatFloat(v.z);
}
}  // namespace

SB_DEFINE_COMPONENT(Scoreboard);

void Scoreboard::Start() {
  Log("scoreboard ready");
  sent.push_back("level_start");
}

void Scoreboard::EnemyKill() {
  // The equality test means the win branch runs once as the count climbs: with a total of 3, the
  // third kill shows the panel, while a fourth just sets the text to "4 / 3". It also means
  // winPanel isn't touched before that kill, so a null panel goes unnoticed for two rounds.
  ++_kills;
  killingText->SetText(std::to_string(_kills) + " / " + std::to_string(_totalKill));
  Log("kill " + std::to_string(_kills));
  if (_kills == _totalKill) {
    winPanel->SetActive(true);
    Log("level complete");
    sent.push_back("level_complete");
  }
}

void Scoreboard::Pause() {
  Time().SetTimeScale(0);
  Log("paused");
}

void Scoreboard::SetVolume(float v) {
  volume = v;
  Log("volume " + console::FormatFloat(v));
}

void Scoreboard::NextLevel() {
  Log("next level");
  Scenes().LoadScene("Menu");
}

void Scoreboard::Explode() {
  throw std::runtime_error("boom");
}

SB_DEFINE_COMPONENT(Building);

void Building::OnTriggerEnter(engine::Collider& other) {
  health -= 50;
  Log("trigger " + other.gameObject().name() + " on " + name());
}

void Building::OnCollisionEnter(const engine::Collision& collision) {
  // Reports the first contact alone; at(0) throws if the list is empty.
  const engine::ContactPoint& c = collision.contacts.at(0);
  Log("contact " + (collision.gameObject ? collision.gameObject->name() : std::string("?")) +
      " on " + name() + " at " + Vec(c.point) + " normal " + Vec(c.normal));
}

SB_DEFINE_COMPONENT(Walker);

void Walker::Update() {
  engine::InputState& input = Service<engine::InputState>();
  if (input.GetKeyDown("Space")) Log("jump");
  if (input.GetKeyUp("Space")) Log("land");
  // Scaling by deltaTime keeps the speed independent of the frame length: a full axis over 0.5 s
  // moves 6 * 0.5 = 3 units.
  transform().Translate({input.GetAxis("Horizontal") * 6 * Time().deltaTime(), 0, 0});
  if (input.touchCount() > 0) {
    const engine::Touch& t = input.GetTouch(0);
    // A resting finger would otherwise add a log line in each frame it is held.
    if (t.phase != engine::TouchPhase::Stationary)
      Log(std::string("touch ") + engine::TouchPhaseName(t.phase) + " at " +
          console::FormatFloat(t.position.x) + "," + console::FormatFloat(t.position.y));
  }
}

SB_DEFINE_COMPONENT(Blinker);

std::filesystem::path DataDir() {
  return std::filesystem::path(SB_TESTS_DIR) / "app" / "data";
}

void SetUpGame(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  engine::RegisterUiTypes(types);
  engine::RegisterAudioTypes(types);
  engine::RegisterGraphicsTypes(types);
  types.Add<engine::BoxCollider>();
  types.Add<Scoreboard>();
  types.Add<Building>();
  types.Add<Walker>();
  types.Add<Blinker>();
  engine.assets().Add<engine::AudioClip>("Roar", std::make_shared<engine::AudioClip>("Roar", 2.0f));
  engine::LoadBuildList(DataDir() / "build.json", engine);
  // The scene file reader takes an image's "type" field for the component's class, so the
  // level's images are added here until it tells them apart.
  engine.scenes().AddToBuild("Level", [&engine](engine::Scene& scene) {
    engine::LoadSceneFile("scenes/Level.json", scene, engine);
    // Runs after the load because the objects come from the scene file; both paths must exist
    // there.
    for (const char* path : {"/Canvas/HealthBar", "/Canvas/WinPanel"})
      scene.FindByPath(path)->AddComponent<engine::Image>();
  });
  engine.scenes().AddToBuild("Broken", [&engine](engine::Scene& scene) {
    engine::LoadSceneFile("scenes/Broken.json", scene, engine);
  });
}

console::ConsoleOptions GameOptions(engine::Engine& engine) {
  console::ConsoleOptions options;
  options.enums.Add<Mood>("Mood");
  options.drainEvents = [&engine] {
    std::vector<std::string> events;
    for (Scoreboard* s : engine.FindObjectsOfType<Scoreboard>()) {
      for (std::string& e : s->sent)
        events.push_back(std::move(e));
      // Moving the strings out leaves their elements behind, so the list is cleared to hand over
      // each event once.
      s->sent.clear();
    }
    return events;
  };
  return options;
}

}  // namespace consoletest
