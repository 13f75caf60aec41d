#include "app/console_bindings.h"

void BindGameToConsole(console::ConsoleOptions& /*options*/) {}
