/*
 * Gives a label's text as a reader sees it.
 */
#include "engine/ui/text.h"

#include "engine/ui/rich_text.h"

namespace engine {

SB_DEFINE_COMPONENT(Text);

std::string Text::VisibleText() const {
  return richText ? StripRichText(text) : text;
}

}  // namespace engine
