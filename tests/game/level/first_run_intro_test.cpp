// The first-run introduction as a cut scene: timed paths that move a camera, a figure and props
// through their keys, captions that tell the story, and the shipped introduction, which keeps
// moving for its whole 49 s while the gorilla arrives and the player is told what to do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/text.h"
#include "game/boot.h"
#include "game/level/timed_captions.h"
#include "game/level/timed_path.h"

namespace {

using engine::Vector3;
using silverback::TimedPath;

silverback::PathKey Key(float time, Vector3 position, Vector3 rotation = {}) {
  silverback::PathKey key;
  key.time = time;
  key.position = position;
  key.rotation = rotation;
  return key;
}

float AngleBetween(engine::Quaternion a, engine::Quaternion b) {
  const float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2 * std::acos(std::min(1.0f, dot)) * 180 / 3.14159265f;
}

TEST(TimedPaths, PassThroughTheirKeysAndHoldTheEnds) {
  engine::Engine engine;
  auto& object = engine.CreateObject("Shot");
  auto& path = object.AddComponent<TimedPath>();
  path.keys = {Key(1, {0, 0, 0}), Key(3, {10, 0, 0}, {0, 90, 0}), Key(5, {10, 0, 10}, {0, 90, 0})};
  engine.Frame();
  EXPECT_EQ(object.transform().position(), Vector3(0, 0, 0)) << "before the first key";

  struct Case {
    float at;
    Vector3 position;
    float yaw;
  };
  for (const Case c : {Case{1, {0, 0, 0}, 0}, Case{3, {10, 0, 0}, 90}, Case{5, {10, 0, 10}, 90},
                       Case{9, {10, 0, 10}, 90}}) {
    SCOPED_TRACE(c.at);
    EXPECT_LT(Vector3::Distance(path.PositionAt(c.at), c.position), 1e-4f);
    EXPECT_LT(AngleBetween(path.RotationAt(c.at), engine::Quaternion::Euler(0, c.yaw, 0)), 0.1f);
  }
  // Half way through a turn, half the turn; and it keeps moving through a key.
  EXPECT_LT(AngleBetween(path.RotationAt(2), engine::Quaternion::Euler(0, 45, 0)), 0.1f);
  EXPECT_GT(Vector3::Distance(path.PositionAt(2.9f), path.PositionAt(3.1f)), 0.5f);

  // Game time moves it, paused time does not.
  engine.AdvanceSeconds(2);
  const Vector3 at = object.transform().position();
  EXPECT_GT(at.x, 2);
  engine.time().SetTimeScale(0);
  engine.StepFrames(30);
  EXPECT_EQ(object.transform().position(), at);
}

TEST(Captions, EachLineReplacesTheOneBeforeAtItsTime) {
  engine::Engine engine;
  auto& object = engine.CreateObject("Story");
  auto& text = object.AddComponent<engine::Text>();
  auto& captions = object.AddComponent<silverback::TimedCaptions>();
  captions.text = &text;
  captions.lines.resize(2);
  captions.lines[0].time = 0;
  captions.lines[0].text = "Once";
  captions.lines[1].time = 2;
  captions.lines[1].text = "Then";
  engine.Frame();
  EXPECT_EQ(text.text, "Once");
  engine.AdvanceSeconds(1.9);
  EXPECT_EQ(text.text, "Once");
  engine.AdvanceSeconds(0.2);
  EXPECT_EQ(text.text, "Then");
}

// The shipped introduction, on a first run: the camera moves in every second of the 49, the
// gorilla walks in from outside the city to the first level's spawn point, the story changes as
// it goes and ends by telling what to do.
TEST(FirstRunIntroduction, MovesForItsWhole49Seconds) {
  engine::Engine engine;
  silverback::BootGame(engine, SB_ASSETS_DIR);
  engine.prefs().DeleteAll();
  engine.scenes().LoadScene("GamePlay");
  engine.StepFrames(2);  // the change of scene, then the introduction's first frame
  engine::Scene& scene = engine.scenes().GetActiveScene();
  engine::GameObject* camera = scene.FindByPath("/FirstRunIntro/Camera");
  engine::GameObject* gorilla = scene.FindByPath("/FirstRunIntro/Gorilla");
  engine::GameObject* story = scene.FindByPath("/FirstRunIntro/Story");
  ASSERT_TRUE(camera && gorilla && story);
  ASSERT_NE(camera->GetComponent<engine::Camera>(), nullptr);
  const Vector3 gorillaFrom = gorilla->transform().position();
  std::set<std::string> told;
  Vector3 was = camera->transform().position();
  engine::Quaternion turned = camera->transform().rotation();
  for (int second = 1; second <= 48; ++second) {
    engine.AdvanceSeconds(1);
    SCOPED_TRACE("second " + std::to_string(second));
    const Vector3 now = camera->transform().position();
    const engine::Quaternion turn = camera->transform().rotation();
    EXPECT_TRUE(Vector3::Distance(now, was) > 1.0f || AngleBetween(turn, turned) > 2.0f);
    was = now;
    turned = turn;
    told.insert(story->GetComponent<engine::Text>()->text);
    ASSERT_TRUE(scene.FindByPath("/FirstRunIntro")) << "the introduction is still on";
  }
  const Vector3 gorillaTo = gorilla->transform().position();
  EXPECT_GT(std::hypot(gorillaFrom.x, gorillaFrom.z), 250) << "from outside the city";
  EXPECT_LT(std::hypot(gorillaTo.x, gorillaTo.z), 1) << "to the first level's spawn point";
  EXPECT_GE(told.size(), 5u);
  EXPECT_NE(story->GetComponent<engine::Text>()->text.find("Go"), std::string::npos);
  engine.AdvanceSeconds(1.1);
  EXPECT_EQ(scene.FindByPath("/FirstRunIntro"), nullptr);
  EXPECT_TRUE(scene.FindByPath("/GamePlay")->activeSelf());
}

}  // namespace
