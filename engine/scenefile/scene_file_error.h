#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A scene, prefab, build list or asset file that cannot be used. The message names the file, the
// thing in it (an object's path, an asset) and the field, then says what is wrong.
class SceneFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "<file>: <subject>, field '<field>': <problem>"; subject and field may be empty.
std::string SceneFileMessage(std::string_view file, std::string_view subject,
                             std::string_view field, std::string_view problem);

}  // namespace engine
