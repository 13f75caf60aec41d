/*
 * Builds tweens that move a widget's fill or alpha from its current value to a target, or that
 * type a text out step by step, and plays them on the TweenSystem service. For fill and alpha, the
 * start callback stores the value read from the widget in a shared float and apply blends from it,
 * so start has to run before the first apply. The callbacks look the widget up through its Ref at
 * each call and do nothing once it no longer resolves.
 */
#include "engine/tween/widget_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace engine {
namespace {
float Lerp(float from, float to, float t, Ease ease) {
  // From t = 1 on the target itself is returned, so the end value is exact whatever the ease
  // gives. Before that, going from 0.2 to 0.8 at an eased 0.5 gives 0.5.
  return t >= 1 ? to : from + (to - from) * Evaluate(ease, t);
}
}  // namespace

Tween FillTo(Image& image, float end, float duration) {
  end = std::clamp(end, 0.0f, 1.0f);
  auto from = std::make_shared<float>(0.0f);
  Ref<Image> target(image);
  TweenDriver driver;
  driver.start = [from, target] {
    if (Image* i = target.get()) *from = i->fillAmount();
  };
  driver.apply = [from, target, end](float t, Ease ease) {
    if (Image* i = target.get()) i->SetFillAmount(Lerp(*from, end, t, ease));
  };
  return image.engine().Service<TweenSystem>().Play(duration, std::move(driver),
                                                    Ref<Object>(image));
}

Tween FadeTo(Graphic& graphic, float alpha, float duration) {
  auto from = std::make_shared<float>(0.0f);
  Ref<Graphic> target(graphic);
  TweenDriver driver;
  driver.start = [from, target] {
    if (Graphic* g = target.get()) *from = g->alpha();
  };
  driver.apply = [from, target, alpha](float t, Ease ease) {
    if (Graphic* g = target.get()) g->SetAlpha(Lerp(*from, alpha, t, ease));
  };
  return graphic.engine().Service<TweenSystem>().Play(duration, std::move(driver),
                                                      Ref<Object>(graphic));
}

Tween TypeText(Text& widget, std::string text, float duration, bool richTextEnabled) {
  const size_t length = VisibleLength(text, richTextEnabled);
  Ref<Text> target(widget);
  TweenDriver driver;
  driver.apply = [target, text = std::move(text), length, richTextEnabled](float t, Ease ease) {
    Text* w = target.get();
    if (!w) return;
    if (t >= 1) {
      w->text = text;
      return;
    }
    const double shown = std::round(static_cast<double>(length) * Evaluate(ease, t));
    // Clamped before the cast, since an eased value outside 0..1 would give a count the text does
    // not have, or a negative one. With 10 characters and an eased 0.26, 2.6 rounds to 3.
    const auto count = static_cast<size_t>(std::clamp(shown, 0.0, static_cast<double>(length)));
    w->text = VisiblePrefix(text, count, richTextEnabled);
  };
  return widget.engine().Service<TweenSystem>().Play(duration, std::move(driver),
                                                     Ref<Object>(widget));
}

}  // namespace engine
