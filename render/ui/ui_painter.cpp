/*
 * Draws a laid-out frame through ImGui's background draw list: widgets, ad placeholders and a note
 * box. The constructor adds the fonts, SetWindowSize then sets the scale from layout units to
 * pixels, and measuring and drawing both rely on that scale. Text is measured with the same font
 * choice and minimum size it is drawn with, so the layout gets sizes that match the picture. The
 * public drawing methods fetch the draw list into list_ before their helpers add to it; later
 * shapes cover earlier ones, so the order of calls is the order of layers.
 */
#include "render/ui/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kits/touch/character_rig.h"
#include "render/input/keys.h"

namespace render {

namespace {

constexpr float kPi = 3.14159265f;
// Floor for text in window pixels, applied by Pixels to measuring and drawing alike.
constexpr float kMinTextPixels = 12;
// In layout units. DrawButton and DrawnTextSize share it, so a reported caption size is that of
// the drawn caption.
constexpr float kCaptionSize = 24;
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The second argument multiplies the colour's own alpha, so a dimmed widget keeps its hue and a
// half-transparent colour stays in proportion: 0.8 at 0.45 gives 0.36.
ImU32 Color(const engine::Color& c, float alpha = 1) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

ImU32 Color(float r, float g, float b, float a) {
  return Color(engine::Color{r, g, b, a});
}

const engine::Color kGold{0.98f, 0.76f, 0.22f, 1};
// Alpha is left out on purpose of the test: a white image that is fading still counts as untinted.
bool Untinted(const engine::Color& c) {
  return c.r == 1 && c.g == 1 && c.b == 1;
}

// The handle carries the texture's number itself, not an address; it is widened to pointer size
// before the cast.
ImTextureID TextureId(unsigned int name) {
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(name));
}

}  // namespace

// Fills fonts_ as regular small, regular large, bold small, bold large; FontFor relies on this
// order. The painter keeps a reference to the texture cache, which must outlive it.
UiPainter::UiPainter(TextureCache& textures) : textures_(textures) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  // Both files must be there, otherwise both weights use ImGui's font, and bold text then looks
  // the same as regular.
  const bool haveFonts =
      std::filesystem::exists(kRegularFont) && std::filesystem::exists(kBoldFont);
  for (size_t size = 0; size < bakedSizes_.size(); ++size) {
    if (haveFonts) {
      fonts_[size] = atlas.AddFontFromFileTTF(kRegularFont, bakedSizes_[size]);
      fonts_[2 + size] = atlas.AddFontFromFileTTF(kBoldFont, bakedSizes_[size]);
    } else {
      ImFontConfig config;
      config.SizePixels = bakedSizes_[size];
      fonts_[size] = fonts_[2 + size] = atlas.AddFontDefault(&config);
    }
  }
}

// The height counts as at least one pixel, so a window of height 0 does not make scale_ zero,
// which TextWidth divides by. A window 1440 pixels tall over 1080 units gives a scale of 1.33.
void UiPainter::SetWindowSize(int widthPixels, int heightPixels) {
  screen_ = LayoutScreen(widthPixels, heightPixels);
  heightPixels_ = static_cast<float>(std::max(heightPixels, 1));
  scale_ = heightPixels_ / screen_.height;
}

// At scale 0.5 a text of size 14 would be 7 pixels and is raised to 12, so small texts take more
// layout units in a small window.
float UiPainter::Pixels(float units) const {
  return std::max(units * scale_, kMinTextPixels);
}

// The small font is stretched up to 1.3 times, 31.2 pixels for the 24 pixel one; above that the
// large one is used. A font that failed to load is replaced by ImGui's current font.
ImFont* UiPainter::FontFor(bool bold, float pixels) const {
  const size_t size = pixels <= bakedSizes_[0] * 1.3f ? 0 : 1;
  ImFont* font = fonts_[(bold ? 2 : 0) + size];
  return font ? font : ImGui::GetFont();
}

