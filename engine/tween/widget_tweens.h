#pragma once

#include <string>

#include "engine/tween/tween.h"

namespace engine {

class Graphic;
class Image;
class Text;

// Fills an image to `end` (clamped to 0..1 first, as the image would clamp it anyway).
Tween FillTo(Image& image, float end, float duration);

// Fades an image's or a text's colour to the given alpha.
Tween FadeTo(Graphic& graphic, float alpha, float duration);

// Types `text` into the widget: each step shows the first round(n * eased progress) of its n
// visible characters, with the markup around them kept whole when richTextEnabled (markup is
// never counted). What the widget showed before is dropped at the first step.
Tween TypeText(Text& widget, std::string text, float duration, bool richTextEnabled = true);

}  // namespace engine
