// Where the widgets of the scenes are drawn: by their RectTransforms, and by the automatic layout
// for the many that have none.
#include "render/ui/widget_layout.h"

#include <gtest/gtest.h>

#include "engine/assets/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/frontend/modal_panel.h"
#include "kits/touch/character_rig.h"

namespace {

using engine::GameObject;
using engine::Rect;
using render::UiElement;

// Builds small widget trees under one canvas, lays them out and checks the resulting rectangles
// and their order. A test adds objects with Child and Label, calls Lay once the tree is complete,
// then looks its widgets up with Find. The screen is 1920 by 1080 with y growing upwards, so a
// smaller y means lower down. Text sizes come from simple formulas instead of a font, which lets
// the expected numbers be worked out by hand.
class WidgetLayout : public ::testing::Test {
 protected:
  // The members are already initialised when this body runs, so the canvas exists. Only the canvas
  // is put on the UI layer; objects made by Child get no layer here and are still expected to be
  // drawn, because they hang under it.
  WidgetLayout() {
    options.screen = {0, 0, 1920, 1080};
    // Every character is half its font size wide and a line 1.2 times as tall.
    options.measureText = [](const engine::Text& t, float) {
      // The width offered is ignored, so a text never wraps here. "PAUSED" at size 40 measures 6 *
      // 40 * 0.5 = 120 by 48.
      return engine::Vector2{
          static_cast<float>(t.VisibleText().size()) * static_cast<float>(t.fontSize) * 0.5f,
          static_cast<float>(t.fontSize) * 1.2f};
    };
    // The size is chosen by the layout, not by the test. A caption of four characters at size 30
    // would measure 60 by 36.
    options.measureCaption = [](const std::string& caption, float size) {
      return engine::Vector2{static_cast<float>(caption.size()) * size * 0.5f, size * 1.2f};
    };
    canvas.SetLayer(engine.layers().NameToLayer("UI"));
  }

  // Siblings are laid out in the order they are created, so the order of the calls in a test is
  // part of its setup.
  GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    return o;
  }
  // The text gets an object of its own without a RectTransform, which leaves its place to the
  // automatic layout.
  engine::Text& Label(GameObject& parent, const std::string& name, const std::string& text,
                      int size = 30) {
    auto& t = Child(parent, name).AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    return t;
  }
  // Lays out the tree as it stands now; widgets added or switched off afterwards need another
  // call.
  std::vector<UiElement> Lay() { return render::LayOutWidgets(engine, options); }
  // Matches by the component's address, not by name or text. The result points into the vector
  // passed in, so keep that vector in a local for as long as the pointer is used; null means the
  // widget was not drawn.
  static const UiElement* Find(const std::vector<UiElement>& elements,
                               const engine::Component& widget) {
    for (const UiElement& e : elements)
      if (e.widget.get() == &widget) return &e;
    return nullptr;
  }

  // Must stay declared before canvas: members are initialised in declaration order, and canvas is
  // created through the engine.
  engine::Engine engine;
  render::WidgetLayoutOptions options;
  GameObject& canvas = engine.CreateObject("Canvas");
};

TEST_F(WidgetLayout, ARectTransformPlacesItsWidgetInItsParent) {
  GameObject& corner = Child(canvas, "Corner");
  auto& layout = corner.AddComponent<engine::RectTransform>();
  // Both anchors on the parent's top right corner make sizeDelta the widget's full size, not an
  // addition to a stretched one.
  layout.anchorMin = layout.anchorMax = {1, 1};
  layout.pivot = {1, 1};
  layout.sizeDelta = {200, 50};
  layout.anchoredPosition = {-10, -10};
  auto& text = corner.AddComponent<engine::Text>();
  const auto elements = Lay();
  const UiElement* e = Find(elements, text);
  ASSERT_NE(e, nullptr);
  // The canvas fills the screen, so the anchor is at (1920, 1080). The offset moves the pivot to
  // (1910, 1070), and as the pivot is the widget's own top right corner, taking off 200 by 50
  // gives (1710, 1020).
  EXPECT_EQ(e->rect, (Rect{1710, 1020, 200, 50}));
  EXPECT_FALSE(e->autoPlaced);
}

