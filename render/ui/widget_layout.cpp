#include "render/ui/widget_layout.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "game/frontend/fake_loading_scene.h"
#include "game/frontend/fake_loading_screen.h"
#include "game/frontend/modal_panel.h"
#include "kits/touch/character_rig.h"

namespace render {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

namespace {

// The screen is always this many units high, and the other lengths here are in the same units,
// whatever the window's size in pixels.
constexpr float kLayoutHeight = 1080;
constexpr float kMargin = 24;
constexpr float kSpacing = 16;
constexpr float kBarWidth = 360, kBarHeight = 26;
constexpr float kSliderWidth = 360, kSliderHeight = 40;
constexpr float kButtonPadding = 36, kButtonMinWidth = 170, kButtonMinHeight = 60;
// Must equal the size the painter draws button captions with, since buttons are sized from it.
constexpr float kCaptionSize = 24;
constexpr float kTextPadding = 8;
constexpr float kPanelMinWidth = 0.42f;  // of the screen
constexpr float kTextWrapShare = 0.7f;   // of the screen: the widest a flowing text grows

enum class Axis { Column, Row };

// Laid has its own RectTransform, Cover fills its parent, Panel gets a centred box on the screen,
// Rig takes the whole screen, and Flow is stacked with its siblings.
enum class Role { Laid, Cover, Panel, Rig, Flow };

bool IsPanel(const GameObject& o) {
  return o.GetComponent<silverback::ModalPanel>() ||
         o.GetComponent<silverback::FakeLoadingScene>() ||
         o.GetComponent<silverback::FakeLoadingScreen>();
}

bool HasActiveChildren(const GameObject& o) {
  for (const engine::Transform* child : o.transform().children())
    if (child->gameObject().activeSelf()) return true;
  return false;
}

// A child showing a picture: a button's icon, which then needs no caption.
bool HasIcon(const GameObject& o) {
  for (const engine::Transform* child : o.transform().children()) {
    const GameObject& c = child->gameObject();
    if (!c.activeSelf()) continue;
    if (const auto* image = c.GetComponent<engine::Image>(); image && image->sprite) return true;
  }
  return false;
}

// A RectTransform that gives only a size (middle anchors, no offset) under a parent the
// automatic layout places: the widget flows there with that size (a picture in a panel).
bool FlowsWithOwnSize(const GameObject& o) {
  const auto* layout = o.GetComponent<engine::RectTransform>();
  const engine::Transform* parent = o.transform().parent();
  if (!layout || !parent || parent->gameObject().GetComponent<engine::RectTransform>())
    return false;
  const Vector2 middle{0.5f, 0.5f};
  return layout->anchorMin == middle && layout->anchorMax == middle &&
         layout->anchoredPosition == Vector2{};
}

Role RoleOf(const GameObject& o) {
  if (FlowsWithOwnSize(o)) return Role::Flow;
  if (o.GetComponent<engine::RectTransform>()) return Role::Laid;
  if (o.GetComponent<kits::touch::CharacterRig>()) return Role::Rig;
  if (IsPanel(o)) return Role::Panel;
  const auto* image = o.GetComponent<engine::Image>();
  const bool picture = image || o.GetComponent<engine::RawImage>();
  const bool control = o.GetComponent<engine::Selectable>() || o.GetComponent<engine::Text>();
  const bool bar = image && image->imageType == engine::ImageType::Filled;
  if (picture && !control && !bar && !HasActiveChildren(o)) return Role::Cover;
  return Role::Flow;
}

// Something placed by the flow, with its size.
struct Slot {
  GameObject* object = nullptr;
  Vector2 size;
  // Lets Stack put neighbouring buttons in one row; other slots in a column get a row each.
  bool button = false;
  Vector2 offset;  // from the top-left of the stack, y down
};

// Puts the slots one after another along the axis and returns the size of the whole. In a
// column, buttons that follow one another share a row while it fits within `maxWidth`.
Vector2 Stack(std::vector<Slot>& slots, Axis axis, float maxWidth) {
  // Beyond saving work, this keeps `size() - 1` below from wrapping around on an empty list.
  if (slots.empty()) return {};
  if (axis == Axis::Row) {
    Vector2 total;
    for (const Slot& s : slots)
      total = {total.x + s.size.x, std::max(total.y, s.size.y)};
    total.x += kSpacing * static_cast<float>(slots.size() - 1);
    float x = 0;
    for (Slot& s : slots) {
      // Shorter slots are centred against the tallest. Slots 100 and 200 wide start at 0 and 116,
      // for a total width of 316.
      s.offset = {x, (total.y - s.size.y) / 2};
      x += s.size.x + kSpacing;
    }
    return total;
  }
  struct Row {
    size_t first, count;
    float width, height;
  };
  std::vector<Row> rows;
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot& s = slots[i];
    // A slot joins only when a row exists, which also guarantees that `i - 1` is valid. Three
    // buttons 170 wide with a maxWidth of 400 give one row of 356, then a second, as a third
    // button would make 542.
    const bool joins = !rows.empty() && s.button && slots[i - 1].button &&
                       rows.back().width + kSpacing + s.size.x <= maxWidth;
    if (joins) {
      Row& row = rows.back();
      ++row.count;
      row.width += kSpacing + s.size.x;
      row.height = std::max(row.height, s.size.y);
    } else {
      rows.push_back({i, 1, s.size.x, s.size.y});
    }
  }
  Vector2 total;
  for (const Row& row : rows)
    total = {std::max(total.x, row.width), total.y + row.height};
  total.y += kSpacing * static_cast<float>(rows.size() - 1);
  float y = 0;
  for (const Row& row : rows) {
    // Rows narrower than the widest are centred under it.
    float x = (total.x - row.width) / 2;
    for (size_t i = row.first; i < row.first + row.count; ++i) {
      slots[i].offset = {x, y + (row.height - slots[i].size.y) / 2};
      x += slots[i].size.x + kSpacing;
    }
    y += row.height + kSpacing;
  }
  return total;
}

class Layout {
 public:
  Layout(const WidgetLayoutOptions& options, std::vector<UiElement>& out)
      : options_(options), out_(out) {}

