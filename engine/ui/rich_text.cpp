/*
 * Recognises a fixed set of markup tags in UTF-8 text in order to strip them, count what is
 * visible and cut a prefix. MarkupTagAt decides whether a tag starts at a byte; the other
 * functions walk the text with it, stepping over a tag by its length and over anything else as
 * text. A tag's value is a view into the text passed in, so it must not outlive that text.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <vector>

namespace engine {
namespace {

constexpr std::array<std::string_view, 5> kTags{"b", "i", "color", "size", "material"};

bool IsContinuationByte(char c) {
  // UTF-8 continuation bytes have the form 10xxxxxx, and 0xC0 keeps the top two bits: 0xA9 gives
  // 0x80 and matches, 0x41 gives 0x40 and does not.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes in the UTF-8 character that starts at `at`.
size_t CharLength(std::string_view text, size_t at) {
  // Starting at 1 makes every caller's loop move on, even from a stray continuation byte.
  size_t n = 1;
  while (at + n < text.size() && IsContinuationByte(text[at + n]))
    ++n;
  return n;
}

}  // namespace

MarkupTag MarkupTagAt(std::string_view text, size_t at) {
  if (at >= text.size() || text[at] != '<') return {};
  const size_t end = text.find('>', at);
  if (end == std::string_view::npos) return {};
  std::string_view inner = text.substr(at + 1, end - at - 1);
  MarkupTag tag;
  if (!inner.empty() && inner.front() == '/') {
    tag.closing = true;
    inner.remove_prefix(1);
  }
  const size_t eq = inner.find('=');
  // Without '=' eq is npos, and substr then takes all of inner as the name.
  std::string_view name = inner.substr(0, eq);
  for (std::string_view known : kTags) {
    if (name != known) continue;
    // Opening tags of the valued kinds need their value; simple ones and closing tags take none.
    const bool valued = known != "b" && known != "i";
    const bool hasValue = eq != std::string_view::npos && eq + 1 < inner.size();
    // So <color> without a value, <b=1> and </size=3> are refused and stay ordinary text.
    if (tag.closing ? eq != std::string_view::npos : (valued != hasValue)) return {};
    tag.length = end - at + 1;
    tag.name = known;
    if (hasValue && !tag.closing) tag.value = inner.substr(eq + 1);
    return tag;
  }
  return {};
}

std::string StripRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (MarkupTag tag = MarkupTagAt(text, i); tag.length) {
      i += tag.length;
      continue;
    }
    // Copying single bytes keeps longer characters whole, since '<' does not occur inside a
    // multi-byte UTF-8 character.
    out.push_back(text[i++]);
  }
  return out;
}

size_t VisibleLength(std::string_view text, bool richText) {
  size_t count = 0;
  for (size_t i = 0; i < text.size();) {
    if (MarkupTag tag = richText ? MarkupTagAt(text, i) : MarkupTag{}; tag.length) {
      i += tag.length;
      continue;
    }
    i += CharLength(text, i);
    ++count;
  }
  return count;
}

std::string VisiblePrefix(std::string_view text, size_t count, bool richText) {
  if (count >= VisibleLength(text, richText)) return std::string(text);
  // For "<b>abc</b>" and a count of 2, the tag is copied without being counted, then a and b, and
  // the closing loop adds </b>, giving "<b>ab</b>".
  std::string out;
  std::vector<std::string_view> open;
  auto take = [&](const MarkupTag& tag, size_t at) {
    out.append(text.substr(at, tag.length));
    if (!tag.closing) {
      open.push_back(tag.name);
      return;
    }
    // A closing tag takes off the innermost open tag of its name, so <b><i></b> leaves i open. One
    // without a partner is copied and changes nothing else.
    for (size_t k = open.size(); k-- > 0;) {
      if (open[k] != tag.name) continue;
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
      return;
    }
  };
  size_t shown = 0;
  size_t i = 0;
  while (i < text.size() && shown < count) {
    if (MarkupTag tag = richText ? MarkupTagAt(text, i) : MarkupTag{}; tag.length) {
      take(tag, i);
      i += tag.length;
      continue;
    }
    const size_t n = CharLength(text, i);
    out.append(text.substr(i, n));
    i += n;
    ++shown;
  }
  // Tags that close right after the last shown character belong to it.
  for (MarkupTag tag;
       richText && i < text.size() && (tag = MarkupTagAt(text, i)).length && tag.closing;) {
    take(tag, i);
    i += tag.length;
  }
  // Innermost first, so that the added closing tags nest properly.
  for (size_t k = open.size(); k-- > 0;)
    out.append("</").append(open[k]).append(">");
  return out;
}

}  // namespace engine