// Measures in pixels at the size really drawn, then goes back to layout units, so the minimum size
// is part of the result. The end pointer is passed because a string_view need not end in a zero.
float UiPainter::TextWidth(std::string_view text, const TextStyle& style) const {
  const float pixels = Pixels(style.size);
  const ImVec2 size =
      FontFor(style.bold, pixels)
          ->CalcTextSizeA(pixels, FLT_MAX, 0, text.data(), text.data() + text.size());
  return size.x / scale_;
}

// The measuring functions hold this painter's address and read its scale when called, while the
// screen is a copy. Ask for the options after SetWindowSize, and do not keep them longer than the
// painter.
WidgetLayoutOptions UiPainter::LayoutOptions() const {
  WidgetLayoutOptions options;
  options.screen = screen_;
  const MeasureText measure = [this](std::string_view text, const TextStyle& style) {
    return TextWidth(text, style);
  };
  options.measureText = [measure](const engine::Text& text, float wrapWidth) {
    const TextBlock block = LayOutText(
        SplitRuns(text.text, text.richText, {text.color, static_cast<float>(text.fontSize)}),
        wrapWidth, text.alignment, measure);
    return engine::Vector2{block.width, block.height};
  };
  // Captions are measured bold and without wrapping, as a width of 0 means no limit. The white is
  // only there to complete the style; it does not affect the size.
  options.measureCaption = [measure](const std::string& caption, float fontSize) {
    const TextBlock block = LayOutText({{caption, {{1, 1, 1, 1}, fontSize, true}}}, 0,
                                       engine::TextAnchor::MiddleCenter, measure);
    return engine::Vector2{block.width, block.height};
  };
  return options;
}

// Repeats the layout that DrawText and Caption make, with the width as the wrapping limit. An
// element that is not a text is measured as a bold caption.
engine::Vector2 UiPainter::DrawnTextSize(const UiElement& e, float width) const {
  const MeasureText measure = [this](std::string_view t, const TextStyle& s) {
    return TextWidth(t, s);
  };
  TextBlock block;
  if (auto text = e.widget.As<engine::Text>(); text && e.kind == UiElement::Kind::Text) {
    block = LayOutText(
        SplitRuns(text->text, text->richText, {text->color, static_cast<float>(text->fontSize)}),
        width, text->alignment, measure);
  } else {
    block = LayOutText({{e.caption, {{1, 1, 1, 1}, kCaptionSize, true}}}, width,
                       engine::TextAnchor::MiddleCenter, measure);
  }
  return {block.width, block.height};
}

namespace {

struct PixelRect {
  ImVec2 min, max;
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
};

// Layout units (y up) to window pixels (y down).
PixelRect ToPixels(const engine::Rect& r, float scale, float heightPixels) {
  // The top edge has the larger layout y but the smaller pixel y. At scale 2 in a window 2160
  // high, a box at (10, 20) of 100 x 50 runs from (20, 2020) to (220, 2120).
  return {{r.x * scale, heightPixels - (r.y + r.height) * scale},
          {(r.x + r.width) * scale, heightPixels - r.y * scale}};
}

}  // namespace

// The list belongs to the current ImGui frame, so it is fetched again on each call. Elements are
// drawn in the order given, which lets a panel's veil darken what came before it.
void UiPainter::DrawWidgets(const std::vector<UiElement>& elements, const PointerView& pointer) {
  list_ = ImGui::GetBackgroundDrawList();
  for (const UiElement& e : elements) {
    switch (e.kind) {
      case UiElement::Kind::Image:
        DrawImage(e);
        break;
      case UiElement::Kind::Text:
        DrawText(e);
        break;
      case UiElement::Kind::Button:
        DrawButton(e, pointer);
        break;
      case UiElement::Kind::Slider:
        DrawSlider(e, pointer);
        break;
      case UiElement::Kind::Panel:
        DrawPanel(e);
        break;
      case UiElement::Kind::TouchRig:
        DrawRig(e);
        break;
    }
  }
}

// A plain white image without its picture stands for art the scenes do not have yet (a profile
// picture, an icon): a faint frame shows where it goes without hiding what is around it.
void UiPainter::DrawMissingPicture(const ImVec2& min, const ImVec2& max, float alpha) {
  // Both parts follow the image's alpha, so the frame fades along with the image.
  list_->AddRectFilled(min, max, Color(1, 1, 1, 0.06f * alpha), 6 * scale_);
  list_->AddRect(min, max, Color(1, 1, 1, 0.3f * alpha), 6 * scale_, 0, std::max(1.0f, 2 * scale_));
}

