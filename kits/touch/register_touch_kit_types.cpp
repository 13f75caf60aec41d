/*
 * Adds the touch kit's one component type to the given registry.
 */
#include "kits/touch/register_touch_kit_types.h"

#include "kits/touch/character_rig.h"

namespace kits::touch {

void RegisterTouchKitTypes(engine::TypeRegistry& types) {
  types.Add<CharacterRig>();
}

}  // namespace kits::touch
