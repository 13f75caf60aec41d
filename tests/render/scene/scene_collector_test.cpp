// What a frame of the 3D scene draws: the camera in use, the renderers that show, where they
// are and in which batch.
#include "render/scene/scene_collector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/model.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/renderer.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Tests put cameras and boxes into an engine of their own and look at what one collection returns.
// The materials are members because the renderers are given their addresses and the scene is often
// collected more than once.
class SceneCollector : public ::testing::Test {
 protected:
  engine::Camera& AddCamera(const std::string& name, bool mainTag, Vector3 at) {
    GameObject& o = engine.CreateObject(name);
    if (mainTag) o.SetTag("MainCamera");
    o.transform().SetPosition(at);
    return o.AddComponent<engine::Camera>();
  }
  // The material may be null, and the box is then still drawn. No shape is set here, so a renderer
  // from this helper draws a cube until the test changes it.
  engine::MeshRenderer& AddBox(const std::string& name, engine::Material* material,
                               engine::Transform* parent = nullptr) {
    GameObject& o = engine.CreateObject(name);
    if (parent) o.transform().SetParent(parent, false);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.SetMaterial(material);
    return r;
  }
  // Starts from an empty SceneDraw each time and runs no engine frame, so a change made just
  // before the call must already show in the result.
  render::SceneDraw Collect() {
    render::SceneDraw draw;
    render::CollectScene(engine, 16.0f / 9, draw);
    return draw;
  }

  engine::Engine engine;
  engine::Material concrete{"Concrete", {0.6f, 0.6f, 0.6f, 1}};
  // The alpha of 0.4 is what sends boxes with this material to a see-through batch.
  engine::Material glass{"Glass", {0.5f, 0.7f, 1, 0.4f}};
};

TEST_F(SceneCollector, TheLastActiveEnabledCameraIsTheOneShown) {
  // Without a camera the collection still returns, with hasCamera false.
  EXPECT_FALSE(Collect().view.hasCamera);
  AddCamera("Main", true, {0, 8, -26});
  EXPECT_TRUE(engine::Approximately(Collect().view.eye, {0, 8, -26}));
  // A cut-scene camera that comes later in the scene is drawn over the main one...
  engine::Camera& intro = AddCamera("Flyover", false, {0, 60, -80});
  EXPECT_TRUE(engine::Approximately(Collect().view.eye, {0, 60, -80}));
  // ...until it is hidden or switched off.
  intro.gameObject().SetActive(false);
  EXPECT_TRUE(engine::Approximately(Collect().view.eye, {0, 8, -26}));
  // Made active again first, so that the next check depends on the component's own switch alone.
  intro.gameObject().SetActive(true);
  intro.SetEnabled(false);
  EXPECT_TRUE(engine::Approximately(Collect().view.eye, {0, 8, -26}));
}

