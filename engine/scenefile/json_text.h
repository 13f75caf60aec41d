#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/scenefile/json_fields.h"

namespace engine {

// Lists and objects in a scene, prefab, build-list or manifest file nest at most this deep.
inline constexpr size_t kMaxJsonDepth = 256;
// And hold at most this many bytes (the largest the game ships is under 100 KB).
inline constexpr size_t kMaxSceneFileBytes = size_t{32} << 20;

// Reads the text of one of those files (comments allowed). Refuses, with a SceneFileError that
// names `file`, the line and the column: invalid JSON, a number too large for a double, a key
// given twice in one object, and nesting deeper than kMaxJsonDepth.
Json ParseJsonText(std::string_view file, const std::string& text);

}  // namespace engine
