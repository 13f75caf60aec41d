#pragma once

namespace engine {
class TypeRegistry;
}

namespace kits {

// Every creatable component class of the kits, by name.
void RegisterKitTypes(engine::TypeRegistry& types);

}  // namespace kits
