/*
 * Adds the kit's four components to the registry it is given; a new component needs its own line
 * here to be registered with them.
 */
#include "kits/character/register_character_kit_types.h"

#include "kits/character/follow_camera.h"
#include "kits/character/health_controller.h"
#include "kits/character/rotator.h"
#include "kits/character/third_person_controller.h"

namespace kits::character {

void RegisterCharacterKitTypes(engine::TypeRegistry& types) {
  types.Add<HealthController>();
  types.Add<ThirdPersonController>();
  types.Add<Rotator>();
  types.Add<FollowCamera>();
}

}  // namespace kits::character
