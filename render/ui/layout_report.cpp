/*
 * Turns one laid-out frame into JSON text. It first settles what blocks pointers, a full-screen ad
 * or the last panel, then writes entries for the widgets in drawing order and for the ads after
 * them. Rectangles go through one conversion that flips y, and text sizes come from the caller's
 * measuring function. Nothing is kept between calls.
 */
#include "render/ui/layout_report.h"

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/slider.h"
#include "kits/touch/character_rig.h"

namespace render {

namespace {

const char* KindName(UiElement::Kind kind) {
  switch (kind) {
    case UiElement::Kind::Image:
      return "image";
    case UiElement::Kind::Text:
      return "text";
    case UiElement::Kind::Button:
      return "button";
    case UiElement::Kind::Slider:
      return "slider";
    case UiElement::Kind::Panel:
      return "panel";
    case UiElement::Kind::TouchRig:
      return "touch";
  }
  return "widget";
}

// A widget whose object answers fingers itself (a steering pad, say).
bool HandlesPointers(const engine::Component& widget) {
  // The handler may be another component on the widget's object, so the whole object is searched.
  // A disabled or inactive handler does not count.
  for (const auto& c : widget.gameObject().components())
    if (auto* behaviour = dynamic_cast<const engine::Behaviour*>(c.get());
        behaviour && behaviour->isActiveAndEnabled() &&
        dynamic_cast<const engine::PointerHandler*>(behaviour))
      return true;
  return false;
}

}  // namespace

std::string LayoutReport(const std::vector<UiElement>& elements, const std::vector<AdBox>& ads,
                         const ReportScale& scale, const MeasureDrawnText& measure) {
  // The top edge (y + height) becomes the pixel y. At scale 1 and height 1080, a box with y 20 and
  // height 100 gets y 960.
  auto pixels = [&](const engine::Rect& r) {
    const float s = scale.pixelsPerUnit;
    return nlohmann::json::array(
        {r.x * s, scale.heightPixels - (r.y + r.height) * s, r.width * s, r.height * s});
  };
  // Under a full-screen ad every pointer goes to the ad.
  bool fullScreenAd = false;
  for (const AdBox& ad : ads)
    fullScreenAd = fullScreenAd || ad.fullScreen;

  // A panel's veil covers the whole screen: what is drawn before the last one does not answer.
  size_t firstReached = 0;
  // Without a panel this stays 0 and no widget is ruled out. The last panel itself still counts as
  // reached.
  for (size_t i = 0; i < elements.size(); ++i)
    if (elements[i].kind == UiElement::Kind::Panel) firstReached = i;

  nlohmann::json out = nlohmann::json::array();
  for (size_t index = 0; index < elements.size(); ++index) {
    const UiElement& e = elements[index];
    const bool reached = index >= firstReached && !fullScreenAd;
    const engine::Component* widget = e.widget.get();
    if (e.kind == UiElement::Kind::TouchRig) {
      auto rig = e.widget.As<kits::touch::CharacterRig>();
      // A rig that is gone or disabled gives no entries, just as the painter draws nothing for it.
      if (!rig || !rig->isActiveAndEnabled()) continue;
      const std::string path = rig->gameObject().path();
      auto circle = [&](const std::string& name, engine::Vector2 center, float radius) {
        out.push_back(
            {{"path", path + ":" + name},
             {"kind", "touch"},
             {"answers", reached},
             {"rect", pixels({center.x - radius, center.y - radius, 2 * radius, 2 * radius})}});
      };
      circle("stick", rig->StickCenter(), rig->joystick.radius);
      for (const kits::touch::RigButton& b : rig->buttons)
        if (b.radius > 0) circle(b.name, rig->ButtonCenter(b), b.radius);
      continue;
    }
    nlohmann::json entry;
    entry["path"] = widget ? widget->gameObject().path() : std::string();
    entry["kind"] = KindName(e.kind);
    bool answers = false;
    // Buttons and sliders are found by the widget's type, not by its kind. For an image the
    // pointer handler test replaces either result.
    if (auto button = e.widget.As<engine::Button>()) answers = button->IsInteractable();
    if (auto slider = e.widget.As<engine::Slider>()) answers = slider->IsInteractable();
    if (e.kind == UiElement::Kind::Image && widget) answers = HandlesPointers(*widget);
    entry["answers"] = answers && reached;
    entry["rect"] = pixels(e.rect);
    const bool text = e.kind == UiElement::Kind::Text;
    // A button that draws its own picture shows no caption.
    const bool caption = e.kind == UiElement::Kind::Button && !e.caption.empty() && !e.hasImage;
    // An empty measuring function leaves "needs" out. The measured size is scaled to pixels so it
    // compares directly with "rect".
    if ((text || caption) && measure) {
      const engine::Vector2 needs = measure(e, e.rect.width);
      entry["needs"] = {needs.x * scale.pixelsPerUnit, needs.y * scale.pixelsPerUnit};
    }
    out.push_back(std::move(entry));
  }
  for (const AdBox& ad : ads)
    out.push_back({{"path", "ad:" + ad.placement},
                   {"label", ad.label},
                   {"kind", "ad"},
                   {"answers", !ad.fullScreen},
                   {"rect", pixels(ad.rect)}});
  // Indents by one space; no elements and no ads give "[]". The library throws if a string is not
  // valid UTF-8.
  return out.dump(1);
}

}  // namespace render