// Tries the picture first, then the faint frame for plain white, then a flat rectangle in the
// image's colour. Only an Image of the Filled type goes on to the partial fills below.
void UiPainter::DrawImage(const UiElement& e) {
  const PixelRect px = ToPixels(e.rect, scale_, heightPixels_);
  if (auto raw = e.widget.As<engine::RawImage>()) {
    const unsigned int texture = raw->texture ? textures_.Get(*raw->texture) : 0;
    if (texture)
      list_->AddImage(TextureId(texture), px.min, px.max, {0, 0}, {1, 1}, Color(raw->color));
    else if (Untinted(raw->color))
      DrawMissingPicture(px.min, px.max, raw->color.a);
    else
      list_->AddRectFilled(px.min, px.max, Color(raw->color));
    return;
  }
  auto image = e.widget.As<engine::Image>();
  if (!image) return;
  const unsigned int texture = image->sprite ? textures_.Get(*image->sprite) : 0;
  const ImU32 color = Color(image->color);
  if (image->imageType != engine::ImageType::Filled) {
    if (texture)
      list_->AddImage(TextureId(texture), px.min, px.max, {0, 0}, {1, 1}, color);
    else if (Untinted(image->color))
      DrawMissingPicture(px.min, px.max, image->color.a);
    else
      list_->AddRectFilled(px.min, px.max, color);
    return;
  }

  const float fill = image->fillAmount();
  const int origin = image->fillOrigin;
  // A bar the automatic layout placed shows its empty part too, so it reads as a bar.
  const float rounding = e.autoPlaced ? px.height() / 2 : 0;
  if (e.autoPlaced)
    list_->AddRectFilled(px.min, px.max, Color(0.05f, 0.06f, 0.08f, 0.6f * image->color.a),
                         rounding);
  // Checked after the empty track is drawn, so a bar at zero still shows its track.
  if (fill <= 0) return;
  PixelRect part = px;
  // The texture coordinates are cut along with the rectangle, so the picture is uncovered rather
  // than squeezed. A bar 200 pixels wide from x 100 with fill 0.25 ends at x 150 and shows the
  // picture's left quarter; with origin 1 it starts at x 250 and shows the right quarter.
  ImVec2 uv0{0, 0}, uv1{1, 1};
  switch (image->fillMethod) {
    case engine::FillMethod::Horizontal:
      if (origin == 1) {
        part.min.x = px.max.x - px.width() * fill;
        uv0.x = 1 - fill;
      } else {
        part.max.x = px.min.x + px.width() * fill;
        uv1.x = fill;
      }
      break;
    case engine::FillMethod::Vertical:
      // Pixel y grows downwards, so origin 1 keeps the top edge and fills down, and otherwise the
      // bottom edge stays and the fill rises.
      if (origin == 1) {
        part.max.y = px.min.y + px.height() * fill;
        uv1.y = fill;
      } else {
        part.min.y = px.max.y - px.height() * fill;
        uv0.y = 1 - fill;
      }
      break;
    case engine::FillMethod::Radial90:
    case engine::FillMethod::Radial180:
    case engine::FillMethod::Radial360: {
      // A pie swept clockwise from the origin, cut to the rectangle, in pieces of at most a
      // quarter turn so each is convex.
      ImVec2 center{(px.min.x + px.max.x) / 2, (px.min.y + px.max.y) / 2};
      // Angles are in radians, 0 pointing right and growing clockwise on screen because pixel y
      // points down: kPi / 2 is down and -kPi / 2 is up.
      float start = 0, sweep = 2 * kPi;
      // Brings any origin into 0 to 3, negative ones too (-1 becomes 3), so the tables below are
      // not read out of range.
      const int o = ((origin % 4) + 4) % 4;
      if (image->fillMethod == engine::FillMethod::Radial360) {
        const float starts[4] = {kPi / 2, 0, -kPi / 2, kPi};  // bottom, right, top, left
        start = starts[o];
      } else if (image->fillMethod == engine::FillMethod::Radial180) {
        // The centre sits in the middle of an edge, bottom, left, top or right, and the half turn
        // crosses the rectangle. Origin 0 starts pointing left, passes up and ends pointing right.
        const ImVec2 centers[4] = {
            {center.x, px.max.y}, {px.min.x, center.y}, {center.x, px.min.y}, {px.max.x, center.y}};
        const float starts[4] = {kPi, -kPi / 2, 0, kPi / 2};
        center = centers[o];
        start = starts[o];
        sweep = kPi;
      } else {
        // The centre is a corner, from bottom left clockwise to bottom right, and the quarter turn
        // runs between the two edges that meet there. Origin 0 sweeps from up to right.
        const ImVec2 corners[4] = {{px.min.x, px.max.y}, px.min, {px.max.x, px.min.y}, px.max};
        const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
        center = corners[o];
        start = starts[o];
        sweep = kPi / 2;
      }
      const float end = start + sweep * fill;
      if (image->fillMethod == engine::FillMethod::Radial360 && !texture) {
        // Without a picture a full turn reads as a ring (a power's cool-down) round the middle.
        const float r = std::min(px.width(), px.height()) / 2;
        // The path runs half a thickness inside, so the ring's outer edge touches the box. For 100
        // x 100 pixels the thickness is 8 and the path radius 46, giving a ring from 42 to 50.
        const float thickness = std::max(2.0f, r * 0.16f);
        list_->PathArcTo(center, r - thickness / 2, start, end, 48);
        list_->PathStroke(color, 0, thickness);
        return;
      }
      // The diagonal reaches the farthest corner from any of the centres above; the clip rectangle
      // trims what sticks out and must be popped before returning.
      const float radius = std::hypot(px.width(), px.height());
      list_->PushClipRect(px.min, px.max, true);
      // A fill of 0.6 of a full turn makes two quarter turns and a smaller rest. The small margin
      // keeps rounding from adding a sliver at the end. Filling a piece clears the path for the
      // next one.
      for (float a = start; a < end - 1e-4f; a += kPi / 2) {
        list_->PathLineTo(center);
        list_->PathArcTo(center, radius, a, std::min(a + kPi / 2, end), 12);
        list_->PathFillConvex(color);
      }
      list_->PopClipRect();
      return;
    }
  }
  if (texture)
    list_->AddImage(TextureId(texture), part.min, part.max, uv0, uv1, color);
  else
    list_->AddRectFilled(part.min, part.max, color, rounding);
}

