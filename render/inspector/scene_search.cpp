/*
 * Tests one object against a typed search: each word between spaces must occur in the lower-cased
 * name, or in the lower-cased path if it holds a slash, and the first miss ends the test.
 */
#include "render/inspector/scene_search.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace render {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // Taking unsigned char matters: std::tolower is undefined for negative values, which bytes
  // beyond ASCII can be.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

bool MatchesSearch(const engine::GameObject& object, std::string_view search) {
  const std::string name = Lower(object.name());
  std::string path;
  const std::string words = Lower(search);
  for (size_t start = 0; start < words.size();) {
    // For the last word find gives npos, which is cut to the size; start then passes the end and
    // the loop stops.
    const size_t space = std::min(words.find(' ', start), words.size());
    const std::string_view word = std::string_view(words).substr(start, space - start);
    start = space + 1;
    if (word.empty()) continue;
    if (word.find('/') != std::string_view::npos) {
      // Built at most once, and only if a word needs it.
      if (path.empty()) path = Lower(object.path());
      if (path.find(word) == std::string::npos) return false;
    } else if (name.find(word) == std::string::npos) {
      return false;
    }
  }
  return true;
}

}  // namespace render
