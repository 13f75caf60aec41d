#pragma once

namespace engine {

class TypeRegistry;

// Names the navigation agent class for scene files and the console.
void RegisterNavTypes(TypeRegistry& types);

}  // namespace engine