// The block's corner is in window pixels, while the runs' offsets are in layout units and get
// scaled here.
void UiPainter::DrawRuns(const TextBlock& block, float left, float top) {
  for (const PlacedRun& run : block.runs) {
    const float pixels = Pixels(run.style.size);
    ImFont* font = FontFor(run.style.bold, pixels);
    const ImVec2 at{left + run.x * scale_, top + run.y * scale_};
    const char* begin = run.text.data();
    const char* end = begin + run.text.size();
    // Remembers where this run's vertices start, so the slant below moves its shadow and letters
    // but nothing drawn earlier.
    const int first = list_->VtxBuffer.Size;
    // A soft shadow keeps texts readable over the scene.
    const float drop = std::max(1.0f, pixels / 18);
    list_->AddText(font, pixels, {at.x + drop, at.y + drop},
                   Color(0, 0, 0, 0.55f * run.style.color.a), begin, end);
    list_->AddText(font, pixels, at, Color(run.style.color), begin, end);
    // Slants the upright font by moving each vertex right by a fifth of its height above the
    // bottom line: the top of a 20 pixel text moves 4 pixels.
    if (run.style.italic) {
      const float baseline = at.y + pixels;
      for (int i = first; i < list_->VtxBuffer.Size; ++i)
        list_->VtxBuffer[i].pos.x += (baseline - list_->VtxBuffer[i].pos.y) * 0.2f;
    }
  }
}

