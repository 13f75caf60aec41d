#include "kits/fracture/register_fracture_types.h"

#include "kits/fracture/exploder.h"

namespace kits::fracture {

void RegisterFractureTypes(engine::TypeRegistry& types) {
  types.Add<Exploder>();
}

}  // namespace kits::fracture
