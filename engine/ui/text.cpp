#include "engine/ui/text.h"

#include "engine/ui/rich_text.h"

namespace engine {

SB_DEFINE_COMPONENT(Text) {
  methods.Add("SetText", &Text::SetText);
}

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("text", text);
  v("richText", richText);
  v("fontSize", fontSize);
  v("alignment", alignment);
}

std::string Text::VisibleText() const {
  return richText ? StripRichText(text) : text;
}

}  // namespace engine