void UiPainter::DrawText(const UiElement& e) {
  auto text = e.widget.As<engine::Text>();
  if (!text) return;
  const engine::TextAnchor anchor =
      e.autoPlaced ? engine::TextAnchor::MiddleCenter : text->alignment;
  const MeasureText measure = [this](std::string_view t, const TextStyle& s) {
    return TextWidth(t, s);
  };
  const TextBlock block = LayOutText(
      SplitRuns(text->text, text->richText, {text->color, static_cast<float>(text->fontSize)}),
      e.rect.width, anchor, measure);
  const PixelRect px = ToPixels(e.rect, scale_, heightPixels_);
  // Relies on the anchors being numbered row by row, three to a row. Left, centre and right are
  // already settled in the run positions.
  const int row = static_cast<int>(anchor) / 3;  // 0 upper, 1 middle, 2 lower
  // With 40 pixels to spare a middle text starts 20 down. A text taller than its box makes this
  // negative: a middle one then sticks out equally above and below, and a lower one only above.
  const float spare = px.height() - block.height * scale_;
  DrawRuns(block, px.min.x, px.min.y + (row == 0 ? 0 : row == 1 ? spare / 2 : spare));
}

// Draws bold text centred both ways in a layout rectangle, wrapped to its width but not clipped to
// its height.
void UiPainter::Caption(const std::string& text, const engine::Rect& rect, float size,
                        const engine::Color& color) {
  const MeasureText measure = [this](std::string_view t, const TextStyle& s) {
    return TextWidth(t, s);
  };
  const TextBlock block = LayOutText({{text, {color, size, true}}}, rect.width,
                                     engine::TextAnchor::MiddleCenter, measure);
  const PixelRect px = ToPixels(rect, scale_, heightPixels_);
  DrawRuns(block, px.min.x, px.min.y + (px.height() - block.height * scale_) / 2);
}

void UiPainter::DrawButton(const UiElement& e, const PointerView& pointer) {
  auto button = e.widget.As<engine::Button>();
  if (!button) return;
  const PixelRect px = ToPixels(e.rect, scale_, heightPixels_);
  const bool answers = button->IsInteractable();
  // A button that cannot be pressed gets no highlight even under the pointer; it is drawn at 45%
  // of its opacity instead. Where both apply, held wins over hovered.
  const bool hovered = answers && pointer.hovered == button.get();
  const bool held = answers && pointer.held == button.get();
  const float dim = answers ? 1.0f : 0.45f;
  const float rounding = std::min(px.height() * 0.3f, 14.0f);
  if (!e.hasImage) {
    // Two weights: a panel's main action filled, every other button outlined.
    const engine::Color face = e.primary ? (held      ? engine::Color{1.0f, 0.72f, 0.3f, 0.98f}
                                            : hovered ? engine::Color{0.92f, 0.62f, 0.18f, 0.96f}
                                                      : engine::Color{0.84f, 0.54f, 0.1f, 0.94f})
                               : held    ? engine::Color{0.32f, 0.4f, 0.52f, 0.92f}
                               : hovered ? engine::Color{0.2f, 0.25f, 0.33f, 0.9f}
                                         : engine::Color{0.08f, 0.1f, 0.14f, 0.55f};
    list_->AddRectFilled(px.min, px.max, Color(face, dim), rounding);
    list_->AddRect(px.min, px.max, Color(kGold, dim), rounding, 0, std::max(1.5f, 3 * scale_));
  } else if (hovered || held) {
    list_->AddRectFilled(px.min, px.max, Color(1, 1, 1, held ? 0.22f : 0.12f), rounding);
  }
  // A button that draws its own picture needs no caption on it.
  if (!e.caption.empty() && !e.hasImage) Caption(e.caption, e.rect, kCaptionSize, {1, 1, 1, dim});
  if (!e.key.empty()) {
    // The key in the lower right corner, small.
    const float size = std::min(20.0f, e.rect.height * 0.28f);
    const engine::Rect corner{e.rect.x + e.rect.width - size * 2.6f, e.rect.y + size * 0.25f,
                              size * 2.4f, size * 1.3f};
    Caption(e.key, corner, size, {kGold.r, kGold.g, kGold.b, 0.9f * dim});
  }
}