  void Root(GameObject& root) {
    const auto* layout = root.GetComponent<engine::RectTransform>();
    frame_ = layout ? layout->RectIn(options_.screen) : options_.screen;
    SetWidth(frame_.width - 2 * kMargin);
    Emit(root, frame_, false);
    PlaceChildren(root, frame_, Axis::Column, true, frame_.width - 2 * kMargin);
  }

 private:
  // The widest a flowing row may grow.
  float MaxWidth() const { return width_; }
  void SetWidth(float width) {
    if (width == width_) return;
    width_ = width;
    // Sizes and axes follow from the width.
    sizes_.clear();
    axes_.clear();
  }

  // When this finds nothing, Measure and Emit both use a caption made from the object's name
  // instead, so they must keep asking the same way.
  const engine::Text* LabelOf(const GameObject& o) const {
    if (auto* text = o.GetComponent<engine::Text>()) return text;
    return o.GetComponentInChildren<engine::Text>();
  }

  Vector2 TextSize(const engine::Text& text) const {
    if (text.VisibleText().empty() || !options_.measureText) return {};
    const Vector2 size =
        options_.measureText(text, std::min(frame_.width * kTextWrapShare, MaxWidth()));
    return {size.x + 2 * kTextPadding, size.y + kTextPadding};
  }

  // The size a flowing object takes.
  Vector2 Measure(GameObject& o) {
    if (auto it = sizes_.find(&o); it != sizes_.end()) return it->second;
    Vector2 size;
    if (FlowsWithOwnSize(o)) {
      size = o.GetComponent<engine::RectTransform>()->sizeDelta;
    } else if (o.GetComponent<engine::Button>()) {
      const engine::Text* label = LabelOf(o);
      Vector2 inner = label ? TextSize(*label) : Vector2{};
      if (!label && options_.measureCaption)
        inner = options_.measureCaption(CaptionOf(o.name()), kCaptionSize);
      // What flows in it, side by side: an icon beside its label.
      std::vector<Slot> slots = FlowSlots(o);
      const Vector2 row = Stack(slots, Axis::Row, MaxWidth());
      inner = {std::max(inner.x, row.x), std::max(inner.y, row.y)};
      size = {std::max(inner.x + 2 * kButtonPadding, kButtonMinWidth),
              std::max(inner.y + kButtonPadding / 2, kButtonMinHeight)};
    } else if (o.GetComponent<engine::Slider>()) {
      size = {kSliderWidth, kSliderHeight};
    } else {
      Vector2 own;
      if (auto* text = o.GetComponent<engine::Text>()) own = TextSize(*text);
      if (auto* image = o.GetComponent<engine::Image>();
          image && image->imageType == engine::ImageType::Filled)
        own = {kBarWidth, kBarHeight};
      std::vector<Slot> slots = FlowSlots(o);
      const Vector2 children = Stack(slots, AxisOf(o), MaxWidth());
      size = {std::max(own.x, children.x), std::max(own.y, children.y)};
    }
    sizes_[&o] = size;
    return size;
  }

