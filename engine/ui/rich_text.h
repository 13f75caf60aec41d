#pragma once

#include <string>
#include <string_view>

namespace engine {

// Rich-text markup as texts understand it: <b>, <i>, <color=...>, <size=...>, <material=...> and
// their closing tags. Anything else between angle brackets is ordinary text. Characters are
// counted as code points of UTF-8 text.

// A markup tag in a text: `length` is its size in bytes (0 where the text is not a tag); an
// opening tag of a valued kind (<color=...>, <size=...>, <material=...>) carries its value.
struct MarkupTag {
  size_t length = 0;
  bool closing = false;
  std::string_view name;
  std::string_view value;
};

// The markup tag that starts at byte `at` of `text`, if one does.
MarkupTag MarkupTagAt(std::string_view text, size_t at);

// The text without its markup: what a reader sees.
std::string StripRichText(std::string_view text);

// The number of characters a reader sees.
size_t VisibleLength(std::string_view text, bool richText = true);

// The first `count` visible characters with the markup around them kept whole; tags still open
// at the cut are closed, so the prefix renders like the start of the full text. Without rich
// text, markup is counted like any other character.
std::string VisiblePrefix(std::string_view text, size_t count, bool richText = true);

}  // namespace engine