TEST_F(SceneCollector, OnlyEnabledRenderersOfActiveObjectsAreDrawnBatchedByLook) {
  AddCamera("Main", true, {});
  AddBox("A", &concrete);
  AddBox("B", &concrete);
  AddBox("Hidden", &concrete).gameObject().SetActive(false);
  AddBox("Off", &concrete).SetEnabled(false);
  AddBox("Window", &glass);
  engine::MeshRenderer& ball = AddBox("Ball", &concrete);
  ball.SetShape(engine::PrimitiveShape::Sphere);
  // A missing material does not hide a renderer; this one is counted among the opaque cubes below.
  AddBox("Bare", nullptr);
  engine.CreateObject("Gorilla").AddComponent<engine::SkinnedMeshRenderer>();

  const render::SceneDraw draw = Collect();
  // A, B, Window, Ball, Bare and Gorilla; the inactive object and the disabled renderer are left
  // out.
  EXPECT_EQ(draw.instanceCount(), 6);
  ASSERT_FALSE(draw.batches.empty());
  // See-through batches come last, after every opaque one.
  EXPECT_TRUE(draw.batches.back().transparent);
  EXPECT_EQ(draw.batches.back().instances.size(), 1u);
  int cubes = 0, figures = 0, spheres = 0;
  for (const render::DrawBatch& b : draw.batches) {
    // The window is a cube as well, so the see-through batch has to be kept out of this count.
    if (b.mesh == render::MeshKind::Cube && !b.transparent)
      cubes += static_cast<int>(b.instances.size());
    if (b.mesh == render::MeshKind::Figure) figures += static_cast<int>(b.instances.size());
    if (b.mesh == render::MeshKind::Sphere) spheres += static_cast<int>(b.instances.size());
  }
  EXPECT_EQ(cubes, 3);  // A, B and the one without a material
  EXPECT_EQ(figures, 1);
  EXPECT_EQ(spheres, 1);
  // A material's later change shows: the colour is read each frame.
  concrete.color = {1, 0, 0, 1};
  const render::SceneDraw again = Collect();
  EXPECT_EQ(again.batches.front().instances.front().color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(SceneCollector, ShapesOutOfViewAreLeftOutAndNearerOnesComeFirst) {
  AddCamera("Main", true, {0, 0, 0});  // looking along +z
  AddBox("Far", &concrete).transform().SetPosition({0, 0, 200});
  AddBox("Near", &concrete).transform().SetPosition({0, 0, 10});
  AddBox("Behind", &concrete).transform().SetPosition({0, 0, -10});
  // The far plane lies somewhere between the box at 200, which is drawn, and this one.
  AddBox("BeyondTheFarPlane", &concrete).transform().SetPosition({0, 0, 1200});
  // Its middle is off to the side, but it is wide enough to reach into the view.
  engine::MeshRenderer& wall = AddBox("Wall", &concrete);
  wall.transform().SetPosition({60, 0, 20});
  // The wall covers x from 10 to 110. At depth 20 a view 60 degrees high and 16:9 wide reaches 20
  // x tan(30) x 16 / 9, about 20.5, to the side, so its near end is in sight. The box below has
  // the same middle but starts at 59.5 and is out.
  wall.transform().SetLocalScale({100, 10, 1});
  AddBox("OffToTheSide", &concrete).transform().SetPosition({60, 0, 20});

  const render::SceneDraw draw = Collect();
  // The three that remain share a mesh and a material and so land in one batch, which is where
  // their order can be compared.
  ASSERT_EQ(draw.batches.size(), 1u);
  const auto& instances = draw.batches[0].instances;
  ASSERT_EQ(instances.size(), 3u);
  // The fourth column of the model matrix holds the position: at(2, 3) is z and at(0, 3) is x.
  EXPECT_FLOAT_EQ(instances[0].model.at(2, 3), 10);
  // Its distance is taken to the middle, the root of 60 x 60 + 20 x 20, and places it between the
  // boxes at 10 and 200.
  EXPECT_FLOAT_EQ(instances[1].model.at(0, 3), 60);  // the wall, 63 away
  EXPECT_FLOAT_EQ(instances[2].model.at(2, 3), 200);
}

TEST_F(SceneCollector, ParentsScaleAndTurnTheirChildren) {
  AddCamera("Main", true, {});
  GameObject& tower = engine.CreateObject("Tower");
  tower.transform().SetPosition({70, 0, 70});
  tower.transform().SetLocalScale({1, 3, 1});
  engine::MeshRenderer& block = AddBox("Block", &concrete, &tower.transform());
  // The parent's scale applies to the offset too: 5 up under a scale of 3 puts the block's middle
  // at a height of 15.
  block.transform().SetLocalPosition({0, 5, 0});
  block.transform().SetLocalScale({8, 10, 8});
  const render::Mat4 model = render::LocalToWorld(block.transform());
  // The block's top face sits at 3 x (5 + 10 / 2) = 30.
  EXPECT_TRUE(engine::Approximately(model.TransformPoint({0, 0.5f, 0}), {70, 30, 70}, 1e-3f));
  // The side face is half of 8 away from the middle, 70 + 4, as the tower does not scale x.
  EXPECT_TRUE(engine::Approximately(model.TransformPoint({0.5f, 0, 0}), {74, 15, 70}, 1e-3f));

  tower.transform().SetEulerAngles({0, 90, 0});
  const render::Mat4 turned = render::LocalToWorld(block.transform());
  // A quarter turn about y carries +x to -z, so the 4 that were added to x now come off z: 70 - 4
  // = 66.
  EXPECT_TRUE(engine::Approximately(turned.TransformPoint({0.5f, 0, 0}), {70, 15, 66}, 1e-3f));
}

TEST_F(SceneCollector, TheSkyIsTheScenesWhileItHasOne) {
  AddCamera("Main", true, {}).backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  EXPECT_FALSE(Collect().view.sky.has_value());
  EXPECT_EQ(Collect().view.background, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
  engine::Material dusk{"SkyDusk", {0.96f, 0.64f, 0.38f, 1}};
  // The skybox is a setting of the engine's render settings service, not of the camera, whose
  // background colour was all there was until now.
  engine.Service<engine::SceneRenderSettings>().skybox = &dusk;
  ASSERT_TRUE(Collect().view.sky.has_value());
  EXPECT_EQ(*Collect().view.sky, dusk.color);
}

// Models: the shipped files, read as the game reads them.
class ModelCollector : public SceneCollector {
 protected:
  // Reads a model from the assets folder and also hands it to the engine's assets. Renderers are
  // given a plain pointer, so the shared pointers held by the test and the assets are what keep
  // the model alive.
  std::shared_ptr<engine::Model> Load(const std::string& file) {
    auto model = std::make_shared<engine::Model>();
    // Has to be set before LoadFiles, which is passed only the folder.
    model->file = file;
    EXPECT_EQ(model->LoadFiles(SB_ASSETS_DIR), "");
    engine.assets().Add(file, model);
    return model;
  }
  // Stores the model's address in the renderer; the caller must hold on to the model for as long
  // as the scene is collected.
  engine::MeshRenderer& AddModel(const std::string& name, engine::Model& model, Vector3 at) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.SetModel(&model);
    return r;
  }
  // Adds up instances and not batches, since objects with the same model share a batch: a part
  // drawn for two cars counts as two.
  static int Count(const render::SceneDraw& draw, render::BatchKind kind) {
    int n = 0;
    for (const render::DrawBatch& b : draw.batches)
      if (b.kind == kind) n += static_cast<int>(b.instances.size());
    return n;
  }
};

TEST_F(ModelCollector, ModelsDrawTheirNodesInstancedAndSkinnedBodiesWithTheirJoints) {
  AddCamera("Main", true, {0, 2, -12});
  auto car = Load("models/police_car.glb");
  auto gorilla = Load("models/gorilla_silverback.glb");
  AddModel("Car1", *car, {-3, 0, 0});
  AddModel("Car2", *car, {3, 0, 0});
  // Two cars share their batches: one instance of each part a car.
  const render::SceneDraw two = Collect();
  const int parts = Count(two, render::BatchKind::ModelPart);
  EXPECT_GT(parts, 0);
  // Each car brings the same parts, so the total is even, and the check per batch below makes sure
  // that no part was put in a batch for one car alone.
  EXPECT_EQ(parts % 2, 0);
  for (const render::DrawBatch& b : two.batches)
    EXPECT_EQ(b.instances.size() % 2, 0u);
  // Behind the camera: left out.
  AddModel("Behind", *car, {0, 0, -40});
  EXPECT_EQ(Count(Collect(), render::BatchKind::ModelPart), parts);

  // A skinned body is a batch of its own, with a matrix for each joint of its skin.
  GameObject& body = engine.CreateObject("Gorilla");
  body.AddComponent<engine::SkinnedMeshRenderer>().SetModel(gorilla.get());
  auto& animator = body.AddComponent<engine::Animator>();
  engine::AnimatorState idle;
  idle.clip = "Idle";
  animator.states = {idle};
  // Gives the animator a frame to run in before the joints are collected.
  engine.Frame(0.5);
  const render::SceneDraw draw = Collect();
  int skinned = 0;
  for (const render::DrawBatch& b : draw.batches)
    if (b.kind == render::BatchKind::Skinned) {
      ++skinned;
      // The joints belong to the batch and not to the instance, so bodies in different poses could
      // not share one; hence the single instance.
      EXPECT_EQ(b.joints.size(), gorilla->skins()[0].joints.size());
      EXPECT_EQ(b.instances.size(), 1u);
    }
  // A model may split its body over several skinned meshes, so the exact number is left open.
  EXPECT_GE(skinned, 1);
}

TEST_F(ModelCollector, WheelsTurnLightsFlashAndOnlyTheNamedNodesShow) {
  AddCamera("Main", true, {0, 2, -12});
  auto car = Load("models/police_car.glb");
  engine::MeshRenderer& r = AddModel("Car", *car, {});
  const int all = Count(Collect(), render::BatchKind::ModelPart);
  // An empty list, as before this line, shows the whole car; a list with names shows those nodes
  // only. This also makes the wheel the first batch that the spin checks read.
  r.onlyNodes = {"WheelFL"};
  const int wheel = Count(Collect(), render::BatchKind::ModelPart);
  EXPECT_GT(wheel, 0);
  EXPECT_LT(wheel, all);

  // A spinning wheel turns about its axle (across the car): its centre stays, its rim moves.
  engine::SpinningNode spin;
  spin.node = "WheelFL";
  spin.speed = 90;
  r.spinning = {spin};
  const render::Mat4 before = Collect().batches.front().instances.front().model;
  for (int i = 0; i < 10; ++i)
    engine.Frame(0.05);
  const render::Mat4 after = Collect().batches.front().instances.front().model;
  // The node's origin and a point along its x axis lie on the axle and stay put; the point along y
  // is off the axle and has to move.
  EXPECT_TRUE(engine::Approximately(before.TransformPoint({}), after.TransformPoint({})));
  EXPECT_TRUE(
      engine::Approximately(before.TransformPoint({1, 0, 0}), after.TransformPoint({1, 0, 0})));
  EXPECT_FALSE(
      engine::Approximately(before.TransformPoint({0, 1, 0}), after.TransformPoint({0, 1, 0})));

  // The red lamp flashes: lit in the first half of each period, dark in the second.
  r.onlyNodes = {"LightRed"};
  engine::BlinkingMaterial blink;
  blink.material = "LightRed";
  blink.rate = 1;
  r.blinking = {blink};
  // Collects the scene anew at each call and gives the strongest red glow found, or 0 if nothing
  // glows.
  auto glow = [&] {
    float most = 0;
    for (const render::DrawBatch& b : Collect().batches)
      for (const render::DrawInstance& i : b.instances)
        most = std::max(most, i.emission.r);
    return most;
  };
  // Steps the clock to the first fifth of a second-long period. The ten frames further down add
  // 0.5, which lands between 0.5 and 0.7, inside the dark half and clear of both switches.
  while (std::fmod(engine.time().time(), 1.0f) > 0.2f)
    engine.Frame(0.05);
  EXPECT_GT(glow(), 0.5f);
  for (int i = 0; i < 10; ++i)
    engine.Frame(0.05);
  EXPECT_EQ(glow(), 0);
}

}  // namespace
