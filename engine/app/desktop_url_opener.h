#pragma once

#include <string>

namespace engine {

// Hands a link to the desktop's opener (xdg-open) as a single argument, without a shell. Does
// nothing when there is no display to show it on. Meant for links Application::OpenURL accepted.
void DesktopUrlOpener(const std::string& url);

}  // namespace engine
