#pragma once

#include "app/console/console.h"

// Makes the game's class-wide fields and enumerations known to console scripts.
void BindGameToConsole(console::ConsoleOptions& options);
