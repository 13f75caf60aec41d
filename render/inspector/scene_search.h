#pragma once

#include <string_view>

#include "engine/core/game_object.h"

namespace render {

// Whether an object answers the tree's search: the words, in any case, found in its name or, for
// a word with a slash, in its path ("city/bank" finds /City/Bank). An empty search finds all.
bool MatchesSearch(const engine::GameObject& object, std::string_view search);

}  // namespace render
