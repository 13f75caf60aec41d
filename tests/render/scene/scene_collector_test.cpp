// What a frame of the 3D scene draws: the camera in use, the renderers that show, where they
// are and in which batch.
#include "render/scene/scene_collector.h"

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/renderer.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds small scenes from cameras, boxes and materials, runs render::CollectScene on them and
// checks the SceneDraw it fills: the view with its camera, background and sky, and the batches of
// instances. Collect starts from an empty SceneDraw at each call, so a test can change the scene
// between two calls and compare the results. The test of parents and children leaves the collector
// out and calls LocalToWorld directly.
class SceneCollector : public ::testing::Test {
 protected:
  engine::Camera& AddCamera(const std::string& name, bool mainTag, Vector3 at) {
    GameObject& o = engine.CreateObject(name);
    if (mainTag) o.SetTag("MainCamera");
    o.transform().SetPosition(at);
    return o.AddComponent<engine::Camera>();
  }
  engine::MeshRenderer& AddBox(const std::string& name, engine::Material* material,
                               engine::Transform* parent = nullptr) {
    GameObject& o = engine.CreateObject(name);
    if (parent) o.transform().SetParent(parent, false);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.SetMaterial(material);
    return r;
  }
  render::SceneDraw Collect() {
    render::SceneDraw draw;
    // The aspect ratio, width over height, sets how far the view reaches sideways and so which
    // shapes are left out.
    render::CollectScene(engine, 16.0f / 9, draw);
    return draw;
  }

  engine::Engine engine;
  engine::Material concrete{"Concrete", {0.6f, 0.6f, 0.6f, 1}};
  // Its alpha below 1 puts it in a see-through batch; concrete's alpha of 1 keeps it opaque.
  engine::Material glass{"Glass", {0.5f, 0.7f, 1, 0.4f}};
};

TEST_F(SceneCollector, TheLastActiveEnabledCameraIsTheOneShown) {
  EXPECT_FALSE(Collect().view.hasCamera);
  AddCamera("Main", true, {0, 8, -26});
  EXPECT_TRUE(engine::Approximately(Collect().view.eye, {0, 8, -26}));
  // A cut-scene camera that comes later in the scene is drawn over the main one...
  engine::Camera& intro = AddCamera("Flyover", false, {0, 60, -80});
  // The tag does not decide: Flyover has no MainCamera tag and still wins as the later of two
  // usable cameras.
  EXPECT_TRUE(engine::Approximately(Collect().view.eye, {0, 60, -80}));
  // ...until it is hidden or switched off.
  intro.gameObject().SetActive(false);
  EXPECT_TRUE(engine::Approximately(Collect().view.eye, {0, 8, -26}));
  // Shown again before the component is disabled, so that each of the two ways to turn a camera
  // off is tested alone.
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
  AddBox("Bare", nullptr);
  // A skinned renderer is drawn with the Figure mesh, and it needs no material to appear.
  engine.CreateObject("Gorilla").AddComponent<engine::SkinnedMeshRenderer>();

  const render::SceneDraw draw = Collect();
  // A, B, Window, Ball, Bare and Gorilla make 6; Hidden and Off do not count.
  EXPECT_EQ(draw.instanceCount(), 6);
  ASSERT_FALSE(draw.batches.empty());
  // See-through batches come last, after every opaque one.
  EXPECT_TRUE(draw.batches.back().transparent);
  EXPECT_EQ(draw.batches.back().instances.size(), 1u);
  int cubes = 0, figures = 0, spheres = 0;
  for (const render::DrawBatch& b : draw.batches) {
    // Window is a cube as well, so the see-through batch is kept out of this count.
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
  // Added before the nearer box, so the order checked below has to come from sorting by distance.
  AddBox("Far", &concrete).transform().SetPosition({0, 0, 200});
  AddBox("Near", &concrete).transform().SetPosition({0, 0, 10});
  AddBox("Behind", &concrete).transform().SetPosition({0, 0, -10});
  AddBox("BeyondTheFarPlane", &concrete).transform().SetPosition({0, 0, 1200});
  // Its middle is off to the side, but it is wide enough to reach into the view.
  engine::MeshRenderer& wall = AddBox("Wall", &concrete);
  wall.transform().SetPosition({60, 0, 20});
  // 100 wide around x = 60, the wall spans x 10 to 110. OffToTheSide has the same centre but spans
  // only 59.5 to 60.5, and it is dropped, so the test must weigh a shape's extent and not just its
  // middle.
  wall.transform().SetLocalScale({100, 10, 1});
  AddBox("OffToTheSide", &concrete).transform().SetPosition({60, 0, 20});

  const render::SceneDraw draw = Collect();
  // One batch, since the shapes left share both mesh and material.
  ASSERT_EQ(draw.batches.size(), 1u);
  const auto& instances = draw.batches[0].instances;
  ASSERT_EQ(instances.size(), 3u);
  // at takes row, then column. Column 3 holds the translation, with x in row 0 and z in row 2.
  EXPECT_FLOAT_EQ(instances[0].model.at(2, 3), 10);
  EXPECT_FLOAT_EQ(instances[1].model.at(0, 3), 60);  // the wall, 63 away
  EXPECT_FLOAT_EQ(instances[2].model.at(2, 3), 200);
}

TEST_F(SceneCollector, ParentsScaleAndTurnTheirChildren) {
  AddCamera("Main", true, {});
  GameObject& tower = engine.CreateObject("Tower");
  tower.transform().SetPosition({70, 0, 70});
  tower.transform().SetLocalScale({1, 3, 1});
  engine::MeshRenderer& block = AddBox("Block", &concrete, &tower.transform());
  block.transform().SetLocalPosition({0, 5, 0});
  block.transform().SetLocalScale({8, 10, 8});
  const render::Mat4 model = render::LocalToWorld(block.transform());
  // The block's top face sits at 3 x (5 + 10 / 2) = 30.
  EXPECT_TRUE(engine::Approximately(model.TransformPoint({0, 0.5f, 0}), {70, 30, 70}, 1e-3f));
  // The tower's scale stretches the block's offset as well as its size: the centre is at y = 3 x 5
  // = 15, while x is unscaled, 70 + 0.5 x 8 = 74.
  EXPECT_TRUE(engine::Approximately(model.TransformPoint({0.5f, 0, 0}), {74, 15, 70}, 1e-3f));

  tower.transform().SetEulerAngles({0, 90, 0});
  const render::Mat4 turned = render::LocalToWorld(block.transform());
  // A quarter turn about y carries +x to -z, so the 4 units that led to x = 74 now lead to z = 70
  // - 4 = 66.
  EXPECT_TRUE(engine::Approximately(turned.TransformPoint({0.5f, 0, 0}), {70, 15, 66}, 1e-3f));
}

TEST_F(SceneCollector, TheSkyIsTheScenesWhileItHasOne) {
  AddCamera("Main", true, {}).backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  EXPECT_FALSE(Collect().view.sky.has_value());
  // With no skybox set, the sky stays empty and the view still carries the camera's own background
  // colour.
  EXPECT_EQ(Collect().view.background, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
  engine::Material dusk{"SkyDusk", {0.96f, 0.64f, 0.38f, 1}};
  engine.Service<engine::SceneRenderSettings>().skybox = &dusk;
  // Stops the test here if there is no sky, since the next line dereferences the optional.
  ASSERT_TRUE(Collect().view.sky.has_value());
  EXPECT_EQ(*Collect().view.sky, dusk.color);
}

}  // namespace
