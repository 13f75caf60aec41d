#pragma once

#include "app/console/console.h"

// Makes the game's enumerations known to console scripts where no field names their members
// (the arguments of operations). Class-wide fields need no list: the type information has them.
void BindGameToConsole(console::ConsoleOptions& options);