TEST_F(WidgetLayout, OnlyActiveWidgetsOnTheUiLayerAreDrawn) {
  engine::Text& shown = Label(canvas, "Shown", "yes");
  engine::Text& hidden = Label(canvas, "Hidden", "no");
  // This switches off the whole object, while the next case disables just the text component;
  // either must be enough to hide the widget.
  hidden.gameObject().SetActive(false);
  engine::Text& off = Label(canvas, "Off", "off");
  off.SetEnabled(false);
  // A text outside every UI root is part of no screen.
  auto& stray = engine.CreateObject("Stray").AddComponent<engine::Text>();
  // It has visible text, so being empty cannot be the reason it is left out.
  stray.text = "stray";
  const auto elements = Lay();
  EXPECT_NE(Find(elements, shown), nullptr);
  EXPECT_EQ(Find(elements, hidden), nullptr);
  EXPECT_EQ(Find(elements, off), nullptr);
  EXPECT_EQ(Find(elements, stray), nullptr);
}

TEST_F(WidgetLayout, WidgetsWithoutLayoutFlowDownTheScreenButtonsSideBySide) {
  engine::Text& title = Label(canvas, "Title", "SILVERBACK", 64);
  auto& play = Child(canvas, "PlayButton").AddComponent<engine::Button>();
  auto& quit = Child(canvas, "Quit").AddComponent<engine::Button>();
  engine::Text& coins = Label(canvas, "Coins", "500");
  GameObject& empty = Child(canvas, "Music");  // nothing to draw: takes no room
  (void)empty;
  const auto elements = Lay();
  const UiElement* t = Find(elements, title);
  const UiElement* p = Find(elements, play);
  const UiElement* q = Find(elements, quit);
  const UiElement* c = Find(elements, coins);
  ASSERT_TRUE(t && p && q && c);
  // A column from the top, centred across.
  EXPECT_NEAR(t->rect.y + t->rect.height, 1080 - 24, 1e-3f);
  // Ten characters at size 64 are 320 wide, so the title runs from 800 to 1120.
  EXPECT_NEAR(t->rect.center().x, 960, 1e-3f);
  EXPECT_LT(p->rect.y + p->rect.height, t->rect.y);
  // The two buttons share a row, in order, centred together; the text comes under them.
  EXPECT_FLOAT_EQ(p->rect.y, q->rect.y);
  EXPECT_LT(p->rect.x + p->rect.width, q->rect.x);
  // Halfway between the left edge of the first button and the right edge of the second is the
  // middle of the pair, whatever the gap between them.
  EXPECT_NEAR((p->rect.x + q->rect.x + q->rect.width) / 2, 960, 1e-3f);
  EXPECT_LT(c->rect.y + c->rect.height, p->rect.y);
  // Buttons without a text of their own are named after their object.
  EXPECT_EQ(p->caption, "PLAY");
  EXPECT_EQ(q->caption, "QUIT");
  EXPECT_TRUE(p->autoPlaced);
}

