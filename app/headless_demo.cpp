/*
 * Registers a small scene with a ground object and a spinner whose component turns it and logs
 * once a second. The scene is only built when it is loaded, so registration must come before
 * LoadScene.
 */
#include "headless_demo.h"

#include <string>

namespace {

// Spins its object and reports every whole second of game time.
class Heartbeat : public engine::Behaviour {
  SB_COMPONENT(Heartbeat, engine::Behaviour)
 public:
  void Start() override { StartCoroutine(Beat()); }
  void Update() override { transform().Rotate({0, 90 * Time().deltaTime(), 0}); }

 private:
  engine::Routine Beat() {
    for (int second = 1;; ++second) {
      co_await engine::WaitForSeconds{1};
      // Adding a half before the cast rounds to the nearest degree: 89.99 prints as 90, not 89.
      Log("heartbeat " + std::to_string(second) + " s, yaw " +
          std::to_string(static_cast<int>(transform().eulerAngles().y + 0.5f)));
    }
  }
};
SB_DEFINE_COMPONENT(Heartbeat);

}  // namespace

void AddHeadlessDemoScene(engine::Engine& engine) {
  engine.scenes().AddToBuild("HeadlessDemo", [](engine::Scene& scene) {
    engine::GameObject& ground = scene.CreateObject("Ground");
    ground.transform().SetLocalScale({100, 1, 100});
    engine::GameObject& gorilla = scene.CreateObject("Spinner");
    gorilla.transform().SetPosition({0, 1, 0});
    gorilla.AddComponent<Heartbeat>();
  });
}
