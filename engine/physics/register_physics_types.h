#pragma once

namespace engine {

class TypeRegistry;

// Names the collider and rigid-body classes for scene files and the console.
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace engine
