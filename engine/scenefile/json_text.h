#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// Where one value of a document sits in its text: bytes [begin, end). A member of an object also
// has its key and where the key's opening quote is.
struct JsonSpan {
  size_t begin = 0;
  size_t end = 0;
  size_t keyBegin = 0;
  std::string key;
  bool isObject = false;
  bool isList = false;
  std::vector<size_t> children;  // indices into JsonSource::spans, in order
};

// A value's place in a document: keys of objects and positions in lists ("3"), from the top.
using JsonLocation = std::vector<std::string>;

// A document read as ParseJsonText reads it, with every value's place in the text.
struct JsonSource {
  Json document;
  std::vector<JsonSpan> spans;  // spans[0] is the whole document

  // Null when the document has nothing at that location.
  const JsonSpan* Find(const JsonLocation& location) const;
};

JsonSource ParseJsonSource(std::string_view file, const std::string& text);

}  // namespace engine
