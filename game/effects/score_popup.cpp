/*
 * Builds a screen text that follows a point in the world. Show creates the object; each late
 * update then ages it, raises the anchor and has Place project that anchor through the main camera
 * to set position, visibility and opacity. Start schedules the object's destruction.
 */
#include "game/effects/score_popup.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/graphics/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace silverback {

SB_DEFINE_COMPONENT(ScorePopup);

namespace {
constexpr const char* kUiLayer = "UI";
constexpr int kFontSize = 44;
}  // namespace

ScorePopup& ScorePopup::Show(engine::Engine& engine, engine::Vector3 at, std::string text,
                             engine::Color color) {
  engine::GameObject& o = engine.CreateObject("ScorePopup");
  if (const int ui = engine.layers().NameToLayer(kUiLayer); ui >= 0) o.SetLayer(ui);
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.sizeDelta = {420, 70};
  auto& label = o.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.richText = false;
  label.fontSize = kFontSize;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.color = color;
  auto& popup = o.AddComponent<ScorePopup>();
  popup.anchor = at;
  // Placed before it is returned, so it does not wait at default anchors for its first late
  // update.
  popup.Place();
  return popup;
}

void ScorePopup::Start() {
  // Read here and not in Show, so a caller can still change the lifetime on the returned popup
  // until Start runs.
  Destroy(gameObject(), lifetime);
}

void ScorePopup::LateUpdate() {
  const float dt = Time().deltaTime();
  age_ += dt;
  anchor.y += rise * dt;
  Place();
}

void ScorePopup::Place() {
  auto* rect = GetComponent<engine::RectTransform>();
  auto* label = GetComponent<engine::Text>();
  if (!rect || !label) return;
  engine::Camera* camera = engine::Camera::main(engine());
  const engine::Vector3 p =
      camera ? camera->WorldToViewportPoint(anchor) : engine::Vector3{0.5f, 0.5f, 1};
  // A positive z is in front of the camera. The 0.1 margin lets a point just off the screen still
  // show, pulled in by the clamp below: x = 1.05 is drawn at 0.95.
  const bool inView = p.z > 0 && p.x > -0.1f && p.x < 1.1f && p.y > -0.1f && p.y < 1.1f;
  // Held for the first half of its life, then fading.
  const float life = lifetime > 0 ? age_ / lifetime : 1;
  label->SetEnabled(inView);
  // With a lifetime of 1.4, an age of 1.05 is 0.75 of its life and gives an alpha of 0.5.
  label->SetAlpha(std::clamp(2 - 2 * life, 0.0f, 1.0f));
  const engine::Vector2 at{std::clamp(p.x, 0.05f, 0.95f), std::clamp(p.y, 0.05f, 0.95f)};
  rect->anchorMin = rect->anchorMax = at;
}

}  // namespace silverback
