#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace console {

// A ConsoleOptions::drainEvents hook over the analytics kit: the names of the events the engine's
// analytics logged since the hook was last called (taken from its memory sink, which forgets them).
std::function<std::vector<std::string>()> AnalyticsEvents(engine::Engine& engine);

}  // namespace console
