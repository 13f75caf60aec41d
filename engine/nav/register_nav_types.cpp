/*
 * Adds the agent component to the type registry it is handed.
 */
#include "engine/nav/register_nav_types.h"

#include "engine/core/type.h"
#include "engine/nav/nav_mesh_agent.h"

namespace engine {

void RegisterNavTypes(TypeRegistry& types) {
  types.Add<NavMeshAgent>();
}

}  // namespace engine
