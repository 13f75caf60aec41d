/*
 * Fills an empty type registry with the level behaviours and checks that each listed name is found
 * and can be created, stopping at a missing one before its null pointer is used.
 */
#include "game/level/register_level_types.h"

#include <gtest/gtest.h>

#include "engine/core/type.h"

namespace {

TEST(RegisterLevelTypes, EveryLevelBehaviourCanBeCreatedByName) {
  engine::TypeRegistry types;
  silverback::RegisterLevelTypes(types);
  for (const char* name :
       {"GameManager", "Timer", "LevelStats", "Health", "OnDestroyBuilding",
        "EnableTargetedBuildings", "EnableTheScene", "UIManager", "UserCashText"}) {
    const engine::TypeInfo* type = types.Find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->CanCreate()) << name;
  }
}

}  // namespace
