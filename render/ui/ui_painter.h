#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "render/ads/ad_boxes.h"
#include "render/gl/texture_cache.h"
#include "render/ui/text_layout.h"
#include "render/ui/widget_layout.h"

struct ImDrawList;
struct ImFont;
struct ImVec2;

namespace render {

// What the pointer is over and holding, for highlights.
struct PointerView {
  const engine::Component* hovered = nullptr;
  const engine::Component* held = nullptr;
};

// Draws laid-out widgets, ad placeholders and notes with Dear ImGui's draw lists, inside an
// ImGui frame. Layout units become pixels by the window's height (1080 units). Texts use DejaVu
// Sans when the system has it (fonts-dejavu-core), else ImGui's own font.
class UiPainter {
 public:
  // Adds the fonts to ImGui's atlas: make it after ImGui's context and before its first frame.
  explicit UiPainter(TextureCache& textures);

  // Call at the start of each frame with the window's size in pixels.
  void SetWindowSize(int widthPixels, int heightPixels);
  const engine::Rect& screen() const { return screen_; }

  // Sizes in layout units, as they will be drawn.
  WidgetLayoutOptions LayoutOptions() const;

  // The size a laid-out text (or a button's caption) takes as it is drawn in that width.
  engine::Vector2 DrawnTextSize(const UiElement& e, float width) const;
  float pixelsPerUnit() const { return scale_; }
  float heightPixels() const { return heightPixels_; }

  void DrawWidgets(const std::vector<UiElement>& elements, const PointerView& pointer);
  void DrawAds(const std::vector<AdBox>& ads);
  // A box of lines at the bottom of the screen: what each key does.
  void DrawNote(const std::string& title,
                const std::vector<std::pair<std::string, std::string>>& lines);

 private:
  ImFont* FontFor(bool bold, float pixels) const;
  float Pixels(float units) const;
  float TextWidth(std::string_view text, const TextStyle& style) const;
  void DrawImage(const UiElement& e);
  void DrawMissingPicture(const ImVec2& min, const ImVec2& max, float alpha);
  void DrawText(const UiElement& e);
  void DrawButton(const UiElement& e, const PointerView& pointer);
  void DrawSlider(const UiElement& e, const PointerView& pointer);
  void DrawPanel(const UiElement& e);
  void DrawRig(const UiElement& e);
  void DrawRuns(const TextBlock& block, float left, float top);
  void Caption(const std::string& text, const engine::Rect& rect, float size,
               const engine::Color& color);

  TextureCache& textures_;
  // Regular and bold, each baked small and large; the nearest larger one is scaled.
  std::array<ImFont*, 4> fonts_{};
  std::array<float, 2> bakedSizes_{24, 64};
  engine::Rect screen_;
  float scale_ = 1;  // pixels per layout unit
  float heightPixels_ = 1;
  ImDrawList* list_ = nullptr;
};

}  // namespace render
