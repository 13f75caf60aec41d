#pragma once

#include <array>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array<EnumName, 9> value{{{"UpperLeft", 0},
                                                  {"UpperCenter", 1},
                                                  {"UpperRight", 2},
                                                  {"MiddleLeft", 3},
                                                  {"MiddleCenter", 4},
                                                  {"MiddleRight", 5},
                                                  {"LowerLeft", 6},
                                                  {"LowerCenter", 7},
                                                  {"LowerRight", 8}}};
};

// A label. With richText on, markup such as <b> or <color=#ff0000> styles the text instead of
// being shown (see rich_text.h).
class Text final : public Graphic {
  SB_COMPONENT(Text, Graphic)
 public:
  SB_FIELD(std::string, text);
  SB_FIELD(bool, richText) = true;
  SB_FIELD(int32_t, fontSize) = 14;
  SB_FIELD(TextAnchor, alignment) = TextAnchor::UpperLeft;

  SB_METHOD(void, SetText)(std::string value) { text = std::move(value); }
  // What a reader sees: the text without its markup when rich text is on.
  std::string VisibleText() const;
};

}  // namespace engine
