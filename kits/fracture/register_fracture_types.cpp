/*
 * Adds the fracture kit's one component type to the given registry.
 */
#include "kits/fracture/register_fracture_types.h"

#include "kits/fracture/mesh_fracturer.h"

namespace kits::fracture {

void RegisterFractureTypes(engine::TypeRegistry& types) {
  types.Add<MeshFracturer>();
}

}  // namespace kits::fracture
