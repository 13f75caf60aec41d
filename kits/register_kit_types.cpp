/*
 * Gathers the kits' type registration behind one call by handing the same registry to each kit in
 * turn. A further kit needs its own call here, or RegisterKitTypes leaves its components out.
 */
#include "kits/register_kit_types.h"

#include "kits/character/register_character_kit_types.h"
#include "kits/combine/register_combine_types.h"
#include "kits/fracture/register_fracture_types.h"
#include "kits/touch/register_touch_kit_types.h"
#include "kits/traffic/register_traffic_types.h"
#include "kits/weapons/register_weapon_types.h"

namespace kits {

void RegisterKitTypes(engine::TypeRegistry& types) {
  character::RegisterCharacterKitTypes(types);
  touch::RegisterTouchKitTypes(types);
  fracture::RegisterFractureTypes(types);
  traffic::RegisterTrafficTypes(types);
  weapons::RegisterWeaponTypes(types);
  combine::RegisterCombineTypes(types);
}

}  // namespace kits
