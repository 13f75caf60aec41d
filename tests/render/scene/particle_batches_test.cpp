// What the scene collector adds of its own over the renderers: the particles as quads facing the
// camera, and each renderer's tint and flash over its shared material.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/particle_pool.h"
#include "engine/graphics/renderer.h"
#include "render/scene/scene_collector.h"

namespace {

struct CollectedEffects : ::testing::Test {
  CollectedEffects() {
    engine::GameObject& eye = engine.CreateObject("Camera");
    eye.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // looking along +x
    camera = &eye.AddComponent<engine::Camera>();
  }
  render::SceneDraw Collect(float aspect = 16.0f / 9) {
    render::SceneDraw draw;
    render::CollectScene(engine, aspect, draw);
    return draw;
  }

  engine::Engine engine;
  engine::Camera* camera = nullptr;
};

TEST_F(CollectedEffects, ParticlesAreSeeThroughQuadsTurnedToTheCamera) {
  auto& pool = engine.Service<engine::ParticlePool>();
  engine::ParticleLook look;
  look.lifetime = 5;
  look.startSize = look.endSize = 2;
  look.startColor = {1, 0.5f, 0, 1};
  pool.Emit(look, {10, 0, 0}, 3);
  const render::SceneDraw draw = Collect();
  ASSERT_EQ(draw.batches.size(), 1u);
  const render::DrawBatch& quads = draw.batches.front();
  EXPECT_EQ(quads.mesh, render::MeshKind::Quad);
  EXPECT_TRUE(quads.transparent);
  ASSERT_EQ(quads.instances.size(), 3u);
  // The quad's own x axis (its width) runs along the camera's right, which is -z here.
  const render::Mat4& m = quads.instances[0].model;
  EXPECT_NEAR(m.at(2, 0), -2, 1e-4f);
  EXPECT_NEAR(m.at(0, 3), 10, 1e-4f);
  EXPECT_EQ(quads.instances[0].color, (engine::Color{1, 0.5f, 0, 1}));
  EXPECT_FLOAT_EQ(camera->aspect, 16.0f / 9) << "the view's shape is kept on its camera";
}

TEST_F(CollectedEffects, ARenderersTintAndFlashChangeOnlyItsOwnColour) {
  engine::Material paint{"Paint", {0.5f, 0.2f, 0.1f, 1}};
  auto add = [&](engine::Vector3 at) -> engine::MeshRenderer& {
    engine::GameObject& o = engine.CreateObject("Box");
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.SetMaterial(&paint);
    return r;
  };
  add({10, 0, 0});
  engine::MeshRenderer& flashed = add({20, 0, 0});
  engine::MeshRenderer& faded = add({30, 0, 0});
  flashed.flash = 1;
  faded.tint = {1, 1, 1, 0.5f};

  const render::SceneDraw draw = Collect();
  ASSERT_EQ(draw.batches.size(), 2u);  // the faded one is drawn see-through
  const auto& opaque = draw.batches[0].instances;
  ASSERT_EQ(opaque.size(), 2u);
  EXPECT_EQ(opaque[0].color, paint.color);
  EXPECT_EQ(opaque[1].color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(draw.batches[1].instances[0].color, (engine::Color{0.5f, 0.2f, 0.1f, 0.5f}));
  EXPECT_EQ(paint.color, (engine::Color{0.5f, 0.2f, 0.1f, 1})) << "the shared material stays";
}

TEST_F(CollectedEffects, ACameraPlacesAWorldPointOnItsView) {
  camera->aspect = 2;
  const engine::Vector3 ahead = camera->WorldToViewportPoint({10, 0, 0});
  EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  // At 60 degrees of view, a point tan(30) x 10 up sits on the top edge; as far to the right
  // (-z) sits half way to the right edge on a view twice as wide as tall.
  const float edge = std::tan(30 * 3.14159265f / 180) * 10;
  const engine::Vector3 corner = camera->WorldToViewportPoint({10, edge, -edge});
  EXPECT_NEAR(corner.y, 1, 1e-3f);
  EXPECT_NEAR(corner.x, 0.75f, 1e-3f);
  EXPECT_LE(camera->WorldToViewportPoint({-10, 0, 0}).z, 0) << "behind";
}

}  // namespace
