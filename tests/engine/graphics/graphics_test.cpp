/*
 * Checks the graphics components by their state alone, without drawing anything: animator
 * parameters, the materials renderers use, the scene's sky, the choice of main camera and creation
 * of types by name. The fixture supplies an engine and a way to put named materials into its
 * assets. Tests change components as game code would, then read them back, stepping a frame where
 * a scene load or a destruction has to take effect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/register_graphics_types.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/renderer.h"

using engine::Animator;
using engine::AnimatorParameterType;
using engine::Material;
using engine::Ref;

namespace {

struct GraphicsFixture : ::testing::Test {
  engine::Engine engine;

  // The asset store shares ownership of the material, so the returned reference can be given to
  // several renderers and changed later with effect on them all.
  Material& AddMaterial(const char* name, engine::Color color = {}) {
    return engine.assets().Add(name, std::make_shared<Material>(name, color));
  }
};

TEST_F(GraphicsFixture, AnimatorKeepsDeclaredParametersByNameAndType) {
  auto& animator = engine.CreateObject("Gorilla").AddComponent<Animator>();
  animator.AddParameter("GorillaAttacks", AnimatorParameterType::Int);
  animator.AddParameter("Run", AnimatorParameterType::Bool);
  animator.AddParameter("Jump", AnimatorParameterType::Trigger);

  animator.SetInteger("GorillaAttacks", 2);
  animator.SetBool("Run", true);
  animator.SetTrigger("Jump");
  EXPECT_EQ(animator.GetInteger("GorillaAttacks"), 2);
  EXPECT_TRUE(animator.GetBool("Run"));
  animator.ResetTrigger("Jump");
  // Parameters keep the order they were declared in, so index 2 is Jump; a trigger's state is held
  // in boolValue.
  EXPECT_FALSE(animator.parameters()[2].boolValue);
  EXPECT_TRUE(engine.log().Lines().empty());

  // Undeclared names, or the wrong type, change nothing and say so.
  animator.SetInteger("GorillaAttack", 3);
  animator.SetFloat("GorillaAttacks", 1.5f);
  EXPECT_EQ(animator.GetInteger("Missing"), 0);
  EXPECT_EQ(animator.GetInteger("GorillaAttacks"), 2);
  // One line each for the misspelt name, the float written to an Int and the read of "Missing",
  // which returns 0. The valid read just above adds none.
  EXPECT_EQ(engine.log().Lines().size(), 3u);
  // The closing quote matters: without it the text would also match messages about
  // 'GorillaAttacks'.
  EXPECT_TRUE(engine.log().Contains("'GorillaAttack'"));
}

TEST_F(GraphicsFixture, AnimatorParametersAndEnabledFlagTravelWithCopies) {
  auto& original = engine.CreateObject("Panel");
  auto& animator = original.AddComponent<Animator>();
  animator.AddParameter("GorillaAttacks", AnimatorParameterType::Int);
  animator.SetInteger("GorillaAttacks", 1);
  animator.SetEnabled(false);

  // The copy takes the declared parameters, their values and the enabled flag, but holds them on
  // its own: setting 3 on it below leaves the original at 1.
  auto* copy = engine.Instantiate(original).GetComponent<Animator>();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->enabled());
  EXPECT_EQ(copy->GetInteger("GorillaAttacks"), 1);
  copy->SetEnabled(true);
  // Calls the setter by name with its arguments as a list of values, in the order SetInteger takes
  // them.
  copy->CallMethod("SetInteger", std::vector<engine::Value>{std::string("GorillaAttacks"), 3});
  EXPECT_EQ(copy->GetInteger("GorillaAttacks"), 3);
  EXPECT_EQ(animator.GetInteger("GorillaAttacks"), 1);
}

TEST_F(GraphicsFixture, SkinSwapChangesTheMaterialARendererDrawsWith) {
  Material& brown = AddMaterial("Brown");
  Material& gold = AddMaterial("Gold", {1, 0.8f, 0, 1});
  auto& body = engine.CreateObject("Body").AddComponent<engine::SkinnedMeshRenderer>();
  body.SetMaterial(brown);
  EXPECT_EQ(body.shape(), engine::PrimitiveShape::Capsule);

  // Asking for the base type finds the derived component, so code that swaps skins need not know
  // which kind of renderer it has.
  engine::Renderer* renderer = body.gameObject().GetComponent<engine::Renderer>();
  ASSERT_EQ(renderer, &body);
  renderer->SetMaterial(gold);
  EXPECT_EQ(body.material(), Ref<Material>(gold));
  EXPECT_EQ(body.sharedMaterial(), Ref<Material>(gold));

  // A copy shares the material asset rather than owning one.
  auto& copy = *engine.Instantiate(body.gameObject()).GetComponent<engine::SkinnedMeshRenderer>();
  // Changed after the copy was made, so the new colour can show there only if both renderers refer
  // to the same material.
  gold.color = {0, 0, 1, 1};
  EXPECT_EQ(copy.material()->color, (engine::Color{0, 0, 1, 1}));
}

TEST_F(GraphicsFixture, SkyBelongsToTheActiveSceneAndIsClearedWhenItUnloads) {
  Material& night = AddMaterial("Night");
  Material& day = AddMaterial("Day");
  engine.scenes().AddToBuild("Menu", [](engine::Scene&) {});
  engine.scenes().AddToBuild("GamePlay", [&](engine::Scene&) {
    // Runs while the scene loads. The old scene's sky has to be cleared before this, or the new
    // value would be lost with it.
    engine.Service<engine::SceneRenderSettings>().skybox = day;
  });

  engine.Service<engine::SceneRenderSettings>().skybox = night;
  engine.Frame();
  EXPECT_EQ(engine.Service<engine::SceneRenderSettings>().skybox, Ref<Material>(night));

  engine.scenes().LoadScene("GamePlay");
  engine.Frame();
  EXPECT_EQ(engine.Service<engine::SceneRenderSettings>().skybox, Ref<Material>(day));

  engine.scenes().LoadScene("Menu");
  engine.Frame();
  // Menu's builder sets no sky, so an empty reference shows that the one from GamePlay was dropped
  // and not carried over.
  EXPECT_FALSE(engine.Service<engine::SceneRenderSettings>().skybox);
}

TEST_F(GraphicsFixture, MainCameraIsTheEnabledOneTaggedMainCamera) {
  auto& untagged = engine.CreateObject("Side").AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(engine), nullptr);
  auto& tagged = engine.CreateObject("Main");
  tagged.SetTag("MainCamera");
  auto& camera = tagged.AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(engine), &camera);
  camera.SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(engine), nullptr);
  (void)untagged;

  // What it knows of the cameras enabled must follow tags, activation, order and destruction.
  camera.SetEnabled(true);
  untagged.gameObject().SetTag("MainCamera");
  // Both cameras are now enabled and tagged; Side was created before Main, so it wins.
  EXPECT_EQ(engine::Camera::main(engine), &untagged) << "the first in the scene, not the latest";
  untagged.gameObject().SetActive(false);
  EXPECT_EQ(engine::Camera::main(engine), &camera);
  untagged.gameObject().SetActive(true);
  // The object is active again and its camera enabled, so only the change of tag can hand the role
  // back to the other one.
  untagged.gameObject().SetTag("Untagged");
  EXPECT_EQ(engine::Camera::main(engine), &camera) << "its tag taken away";
  engine.Destroy(tagged);
  engine.Frame();
  EXPECT_EQ(engine::Camera::main(engine), nullptr);
}

TEST(GraphicsTypes, RendererKindsAnimatorAndCameraCanBeMadeByName) {
  // A registry of its own, not an engine's, so whatever it finds was put there by
  // RegisterGraphicsTypes.
  engine::TypeRegistry types;
  engine::RegisterGraphicsTypes(types);
  for (const char* name : {"MeshRenderer", "SkinnedMeshRenderer", "Animator", "Camera"}) {
    const engine::TypeInfo* type = types.Find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->CanCreate()) << name;
  }
  EXPECT_TRUE(types.Find("MeshRenderer")->IsA(engine::Renderer::StaticType()));
  // The base type is not to be found by name, though it still serves for IsA through StaticType.
  EXPECT_EQ(types.Find("Renderer"), nullptr);
}

}  // namespace
