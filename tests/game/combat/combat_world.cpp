/*
 * Builds the small world that the combat tests run in and gives them short ways to act on it. The
 * constructor sets up floor, controls, templates, managers and the gorilla with its attack
 * volumes, then runs one frame. Tests add buildings and cars, deliver hits straight to the physics
 * callbacks, and count the resulting objects and log lines. Error lines collect in one shared
 * list, and a test fails at its end if the list still holds any.
 */
#include "combat_world.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/rigidbody.h"
#include "engine/services.h"
#include "game/boot.h"
#include "game/level/level_stats.h"
#include "game/vehicles/police/police_car_controller.h"
#include "game/vehicles/police/switch_object_car_heli.h"

namespace combat_test {

using engine::GameObject;
using engine::Vector3;

CombatWorld::CombatWorld() {
  // Services and layer names come first, because the physics lookup and each NameToLayer call
  // below depend on them.
  engine::InstallServices(engine);
  silverback::DefineGameLayers(engine.layers());
  physics = &engine.Service<engine::PhysicsWorld>();
  // The sink captures its own copy of the pointer to the list, not the fixture, and is added
  // before any object exists so that set-up errors are caught too.
  engine.log().AddSink([errors = errors](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors->emplace_back(line);
  });

  GameObject& floor = engine.CreateObject("Floor");
  floor.SetLayer(engine.layers().NameToLayer("Ground"));
  // A box 1 high centred at -0.5 puts the floor's top at y = 0.
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({400, 1, 400});

  rig = &engine.CreateObject(kits::touch::CharacterRig::kObjectName)
             .AddComponent<kits::touch::CharacterRig>();
  // Sprint() and Roll() find these buttons by name, so the strings must match.
  rig->buttons = {kits::touch::RigButton{"Sprint", {800, 100}, 50, {}},
                  kits::touch::RigButton{"Roll", {900, 200}, 50, {}}};

  // This template must get its component and both children before the first Wire() call, which
  // looks up "Wreck1" by name and reuses this object.
  GameObject& wreck = Template("Wreck1");
  auto& kind = wreck.AddComponent<silverback::SwitchObjectCarHeli>();
  kind.car = &engine.scenes().templates().CreateObject("CarWreck", &wreck.transform(), false);
  kind.heliObject =
      &engine.scenes().templates().CreateObject("HeliWreck", &wreck.transform(), false);

  powers = &engine.CreateObject("Powers").AddComponent<silverback::PowersController>();
  powers->_ToonParticles = {&Template("Toon0"), &Template("Toon1")};
  powers->partForAICar = &Template("AICarPart");

  // The level is created inactive and stays so here; the manager is therefore made the current
  // instance by hand below.
  GameObject& level = engine.scenes().GetActiveScene().CreateObject("Level", nullptr, false);
  manager = &level.AddComponent<silverback::GameManager>();
  manager->killingText = &engine.scenes()
                              .GetActiveScene()
                              .CreateObject("Kills", &level.transform())
                              .AddComponent<engine::Text>();
  manager->_totalKill = 1000;
  silverback::GameManager::instance(engine) = manager;

  toonParent = &engine.CreateObject("Toons");
  toonParent->SetTag("ToonParticle");
  GameObject& spawner = engine.CreateObject("Traffic");
  spawner.SetTag("TrafficSpwaner");
  traffic = &spawner.AddComponent<kits::traffic::TrafficSpawner>();

  gorilla = &engine.CreateObject("GorillaPlayer");
  gorilla->SetTag("Player");
  gorilla->SetLayer(engine.layers().NameToLayer("Player"));
  gorilla->transform().SetPosition({0, 1, 0});
  gorilla->AddComponent<engine::CapsuleCollider>();
  gorilla->AddComponent<engine::Rigidbody>().SetFreezeRotation(true);
  controller = &gorilla->AddComponent<kits::character::ThirdPersonController>();
  sound = &gorilla->AddComponent<engine::AudioSource>();
  body = &gorilla->AddComponent<HitDamage>();
  Wire(*body);

  // The index is the AttacksType value. Entry 0 only keeps the others aligned: the loop starts at
  // 1, and the gorilla's own body carries the HitDamage without a volume.
  const char* names[] = {"Walking", "Combo", "Punch", "Boxing"};
  for (int type = 1; type <= 3; ++type) {
    GameObject& volume =
        engine.scenes().GetActiveScene().CreateObject(names[type], &gorilla->transform());
    // With the gorilla at (0, 1, 0) and not turned, each volume is centred at (0, 3, 3) in the
    // world.
    volume.transform().SetLocalPosition({0, 2, 3});
    volume.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    auto& hit = volume.AddComponent<HitDamage>();
    hit.attacksType = static_cast<AttacksType>(type);
    Wire(hit);
    attacks[type] = &volume;
  }
  engine.Frame();
}

CombatWorld::~CombatWorld() = default;

void CombatWorld::TearDown() {
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors->empty()) << errors->front();
}

