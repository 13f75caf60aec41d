#pragma once

namespace engine {

class Engine;

// Registers the engine's component types and creates its services in a fixed order, so that
// every run calls the systems' frame hooks in the same order.
void InstallServices(Engine& engine);

}  // namespace engine
