#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The directory an application keeps its data in, created when missing. The first that applies:
//   explicit_dir (for example from a --data-dir flag), when not empty;
//   $<APP>_DATA_DIR (app_name upper-cased, other characters as '_');
//   $XDG_DATA_HOME/<app_name>, when that variable holds an absolute path;
//   $HOME/.local/share/<app_name>;
//   <app_name> below the working directory.
// Empty variables count as unset. A directory that cannot be created is still returned; opening a
// file in it then fails and is reported by whoever opens it.
std::filesystem::path DataDirectory(std::string_view app_name,
                                    const std::filesystem::path& explicit_dir = {});

}  // namespace engine