void UiPainter::DrawSlider(const UiElement& e, const PointerView& pointer) {
  auto slider = e.widget.As<engine::Slider>();
  if (!slider) return;
  const PixelRect px = ToPixels(e.rect, scale_, heightPixels_);
  const float dim = slider->IsInteractable() ? 1.0f : 0.45f;
  const float midY = (px.min.y + px.max.y) / 2;
  const float track = std::max(4.0f, px.height() * 0.22f);
  // The value as a share of the width places both the end of the gold part and the knob: 0.25 on
  // 300 pixels is 75 from the left. At either end half the knob lies outside the rectangle.
  const float x = px.min.x + px.width() * slider->normalizedValue();
  list_->AddRectFilled({px.min.x, midY - track / 2}, {px.max.x, midY + track / 2},
                       Color(0.05f, 0.06f, 0.08f, 0.7f * dim), track / 2);
  list_->AddRectFilled({px.min.x, midY - track / 2}, {x, midY + track / 2}, Color(kGold, dim),
                       track / 2);
  const bool hovered = pointer.hovered == slider.get();
  list_->AddCircleFilled({x, midY}, px.height() * (hovered ? 0.45f : 0.4f), Color(1, 1, 1, dim));
}

void UiPainter::DrawPanel(const UiElement& e) {
  // The veil covers the window before the panel is drawn, so the panel and the elements after it
  // stay bright.
  list_->AddRectFilled({0, 0}, {screen_.width * scale_, heightPixels_}, Color(0, 0, 0, 0.5f));
  const PixelRect px = ToPixels(e.rect, scale_, heightPixels_);
  const float rounding = 18 * scale_;
  list_->AddRectFilled(px.min, px.max, Color(0.07f, 0.09f, 0.13f, 0.94f), rounding);
  list_->AddRect(px.min, px.max, Color(kGold), rounding, 0, std::max(1.5f, 3 * scale_));
}

