#include "kits/character/health_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine.h"
#include "kits/character/third_person_controller.h"

using kits::character::HealthController;
using kits::character::ThirdPersonController;

namespace {

struct HealthFixture : ::testing::Test {
  engine::Engine engine;
  engine::GameObject& hero = engine.CreateObject("Hero");
  HealthController& health = hero.AddComponent<HealthController>();
  std::vector<float> changes;
  int deaths = 0;

  void SetUp() override {
    health.onChangeHealth.AddListener(
        [this](const engine::Value& v) { changes.push_back(std::get<float>(v)); });
    health.onDead.AddListener([this](const engine::Value&) { ++deaths; });
  }
};

TEST_F(HealthFixture, SettingTheHealthRunsTheChangeAndDeathHandling) {
  struct Step {
    float set;
    bool dead;
    int deaths;
  };
  const std::vector<Step> steps = {
      {60, false, 0},    // damage
      {60, false, 0},    // the same value again still counts as a change
      {250, false, 0},   // above the maximum: kept as it is
      {0, true, 1},      // zero is dead
      {-30, true, 1},    // further down: still one death
      {0.5f, false, 1},  // alive again above zero
      {-0.5f, true, 2},  // and can die again
  };
  ASSERT_FALSE(health.isDead());
  for (size_t i = 0; i < steps.size(); ++i) {
    health.SetCurrentHealth(steps[i].set);
    EXPECT_EQ(health.currentHealth(), steps[i].set) << "step " << i;
    EXPECT_EQ(health.isDead(), steps[i].dead) << "step " << i;
    EXPECT_EQ(deaths, steps[i].deaths) << "step " << i;
    ASSERT_EQ(changes.size(), i + 1);
    EXPECT_EQ(changes.back(), steps[i].set);
  }
  EXPECT_EQ(health.maxHealth, 100);
}

TEST_F(HealthFixture, SetterAndStateAreCallableByName) {
  // The controller's setter is an operation the scene and the console can call.
  engine::Value arg = 12.5f;
  health.CallMethod("SetCurrentHealth", {&arg, 1});
  EXPECT_EQ(health.currentHealth(), 12.5f);
  EXPECT_EQ(std::get<bool>(health.CallMethod("isDead")), false);
  EXPECT_EQ(changes, std::vector<float>{12.5f});
}

TEST(HealthStart, ACharacterPlacedAtZeroHealthStartsDeadWithoutADeathCall) {
  engine::Engine engine;
  engine::GameObject& hero = engine.scenes().GetActiveScene().CreateObject("Hero", nullptr, false);
  auto& controller = hero.AddComponent<ThirdPersonController>();
  int deaths = 0;
  controller.onDead.AddListener([&deaths](const engine::Value&) { ++deaths; });
  // As a scene file would: the field itself, before the object wakes.
  engine::FieldCollector fields;
  controller.Fields(fields);
  float* current = nullptr;
  for (auto& [name, ref] : fields.fields)
    if (name == "_currentHealth") current = std::get<float*>(ref.target);
  ASSERT_NE(current, nullptr);
  *current = 0;
  hero.SetActive(true);
  EXPECT_TRUE(controller.isDead());
  EXPECT_EQ(deaths, 0);
}

}  // namespace
