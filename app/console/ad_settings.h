#pragma once

#include <filesystem>
#include <functional>

#include "engine/core/engine.h"

namespace console {

// A ConsoleOptions::useAdSettings hook over the simulated ad networks: reads the settings file
// and gives both networks of the engine their part of it.
std::function<void(const std::filesystem::path&)> AdSettingsChooser(engine::Engine& engine);

}  // namespace console
