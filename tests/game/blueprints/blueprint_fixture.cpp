/*
 * Turns reward details received by message into stored pairs.
 */
#include "blueprint_fixture.h"

#include "game/blueprints/blue_print_reward_array.h"

namespace blueprint_test {

SB_DEFINE_COMPONENT(Requester);

void Requester::BluePrintRewardIs(engine::Ref<engine::Object> details) {
  auto* array = dynamic_cast<silverback::BluePrintRewardArray*>(details.get());
  // A null or differently typed object stops here, before the array is read.
  ASSERT_NE(array, nullptr);
  rewards.push_back({(*array)[0], (*array)[1]});
}

}  // namespace blueprint_test
