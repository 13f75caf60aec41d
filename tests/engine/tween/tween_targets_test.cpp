#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using engine::GameObject;
using engine::Tween;

namespace {

struct TargetCase {
  const char* name;
  std::function<Tween(GameObject&)> start;
};

void PrintTo(const TargetCase& c, std::ostream* os) {
  *os << c.name;
}

class TweenTargets : public ::testing::TestWithParam<TargetCase> {};

// Every kind of tween stops silently once the object it works on is destroyed mid-way.
TEST_P(TweenTargets, DestroyedObjectStopsItsTweenSilently) {
  engine::Engine engine;
  GameObject& object = engine.CreateObject("Target");
  object.AddComponent<engine::Image>();
  object.AddComponent<engine::Text>();
  bool completed = false;
  Tween tween = GetParam().start(object).OnComplete([&] { completed = true; });
  engine.StepFrames(10);
  ASSERT_TRUE(tween.IsActive());
  engine.Destroy(object);
  engine.Frame();    // the object goes at the end of this frame
  tween.Kill(true);  // no completion for a tween whose target is gone
  engine.StepFrames(60);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine.Service<engine::TweenSystem>().ActiveCount(), 0u);
  EXPECT_TRUE(engine.log().Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    TweenKinds, TweenTargets,
    ::testing::Values(
        // The setter reaches into the image: naming it as the target keeps the setter from
        // running once it is gone.
        TargetCase{"Float",
                   [](GameObject& o) {
                     engine::Image& image = *o.GetComponent<engine::Image>();
                     return engine::TweenFloat(
                         image, [&image] { return image.alpha(); },
                         [&image](float v) { image.SetAlpha(v); }, 0, 0.5f);
                   }},
        TargetCase{"Fill",
                   [](GameObject& o) {
                     return engine::FillTo(*o.GetComponent<engine::Image>(), 0, 0.5f);
                   }},
        TargetCase{"Fade",
                   [](GameObject& o) {
                     return engine::FadeTo(*o.GetComponent<engine::Image>(), 0, 0.5f);
                   }},
        TargetCase{"Typing",
                   [](GameObject& o) {
                     return engine::TypeText(*o.GetComponent<engine::Text>(), "Go!", 0.5f);
                   }},
        TargetCase{"MoveY",
                   [](GameObject& o) { return engine::MoveHeightTo(o.transform(), 10, 0.5f); }},
        TargetCase{"Rotate",
                   [](GameObject& o) {
                     return engine::RotateTo(o.transform(), {0, 90, 0}, 0.5f);
                   }},
        TargetCase{"Shake",
                   [](GameObject& o) { return engine::ShakeRotation(o.transform(), 0.5f, 3); }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
