/*
 * Runs rotation, height and shake tweens on a real Transform by stepping engine frames. At 60
 * frames a second a half-second tween lasts 30 frames, so two steps of 15 show its middle and its
 * end. Linear ease puts the middle exactly halfway between the two values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"

using engine::Ease;
using engine::Quaternion;
using engine::Tween;
using engine::Vector3;

namespace {

struct TweenTransforms : ::testing::Test {
  engine::Engine engine;  // 60 frames a second
  // Must stay below the engine, which has to exist before it can create the object.
  engine::Transform& transform = engine.CreateObject("Car").transform();
};

TEST_F(TweenTransforms, RotateTakesTheShortWayOnEachAxis) {
  struct Case {
    Vector3 from, to, halfway;
  };
  // From 350 to 10 the short way is 20 degrees forward through 360, so halfway is 0 and not 180.
  // In the last row each axis goes its own way: y gains 160 while z loses 60.
  const Case cases[] = {
      {{0, 350, 0}, {0, 10, 0}, {0, 0, 0}},
      {{0, 0, 0}, {0, 180, 0}, {0, 90, 0}},
      {{10, 0, 0}, {10, 2000, 0}, {10, -80, 0}},  // 2000 is 200, reached by turning back 160
      {{0, 90, 30}, {20, 250, -30}, {10, 170, 0}},
  };
  for (const Case& c : cases) {
    transform.SetEulerAngles(c.from);
    Tween turn = engine::RotateTo(transform, c.to, 0.5f).SetEase(Ease::Linear);
    engine.StepFrames(15);
    // Measures the angle between rotations, since different Euler numbers can describe the same
    // one.
    EXPECT_LT(Quaternion::Angle(transform.rotation(), Quaternion::Euler(c.halfway)), 0.05f)
        << c.to.y;
    engine.StepFrames(15);
    EXPECT_TRUE(turn.IsComplete());
    EXPECT_LT(Quaternion::Angle(transform.rotation(), Quaternion::Euler(c.to)), 0.01f);
  }
}

TEST_F(TweenTransforms, MoveYTweensOnlyTheWorldHeight) {
  engine::Transform& parent = engine.CreateObject("Lift").transform();
  // The raised parent tells world from local height: a tween of the local height to 10 would end
  // at 14 in the world.
  parent.SetPosition({0, 4, 0});
  transform.SetParent(&parent);
  transform.SetPosition({3, 2, 5});
  Tween lift = engine::MoveHeightTo(transform, 10, 0.5f).SetEase(Ease::Linear);
  engine.StepFrames(15);
  EXPECT_NEAR(transform.position().y, 6.0f, 1e-3f);
  transform.SetPosition({7, transform.position().y, -1});  // pushed sideways meanwhile
  engine.StepFrames(15);
  EXPECT_TRUE(Approximately(transform.position(), {7, 10, -1}));
  EXPECT_TRUE(lift.IsComplete());

  engine::MoveHeightTo(transform, 0, 0.5f, /*snapping=*/true);
  // After 7 of 30 frames the default OutQuad ease is near 5.9, so a whole number proves the
  // snapping.
  engine.StepFrames(7);
  const float y = transform.position().y;
  EXPECT_EQ(y, std::round(y));
  EXPECT_GT(y, 0.0f);
}

TEST_F(TweenTransforms, ShakeStaysWithinItsStrengthAndComesBackToRest) {
  struct Case {
    float duration, strength;
    bool fadeOut;
  };
  const Case cases[] = {{0.5f, 3, true}, {1.0f, 90, true}, {0.5f, 20, false}};
  for (const Case& c : cases) {
    const Quaternion rest = Quaternion::Euler(10, 45, 0);
    transform.SetLocalRotation(rest);
    Tween shake = engine::ShakeRotation(transform, c.duration, c.strength, 10, 90, c.fadeOut);
    float largest = 0;
    const int frames = static_cast<int>(std::lround(c.duration * 60));
    // Stops one frame short, because the last frame puts the rotation back to rest.
    for (int i = 0; i < frames - 1; ++i) {
      engine.Frame();
      largest = std::max(largest, Quaternion::Angle(transform.localRotation(), rest));
    }
    // The lower bound proves that it really shakes: strength 3 must exceed 0.9 degrees yet stay
    // within 3.03.
    EXPECT_GT(largest, c.strength * 0.3f);
    EXPECT_LE(largest, c.strength * 1.01f);
    engine.Frame();
    EXPECT_TRUE(shake.IsComplete());
    EXPECT_LT(Quaternion::Angle(transform.localRotation(), rest), 1e-3f);
  }
}

}  // namespace