// Gives the body and the three volumes the same settings: the templates are shared by name, and
// all play through the gorilla's one audio source.
void CombatWorld::Wire(HitDamage& hit) {
  hit.hitParticle = true;
  hit.Hitparticles = {&Template("Burst0"), &Template("Wreck1"), &Template("Burst2")};
  hit._audioSource = sound;
  hit._soundsClip =
      &engine.assets().Add("Crash", std::make_shared<engine::AudioClip>("Crash", 2.0f));
}

// Finds or creates, so repeated calls with one name share an object. Only root objects are
// searched; a child such as "CarWreck" would not be found.
GameObject& CombatWorld::Template(const std::string& name) {
  engine::Scene& templates = engine.scenes().templates();
  for (GameObject* root : templates.GetRootGameObjects())
    if (root->name() == name) return *root;
  return templates.CreateObject(name);
}

GameObject& CombatWorld::Building(const std::string& layer, std::int32_t health, bool targeted,
                                  Vector3 at) {
  GameObject& building = engine.CreateObject(layer + "Block");
  building.SetLayer(engine.layers().NameToLayer(layer));
  building.transform().SetPosition(at);
  auto& box = building.AddComponent<engine::BoxCollider>();
  // The box is 10 high and centred 5 up, so it stands on the given position: at y = 0 it spans 0
  // to 10.
  box.SetCenter({0, 5, 0});
  box.SetSize({8, 10, 8});
  auto& hp = building.AddComponent<silverback::Health>();
  hp.health = health;
  hp.targetedBuilding = targeted;
  engine.scenes().GetActiveScene().CreateObject("Cracks", &building.transform(), false);
  return building;
}

// The position is the centre of the box, unlike Building(): a car 1.5 high rests on the floor at y
// = 0.75. The heli flag matters only for the "PoliceCar" layer with a controller and is otherwise
// ignored.
GameObject& CombatWorld::Car(const std::string& layer, bool heli, bool withController, Vector3 at) {
  GameObject& car = engine.CreateObject(layer + "Car");
  car.SetLayer(engine.layers().NameToLayer(layer));
  car.transform().SetPosition(at);
  car.AddComponent<engine::BoxCollider>().SetSize({2, 1.5f, 4});
  car.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  if (layer == "PoliceCar" && withController) {
    auto& police = car.AddComponent<silverback::PoliceCarController>();
    police.heli = heli;
    police.policeCar = !heli;
  }
  return car;
}

// Stick and button stay held afterwards, since nothing here releases them. A failed ASSERT leaves
// only this helper, and the calling test carries on.
void CombatWorld::Sprint() {
  rig->SetJoystick(0, 1);
  rig->PressButton("Sprint");
  engine.Frame();
  ASSERT_TRUE(controller->isSprinting());
}

void CombatWorld::Roll() {
  rig->TapButton("Roll");
  engine.Frame();
  ASSERT_TRUE(controller->isRolling());
}

// Calls the trigger callback directly, so the two objects need not overlap. The type must be 1 to
// 3, as no volume is stored for 0, and the hit object must have a collider because the result is
// dereferenced.
void CombatWorld::Trigger(AttacksType type, GameObject& hit) {
  physics->DeliverTriggerEnter(*attacks[static_cast<int>(type)],
                               *hit.GetComponent<engine::Collider>());
}

void CombatWorld::Touch(GameObject& hit, Vector3 point, Vector3 normal) {
  physics->DeliverCollisionEnter(*gorilla, *hit.GetComponent<engine::Collider>(),
                                 {engine::ContactPoint{point, normal}});
}

// Matches the whole name and visits active objects only, so inactive ones are not counted.
std::vector<GameObject*> CombatWorld::CopiesOf(const std::string& name) const {
  std::vector<GameObject*> found;
  const_cast<engine::Engine&>(engine).ForEachActive([&](GameObject& o) {
    if (o.name() == name) found.push_back(&o);
    return true;
  });
  return found;
}

int CombatWorld::Copies(const std::string& name) const {
  return static_cast<int>(CopiesOf(name).size());
}

int CombatWorld::CountLogged(const std::string& line) const {
  const auto lines = const_cast<engine::Engine&>(engine).log().Lines();
  // Compares entire lines; a line that merely contains the text does not count.
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

std::vector<std::string> CombatWorld::TakeErrors() {
  std::vector<std::string> taken;
  // Swapping the contents empties the shared list while the sink keeps writing to it. Errors taken
  // here no longer fail TearDown(), but later ones still do.
  taken.swap(*errors);
  return taken;
}

}  // namespace combat_test