void UiPainter::DrawRig(const UiElement& e) {
  auto rig = e.widget.As<kits::touch::CharacterRig>();
  if (!rig || !rig->isActiveAndEnabled()) return;
  // Flips y for single points, the way ToPixels does for rectangles.
  auto point = [&](engine::Vector2 p) {
    return ImVec2{p.x * scale_, heightPixels_ - p.y * scale_};
  };
  const kits::touch::RigJoystick& stick = rig->joystick;
  const ImVec2 center = point(rig->StickCenter());
  const float radius = stick.radius * scale_;
  list_->AddCircleFilled(center, radius, Color(1, 1, 1, 0.1f), 48);
  list_->AddCircle(center, radius, Color(1, 1, 1, 0.4f), 48, std::max(1.5f, 3 * scale_));
  const engine::Vector2 value = rig->joystickValue();
  // The stick's value has y up, hence the minus: (0, 1) puts the knob's centre on the top of the
  // ring.
  list_->AddCircleFilled({center.x + value.x * radius, center.y - value.y * radius}, radius * 0.42f,
                         Color(1, 1, 1, 0.45f), 32);
  for (const kits::touch::RigButton& b : rig->buttons) {
    if (b.radius <= 0) continue;  // pressed through a widget of its own
    const engine::Vector2 at = rig->ButtonCenter(b);
    const ImVec2 c = point(at);
    const float r = b.radius * scale_;
    const bool held = rig->IsButtonHeld(b.name);
    list_->AddCircleFilled(c, r, held ? Color(kGold, 0.6f) : Color(1, 1, 1, 0.14f), 40);
    list_->AddCircle(c, r, Color(1, 1, 1, 0.45f), 40, std::max(1.5f, 3 * scale_));
    // Caption takes layout units, so the square round the button is built from the unscaled centre
    // and radius.
    const engine::Rect box{at.x - b.radius, at.y - b.radius, 2 * b.radius, 2 * b.radius};
    std::string caption = b.name;
    // Only the copy is changed, as the key lookup below needs the name as it is. The unsigned char
    // keeps bytes above 127 from reaching toupper as negative values.
    std::transform(caption.begin(), caption.end(), caption.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    Caption(caption, box, std::min(20.0f, b.radius * 0.45f), {1, 1, 1, 0.85f});
    if (const std::string key = KeyForRigButton(b.name); !key.empty()) {
      engine::Rect under = box;
      // Layout y points up, so this moves the key below the caption: 27 units for a radius of 60.
      under.y -= b.radius * 0.45f;
      Caption(key, under, std::min(16.0f, b.radius * 0.3f), {kGold.r, kGold.g, kGold.b, 0.9f});
    }
  }
}

// Shares the background list with DrawWidgets, so it has to be called after it for the ads to lie
// on top.
void UiPainter::DrawAds(const std::vector<AdBox>& ads) {
  list_ = ImGui::GetBackgroundDrawList();
  for (const AdBox& ad : ads) {
    const PixelRect px = ToPixels(ad.rect, scale_, heightPixels_);
    if (ad.fullScreen) {
      list_->AddRectFilled(px.min, px.max, Color(0.04f, 0.04f, 0.06f, 0.97f));
      engine::Rect title = ad.rect;
      // The two lines are the same full-size box shifted up and down by a tenth of its height, 108
      // units each way for an ad 1080 high.
      title.y += ad.rect.height * 0.1f;
      Caption(ad.label, title, 40, {1, 1, 1, 1});
      engine::Rect note = ad.rect;
      note.y -= ad.rect.height * 0.1f;
      Caption("placeholder: this ad closes by itself", note, 24, {0.7f, 0.7f, 0.7f, 1});
    } else {
      list_->AddRectFilled(px.min, px.max, Color(0.94f, 0.94f, 0.9f, 1));
      list_->AddRect(px.min, px.max, Color(0.2f, 0.2f, 0.2f, 1), 0, 0, 2);
      Caption(ad.label, ad.rect, std::min(22.0f, ad.rect.height * 0.3f), {0.1f, 0.1f, 0.12f, 1});
    }
  }
}

void UiPainter::DrawNote(const std::string& title,
                         const std::vector<std::pair<std::string, std::string>>& lines) {
  list_ = ImGui::GetBackgroundDrawList();
  const float size = 22, lineHeight = size * 1.5f, gap = 40;
  const TextStyle keyStyle{{kGold.r, kGold.g, kGold.b, 1}, size, true};
  const TextStyle actionStyle{{1, 1, 1, 1}, size, false};
  // The widest key and the widest action set the two columns, so the actions line up whatever the
  // keys' lengths.
  float keys = 0, actions = 0;
  for (const auto& [key, action] : lines) {
    keys = std::max(keys, TextWidth(key, keyStyle));
    actions = std::max(actions, TextWidth(action, actionStyle));
  }
  const float width = keys + gap + actions + 2 * gap;
  // One row more than the lines, for the title, and half a gap above and below. Three lines give 4
  // x 33 + 40 = 172 units.
  const float height = lineHeight * static_cast<float>(lines.size() + 1) + gap;
  const engine::Rect box{screen_.x + (screen_.width - width) / 2, screen_.y + 20, width, height};
  const PixelRect px = ToPixels(box, scale_, heightPixels_);
  list_->AddRectFilled(px.min, px.max, Color(0.07f, 0.09f, 0.13f, 0.92f), 12 * scale_);
  list_->AddRect(px.min, px.max, Color(1, 1, 1, 0.3f), 12 * scale_, 0, 1.5f);
  const float left = box.x + gap;
  float top = box.y + box.height - gap / 2;
  // Places a single run directly, without wrapping. It reads top by reference, so lowering top in
  // the loop below moves the next row down; key and action share one value.
  auto line = [&](const std::string& text, const TextStyle& style, float x) {
    TextBlock block;
    block.runs.push_back({text, style, 0, 0, 0});
    DrawRuns(block, x * scale_, heightPixels_ - top * scale_);
  };
  line(title, {{1, 1, 1, 0.7f}, size, true}, left);
  for (const auto& [key, action] : lines) {
    top -= lineHeight;
    line(key, keyStyle, left);
    line(action, actionStyle, left + keys + gap);
  }
}

}  // namespace render