TEST_F(WidgetLayout, AGroupInAColumnIsARowAndAButtonsTextIsItsLabel) {
  GameObject& bar = Child(canvas, "TopBar");
  engine::Text& level = Label(bar, "Level", "LEVEL NO : 1", 28);
  GameObject& health = Child(bar, "HealthBar");
  auto& fill = Child(health, "Fill").AddComponent<engine::Image>();
  // Without this the image would be a plain one, which covers its parent instead of taking a place
  // in the row.
  fill.imageType = engine::ImageType::Filled;
  GameObject& pause = Child(bar, "Pause");
  auto& pauseButton = pause.AddComponent<engine::Button>();
  engine::Text& pauseLabel = Label(pause, "Label", "II");
  const auto elements = Lay();
  const UiElement* l = Find(elements, level);
  const UiElement* f = Find(elements, fill);
  const UiElement* b = Find(elements, pauseButton);
  const UiElement* pl = Find(elements, pauseLabel);
  ASSERT_TRUE(l && f && b && pl);
  // Side by side, each centred on the row's middle.
  EXPECT_LT(l->rect.x + l->rect.width, f->rect.x);
  EXPECT_LT(f->rect.x + f->rect.width, b->rect.x);
  // Middles are compared because the heights differ: the level text is 28 * 1.2 = 33.6 tall, the
  // button has its own height.
  EXPECT_NEAR(l->rect.center().y, b->rect.center().y, 1e-3f);
  EXPECT_NEAR(f->rect.center().y, b->rect.center().y, 1e-3f);
  // A filled image is a bar, not the whole row.
  EXPECT_GT(f->rect.width, f->rect.height * 4);
  // The label sits in the middle of its button, which then needs no caption.
  EXPECT_TRUE(b->caption.empty());
  EXPECT_NEAR(pl->rect.center().x, b->rect.center().x, 1e-3f);
  EXPECT_NEAR(pl->rect.center().y, b->rect.center().y, 1e-3f);
  EXPECT_TRUE(b->rect.Contains(pl->rect.center()));
}

TEST_F(WidgetLayout, AButtonsIconSitsBesideItsLabelAndTheButtonHoldsBoth) {
  GameObject& settings = Child(canvas, "Settings");
  auto& button = settings.AddComponent<engine::Button>();
  GameObject& icon = Child(settings, "Icon");
  auto& picture = icon.AddComponent<engine::Image>();
  icon.AddComponent<engine::RectTransform>().sizeDelta = {80, 80};
  // Bigger than the padding round the label: the icon must widen and heighten the button.
  engine::Text& label = Label(settings, "Label", "SETTINGS", 32);
  const auto elements = Lay();
  const UiElement* b = Find(elements, button);
  const UiElement* i = Find(elements, picture);
  const UiElement* l = Find(elements, label);
  ASSERT_TRUE(b && i && l);
  // The icon keeps the size its RectTransform gives, although its position comes from the layout.
  EXPECT_EQ(i->rect.width, 80);
  EXPECT_LT(i->rect.x + i->rect.width, l->rect.x);
  EXPECT_NEAR(i->rect.center().y, l->rect.center().y, 1e-3f);
  // The label alone is 128 by 38.4, so the 80 unit icon decides the height and the two need at
  // least 208 across, before any gap or padding.
  for (const UiElement* e : {i, l}) {
    EXPECT_GE(e->rect.x, b->rect.x);
    EXPECT_LE(e->rect.x + e->rect.width, b->rect.x + b->rect.width);
    EXPECT_GE(e->rect.y, b->rect.y);
    EXPECT_LE(e->rect.y + e->rect.height, b->rect.y + b->rect.height);
  }
}

TEST_F(WidgetLayout, AButtonWithAnIconForItsPictureNeedsNoCaption) {
  // One pixel of four bytes is enough: what counts is that the icon's image has a sprite at all.
  // The sprite is set by address, so the texture is handed to the engine's assets, which outlive
  // the layout.
  engine::Texture2D& arrow = engine.assets().Add(
      "Arrow", std::make_shared<engine::Texture2D>(1, 1, std::vector<uint8_t>(4, 255)));
  GameObject& next = Child(canvas, "Next");
  auto& pictured = next.AddComponent<engine::Button>();
  Child(next, "Icon").AddComponent<engine::Image>().sprite = &arrow;
  // A child image without a picture (a highlight) is no icon.
  GameObject& quit = Child(canvas, "Quit");
  auto& plain = quit.AddComponent<engine::Button>();
  Child(quit, "Highlight").AddComponent<engine::Image>();
  const auto elements = Lay();
  const UiElement* p = Find(elements, pictured);
  const UiElement* q = Find(elements, plain);
  ASSERT_TRUE(p && q);
  EXPECT_TRUE(p->caption.empty());
  EXPECT_EQ(q->caption, "QUIT");
}

