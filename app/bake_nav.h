#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

// `silverback bake-nav SCENE`: loads a scene of the build list as the game does and writes its
// navigation mesh into the file beside the scene file. With `check` it writes nothing and exits
// 1 when that file is missing or out of date.
int RunBakeNav(const std::filesystem::path& assets, const std::string& scene, bool check,
               std::ostream& out, std::ostream& err);
