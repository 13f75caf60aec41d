#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace render {

// One thing to draw of the widget tree, in drawing order (later ones over earlier ones). The
// rectangle is in layout units: origin at the screen's lower-left corner, y up, the screen 1080
// units tall.
struct UiElement {
  enum class Kind {
    Image,  // an Image or RawImage
    Text,
    Button,  // a button's face (drawn unless its object has an image) and where it is pressed
    Slider,
    Panel,     // the veil and box behind a panel placed by the automatic layout
    TouchRig,  // the on-screen character controls, drawn from their own positions
  };
  Kind kind = Kind::Image;
  engine::Rect rect;
  engine::Ref<engine::Component> widget;  // for a Panel, the transform of the panel's object
  // A button without a text or an icon of its own shows its object's name, made readable
  // ("PAUSE").
  std::string caption;
  // Placed by the automatic layout: a text there is centred in its rectangle.
  bool autoPlaced = false;
  // A button whose object draws its own image.
  bool hasImage = false;
  // A panel's main action (its first button): drawn filled, the others outlined.
  bool primary = false;
  // The key that presses this button too, shown on it ("J"); set by the front end.
  std::string key;
};

// How big a text is, in layout units: its width and height when wrapped at `wrapWidth` (0: not
// wrapped).
using MeasureWidget = std::function<engine::Vector2(const engine::Text& text, float wrapWidth)>;
// How big a plain caption is at a font size.
using MeasureCaption = std::function<engine::Vector2(const std::string& caption, float fontSize)>;

struct WidgetLayoutOptions {
  engine::Rect screen{0, 0, 1920, 1080};
  // What the widgets must leave free on the screen now (an ad's box): a panel is moved aside.
  std::vector<engine::Rect> keepClear;
  MeasureWidget measureText;
  MeasureCaption measureCaption;
};

// The widget trees of the loaded scenes, laid out: every active object on the "UI" layer that
// has no such ancestor is the root of a tree, filling the screen, or the part of it that its own
// RectTransform gives (the band between the ad banners, say).
//
// A widget with a RectTransform sits where its layout says; one that gives only a size (middle
// anchors, no offset) under a parent without a RectTransform flows there with that size, as a
// picture in a panel does. The scenes also hold widgets without
// one; rather than piling them all on their parent's whole rectangle, the automatic layout
// places them:
// - an image with no children and no control on its object covers its parent (a flash, a
//   backdrop); a filled image is a bar instead;
// - a panel (ModalPanel, or a loading overlay) is a box in the middle of its root's rectangle
//   over a veil, its contents in a column; where a rectangle to keep clear would be under it, it
//   goes beside or above that rectangle instead;
// - everything else flows: the children of a root, a panel or a laid-out widget in a column
//   from the top (buttons that follow one another sharing a row), those of a flowing group side
//   by side when they fit across the screen, else in a column;
// - the touch rig is drawn where its joystick and buttons are.
std::vector<UiElement> LayOutWidgets(engine::Engine& engine, const WidgetLayoutOptions& options);

// "HealthUpButton" -> "HEALTH UP", "DoubleCoins" -> "DOUBLE COINS": an object's name as a caption.
std::string CaptionOf(const std::string& objectName);

// The screen in layout units for a window of that size in pixels.
engine::Rect LayoutScreen(int widthPixels, int heightPixels);

}  // namespace render