TEST_F(WidgetLayout, AGroupTooWideForARowIsAColumn) {
  GameObject& panel = Child(canvas, "MainMenuPanel");
  // 41 characters of 32 units make the 1312; with the 728 of the buttons that is 2040, more than
  // the 1920 available.
  engine::Text& title = Label(panel, "Title", "SILVERBACK: A GIANT GORILLA LOOSE IN TOWN", 64);
  GameObject& controls = Child(panel, "Controls");
  // 1312 units of title and 728 of buttons do not fit across 1920 side by side.
  std::vector<engine::Button*> buttons;
  for (const char* name : {"Play", "Settings", "Profile", "Exit"})
    buttons.push_back(&Child(controls, name).AddComponent<engine::Button>());
  const auto elements = Lay();
  const UiElement* t = Find(elements, title);
  ASSERT_NE(t, nullptr);
  // Title over the buttons, which still share their row.
  for (engine::Button* b : buttons) {
    const UiElement* e = Find(elements, *b);
    ASSERT_NE(e, nullptr);
    EXPECT_LT(e->rect.y + e->rect.height, t->rect.y);
    // The buttons sit in a group of their own, and 728 units do fit, so only the outer group turns
    // into a column.
    EXPECT_FLOAT_EQ(e->rect.y, Find(elements, *buttons[0])->rect.y);
  }
  EXPECT_NEAR(t->rect.center().x, 960, 1e-3f);
}

TEST_F(WidgetLayout, APlainImageCoversItsParent) {
  auto& flash = Child(canvas, "HitFlash").AddComponent<engine::Image>();
  const auto elements = Lay();
  const UiElement* f = Find(elements, flash);
  ASSERT_NE(f, nullptr);
  // Exact equality: the image has no margin and no size of its own, and its parent fills the
  // screen.
  EXPECT_EQ(f->rect, options.screen);
}

TEST_F(WidgetLayout, APanelIsABoxInTheMiddleOverTheRest) {
  auto& jump = Child(canvas, "JumpButton").AddComponent<engine::Button>();
  GameObject& panel = Child(canvas, "PauseDialouge");
  panel.AddComponent<silverback::ModalPanel>();
  engine::Text& title = Label(panel, "Title", "PAUSED", 40);
  auto& resume = Child(panel, "Resume").AddComponent<engine::Button>();
  const auto elements = Lay();
  // The box is found by its kind, and the scene holds a single ModalPanel, so the first match is
  // the right one.
  auto box = std::find_if(elements.begin(), elements.end(),
                          [](const UiElement& e) { return e.kind == UiElement::Kind::Panel; });
  ASSERT_NE(box, elements.end());
  EXPECT_NEAR(box->rect.center().x, 960, 1e-3f);
  EXPECT_NEAR(box->rect.center().y, 540, 1e-3f);
  const UiElement* t = Find(elements, title);
  const UiElement* r = Find(elements, resume);
  ASSERT_TRUE(t && r);
  EXPECT_TRUE(box->rect.Contains(t->rect.center()));
  EXPECT_TRUE(box->rect.Contains(r->rect.center()));
  EXPECT_LT(r->rect.y, t->rect.y);
  // Drawn after what it covers, and before its own contents.
  const auto at = [&](const engine::Component& w) { return Find(elements, w) - elements.data(); };
  // The position in the vector is the drawing order, and later elements are drawn over earlier
  // ones.
  EXPECT_LT(at(jump), box - elements.begin());
  EXPECT_GT(at(title), box - elements.begin());
}