  // How a flowing group lays out its children: side by side when they fit across the screen,
  // else in a column. A button's contents sit side by side, centred.
  Axis AxisOf(GameObject& o) {
    if (o.GetComponent<engine::Button>()) return Axis::Row;
    if (auto it = axes_.find(&o); it != axes_.end()) return it->second;
    // Measures the children but not `o` itself, so Measure can call this without going round in
    // circles.
    std::vector<Slot> slots = FlowSlots(o);
    const Axis axis =
        Stack(slots, Axis::Row, MaxWidth()).x <= MaxWidth() ? Axis::Row : Axis::Column;
    axes_[&o] = axis;
    return axis;
  }

  std::vector<Slot> FlowSlots(GameObject& o) {
    std::vector<Slot> slots;
    for (engine::Transform* t : o.transform().children()) {
      GameObject& child = t->gameObject();
      if (!child.activeInHierarchy() || RoleOf(child) != Role::Flow) continue;
      const Vector2 size = Measure(child);
      // An object with no size would still cost a spacing between its neighbours; Place lets it
      // span its parent instead.
      if (size.x <= 0 || size.y <= 0) continue;
      slots.push_back({&child, size, child.GetComponent<engine::Button>() != nullptr, {}});
    }
    return slots;
  }

  void Emit(GameObject& o, const Rect& rect, bool autoPlaced) {
    auto add = [&](UiElement::Kind kind, engine::Component& widget) {
      UiElement e;
      e.kind = kind;
      e.rect = rect;
      e.widget = engine::Ref<engine::Component>(widget);
      e.autoPlaced = autoPlaced;
      out_.push_back(std::move(e));
    };
    auto* image = o.GetComponent<engine::Image>();
    auto* raw = o.GetComponent<engine::RawImage>();
    if (image && image->enabled()) add(UiElement::Kind::Image, *image);
    if (raw && raw->enabled()) add(UiElement::Kind::Image, *raw);
    if (auto* slider = o.GetComponent<engine::Slider>(); slider && slider->enabled())
      add(UiElement::Kind::Slider, *slider);
    if (auto* button = o.GetComponent<engine::Button>(); button && button->enabled()) {
      add(UiElement::Kind::Button, *button);
      out_.back().hasImage = image || raw;
      if (!LabelOf(o) && !HasIcon(o)) out_.back().caption = CaptionOf(o.name());
    }
    if (auto* text = o.GetComponent<engine::Text>(); text && text->enabled())
      add(UiElement::Kind::Text, *text);
  }

  // Draws the object's widgets in `rect`, then places its children there. Children that flow
  // go along `axis`; `topDown` puts a column at the top of the rectangle rather than its middle.
  // `rowWidth` is how wide a row of its flowing children may be: within its margins for a
  // rectangle given from outside, the width it was measured with for a flowing group (whose
  // rectangle is just its measured size).
  void Place(GameObject& o, const Rect& rect, bool autoPlaced, Axis axis, bool topDown,
             float rowWidth = -1) {
    Emit(o, rect, autoPlaced);
    PlaceChildren(o, rect, axis, topDown, rowWidth < 0 ? rect.width - 2 * kMargin : rowWidth);
  }

