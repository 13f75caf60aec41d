/*
 * Registers the mesh combiner, the one component type added here.
 */
#include "kits/combine/register_combine_types.h"

#include "kits/combine/static_mesh_combiner.h"

namespace kits::combine {

void RegisterCombineTypes(engine::TypeRegistry& types) {
  types.Add<StaticMeshCombiner>();
}

}  // namespace kits::combine
