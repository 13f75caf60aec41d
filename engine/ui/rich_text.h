#pragma once

#include <string>
#include <string_view>

namespace engine {

// Rich-text markup as texts understand it: <b>, <i>, <color=...>, <size=...>, <material=...> and
// their closing tags. Anything else between angle brackets is ordinary text. Characters are
// counted as code points of UTF-8 text.

// The text without its markup: what a reader sees.
std::string StripRichText(std::string_view text);

// The number of characters a reader sees.
size_t VisibleLength(std::string_view text, bool richText = true);

// The first `count` visible characters with the markup around them kept whole; tags still open
// at the cut are closed, so the prefix renders like the start of the full text. Without rich
// text, markup is counted like any other character.
std::string VisiblePrefix(std::string_view text, size_t count, bool richText = true);

}  // namespace engine
