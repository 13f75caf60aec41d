#pragma once

#include "engine/core/engine.h"

// A small scene built by code, for running the engine headless before the game's scenes exist.
void AddHeadlessDemoScene(engine::Engine& engine);