  void PlaceChildren(GameObject& o, const Rect& rect, Axis axis, bool topDown, float rowWidth) {
    std::vector<Slot> slots = FlowSlots(o);
    const Vector2 size = Stack(slots, axis, std::max(rowWidth, 0.0f));
    const float left = rect.x + (rect.width - size.x) / 2;
    const float top = axis == Axis::Column && topDown ? rect.y + rect.height - kMargin
                                                      : rect.y + (rect.height + size.y) / 2;
    for (engine::Transform* t : o.transform().children()) {
      GameObject& child = t->gameObject();
      if (!child.activeInHierarchy()) continue;
      switch (RoleOf(child)) {
        case Role::Laid: {
          // A button's label sits in its middle; other widgets fill from their top.
          const bool button = child.GetComponent<engine::Button>() != nullptr;
          Place(child, child.GetComponent<engine::RectTransform>()->RectIn(rect), false,
                button ? Axis::Row : Axis::Column, !button);
          break;
        }
        case Role::Cover:
          Place(child, rect, true, Axis::Column, true);
          break;
        case Role::Panel:
          PlacePanel(child);
          break;
        case Role::Rig: {
          UiElement e;
          e.kind = UiElement::Kind::TouchRig;
          e.rect = options_.screen;
          e.widget =
              engine::Ref<engine::Component>(*child.GetComponent<kits::touch::CharacterRig>());
          out_.push_back(std::move(e));
          break;
        }
        case Role::Flow: {
          auto slot = std::find_if(slots.begin(), slots.end(),
                                   [&](const Slot& s) { return s.object == &child; });
          if (slot == slots.end()) {
            // Nothing of its own to size it by: it spans its parent, as it would without layout.
            Place(child, rect, true, Axis::Column, true);
            break;
          }
          const Rect placed{left + slot->offset.x, top - slot->offset.y - slot->size.y,
                            slot->size.x, slot->size.y};
          Place(child, placed, true, AxisOf(child), false, MaxWidth());
          break;
        }
      }
    }
  }

  // The part of the root's rectangle a panel of that size goes in: all of it, unless a
  // rectangle to keep clear lies under the panel there; then the largest free part beside, above
  // or below that rectangle, preferring one the panel fits in.
  Rect PanelRoom(Vector2 size) const {
    const Rect& f = frame_;
    auto overlaps = [](const Rect& a, const Rect& b) {
      return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
             b.y < a.y + a.height;
    };
    auto centred = [&](const Rect& room) {
      return Rect{room.x + (room.width - size.x) / 2, room.y + (room.height - size.y) / 2, size.x,
                  size.y};
    };
    auto clear = [&](const Rect& box) {
      return std::none_of(options_.keepClear.begin(), options_.keepClear.end(),
                          [&](const Rect& k) { return overlaps(box, k); });
    };
    if (clear(centred(f))) return f;
    std::vector<Rect> rooms;
    for (const Rect& k : options_.keepClear) {
      if (!overlaps(k, f)) continue;
      const float right = k.x + k.width, top = k.y + k.height;
      rooms.push_back({right, f.y, f.x + f.width - right, f.height});
      rooms.push_back({f.x, top, f.width, f.y + f.height - top});
      rooms.push_back({f.x, f.y, k.x - f.x, f.height});
      rooms.push_back({f.x, f.y, f.width, k.y - f.y});
    }
    Rect best = f;
    float bestScore = -1;
    for (const Rect& room : rooms) {
      if (room.width <= 0 || room.height <= 0) continue;
      const bool fits = room.width >= size.x && room.height >= size.y;
      const float score = (fits && clear(centred(room)) ? 1e9f : 0) + room.width * room.height;
      if (score > bestScore) {
        bestScore = score;
        best = room;
      }
    }
    return best;
  }