TEST_F(WidgetLayout, APictureGivenOnlyASizeTakesItsPlaceInAPanel) {
  GameObject& panel = Child(canvas, "ProfilePanel");
  panel.AddComponent<silverback::ModalPanel>();
  engine::Text& title = Label(panel, "Title", "PROFILE", 40);
  GameObject& picture = Child(panel, "Picture");
  auto& image = picture.AddComponent<engine::Image>();
  // Only the size is set; the offset keeps its default, so the picture still takes its turn in the
  // column.
  picture.AddComponent<engine::RectTransform>().sizeDelta = {160, 120};
  // Pinned with an offset, a widget stays where its layout says.
  GameObject& corner = Child(panel, "Badge");
  auto& badge = corner.AddComponent<engine::Image>();
  auto& pinned = corner.AddComponent<engine::RectTransform>();
  // The offset is what sets the badge apart from the picture, which also has a size: it takes the
  // badge out of the automatic flow.
  pinned.anchoredPosition = {10, 0};
  pinned.sizeDelta = {50, 50};
  auto& close = Child(panel, "Close").AddComponent<engine::Button>();
  const auto elements = Lay();
  const UiElement* t = Find(elements, title);
  const UiElement* p = Find(elements, image);
  const UiElement* b = Find(elements, badge);
  const UiElement* c = Find(elements, close);
  ASSERT_TRUE(t && p && b && c);
  EXPECT_FLOAT_EQ(p->rect.width, 160);
  EXPECT_FLOAT_EQ(p->rect.height, 120);
  EXPECT_NEAR(p->rect.center().x, t->rect.center().x, 1e-3f);
  // In the column between the title and the button, overlapping neither.
  EXPECT_LE(p->rect.y + p->rect.height, t->rect.y);
  EXPECT_LE(c->rect.y + c->rect.height, p->rect.y);
  EXPECT_FALSE(b->autoPlaced);
  EXPECT_FLOAT_EQ(b->rect.width, 50);
}

TEST_F(WidgetLayout, TheTouchRigIsDrawnFromItsOwnPositions) {
  GameObject& rig = Child(canvas, kits::touch::CharacterRig::kObjectName);
  auto& controls = rig.AddComponent<kits::touch::CharacterRig>();
  // Created after the rig, so it would be pushed down if the rig took up room.
  engine::Text& below = Label(canvas, "Objective", "Destroy");
  const auto elements = Lay();
  const UiElement* r = Find(elements, controls);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->kind, UiElement::Kind::TouchRig);
  // The rig takes no room in the column.
  const UiElement* t = Find(elements, below);
  ASSERT_NE(t, nullptr);
  // The same top edge, 1056, that the first text of a column gets when there is no rig.
  EXPECT_NEAR(t->rect.y + t->rect.height, 1080 - 24, 1e-3f);
}

// Captions are upper case, with a trailing "Button" or "btn" dropped unless it is the whole name.
// Underscores become spaces, and a capital after a small letter starts a new word. In a run of
// capitals the last one belongs to the next word, so "HUDToggle" splits before the T. A digit
// starts no word: "Next1" stays whole.
TEST(WidgetCaption, ObjectNamesReadAsCaptions) {
  struct Case {
    const char* name;
    const char* caption;
  };
  const Case cases[] = {
      {"HealthUpButton", "HEALTH UP"},
      {"MediKitButton", "MEDI KIT"},
      {"DoubleCoins", "DOUBLE COINS"},
      {"Resume", "RESUME"},
      {"HUDToggle", "HUD TOGGLE"},
      {"level_2_btn", "LEVEL 2"},
      {"Button", "BUTTON"},
      {"Next1", "NEXT1"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(render::CaptionOf(c.name), c.caption) << c.name;
}

TEST(WidgetScreen, TheScreenIsAlways1080UnitsTall) {
  // The scale is 1080 / 720 = 1.5, so 1280 pixels across become 1920 units. The square window
  // below has a scale of 1 and keeps its width, which shows that the width follows the window's
  // shape.
  EXPECT_EQ(render::LayoutScreen(1280, 720), (Rect{0, 0, 1920, 1080}));
  EXPECT_EQ(render::LayoutScreen(1080, 1080), (Rect{0, 0, 1080, 1080}));
}

}  // namespace