  void PlacePanel(GameObject& panel) {
    const float outerWidth = MaxWidth();
    std::vector<Slot> slots = FlowSlots(panel);
    Vector2 content = Stack(slots, Axis::Column, MaxWidth() - 2 * kMargin);
    Vector2 wanted{std::max(content.x + 4 * kMargin, frame_.width * kPanelMinWidth),
                   content.y + 4 * kMargin};
    const Rect room = PanelRoom(wanted);
    if (room.width < wanted.x) {
      // A narrower room: the contents flow again within it.
      SetWidth(std::max(room.width - 4 * kMargin, 0.0f));
      slots = FlowSlots(panel);
      content = Stack(slots, Axis::Column, MaxWidth());
      wanted = {content.x + 4 * kMargin, content.y + 4 * kMargin};
    }
    const float width = std::min(
        std::max(wanted.x, std::min(frame_.width * kPanelMinWidth, room.width)), room.width);
    const float height = std::min(wanted.y, room.height);
    const Rect box{room.x + (room.width - width) / 2, room.y + (room.height - height) / 2, width,
                   height};
    UiElement e;
    e.kind = UiElement::Kind::Panel;
    e.rect = box;
    e.widget = engine::Ref<engine::Component>(panel.transform());
    e.autoPlaced = true;
    out_.push_back(std::move(e));
    const size_t first = out_.size();
    const Rect inner{box.x + kMargin, box.y + kMargin, box.width - 2 * kMargin,
                     box.height - 2 * kMargin};
    Place(panel, inner, true, Axis::Column, true);
    SetWidth(outerWidth);
    for (size_t i = first; i < out_.size(); ++i)
      if (out_[i].kind == UiElement::Kind::Button) {
        out_[i].primary = true;
        break;
      }
  }

  const WidgetLayoutOptions& options_;
  std::vector<UiElement>& out_;
  Rect frame_;  // the rectangle of the root being laid out
  float width_ = -1;
  // Objects do not change while a frame is laid out, so each is measured once.
  std::unordered_map<const GameObject*, Vector2> sizes_;
  std::unordered_map<const GameObject*, Axis> axes_;
};

}  // namespace

std::vector<UiElement> LayOutWidgets(engine::Engine& engine, const WidgetLayoutOptions& options) {
  std::vector<UiElement> out;
  Layout layout(options, out);
  const int ui = engine.layers().NameToLayer("UI");
  // Depth first through the active objects; a UI root's subtree is laid out as a whole.
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    // The descent stops here: Layout handles the whole subtree, including children on other
    // layers, so nothing is emitted twice.
    if (o.layer() == ui) {
      layout.Root(o);
      return;
    }
    for (engine::Transform* child : o.transform().children())
      visit(child->gameObject());
  };
  for (engine::Scene* scene : engine.scenes().loadedScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      visit(*root);
  return out;
}

std::string CaptionOf(const std::string& objectName) {
  // Starts with one empty word so that back() is valid from the first character on.
  std::vector<std::string> words(1);
  for (size_t i = 0; i < objectName.size(); ++i) {
    const char c = objectName[i];
    const char before = i > 0 ? objectName[i - 1] : ' ';
    const char after = i + 1 < objectName.size() ? objectName[i + 1] : ' ';
    const bool upper = std::isupper(static_cast<unsigned char>(c));
    // A capital starts a word after a lower-case letter or digit, or when it ends a run of
    // capitals: "HTTPServer2Go" becomes "HTTP SERVER2 GO".
    const bool wordStart = upper && (std::islower(static_cast<unsigned char>(before)) ||
                                     std::isdigit(static_cast<unsigned char>(before)) ||
                                     (std::isupper(static_cast<unsigned char>(before)) &&
                                      std::islower(static_cast<unsigned char>(after))));
    if (c == '_' || c == ' ' || c == '-') {
      // Adds a word only after a filled one, so repeated or leading separators leave no empty
      // words.
      if (!words.back().empty()) words.emplace_back();
      continue;
    }
    if (wordStart && !words.back().empty()) words.emplace_back();
    words.back().push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  // An empty name or a trailing separator leaves an empty last word, and removing it can leave no
  // words at all, which the size test below also covers.
  if (words.back().empty()) words.pop_back();
  // "PlayAgainButton" becomes "PLAY AGAIN", but an object named just "Button" keeps its only word.
  if (words.size() > 1 && (words.back() == "BUTTON" || words.back() == "BTN")) words.pop_back();
  std::string caption;
  for (const std::string& w : words)
    caption += (caption.empty() ? "" : " ") + w;
  return caption;
}

// The height is fixed and the width follows the window's shape: 1280 by 720 gives 1920 by 1080
// units. A height of zero or less is treated as 16:9, which avoids the division.
engine::Rect LayoutScreen(int widthPixels, int heightPixels) {
  const float aspect = heightPixels > 0
                           ? static_cast<float>(widthPixels) / static_cast<float>(heightPixels)
                           : 16.0f / 9;
  return {0, 0, kLayoutHeight * aspect, kLayoutHeight};
}

}  // namespace render
