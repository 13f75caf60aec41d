#include "game/effects/damage_cracks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"

namespace silverback {

namespace {

constexpr const char* kDamageCracks = "DamageCracks";
constexpr const char* kCrackMaterial = "CrackLine";
// Each hit adds this many cracks to each side, up to three hits' worth; a crack is
// kSegments lines.
constexpr int kCracksPerHit = 2;
constexpr int kSegments = 4;
constexpr int kMostSegments = 3 * kCracksPerHit * 4 * kSegments;

// One jagged crack, a few thin segments from a point on a side, in the side's own frame (x
// across it, y up it, the side facing -z), in units of the building's box.
void AddCrack(engine::GameObject& parent, engine::Random& random,
              engine::Ref<engine::Material> dark, engine::Vector3 start, engine::Quaternion side,
              engine::Vector3 box) {
  engine::Vector3 at = start;
  float angle = random.Range(-60.0f, 60.0f);
  for (int i = 0; i < kSegments; ++i) {
    const float length = random.Range(0.1f, 0.2f) * box.y;
    // A crack that would run off the side turns back across it.
    if (std::fabs(at.x + std::sin(angle * 3.14159265f / 180.0f) * length) > 0.45f * box.x)
      angle = -angle;
    const float rad = angle * 3.14159265f / 180.0f;
    const engine::Vector3 step{std::sin(rad) * length, -std::cos(rad) * length, 0};
    if (at.y + step.y < -0.45f * box.y) break;
    engine::GameObject& line = parent.scene().CreateObject("Crack", &parent.transform());
    line.transform().SetLocalPosition(side * (at + step * 0.5f));
    line.transform().SetLocalRotation(side * engine::Quaternion::Euler(0, 0, angle));
    line.transform().SetLocalScale({std::max(0.3f, box.x * 0.035f), length, 0.05f});
    // Flat, so that a fall breaks the walls, not the cracks.
    auto& r = line.AddComponent<engine::MeshRenderer>();
    r.SetShape(engine::PrimitiveShape::Quad);
    r.SetMaterial(dark);
    at += step;
    angle += random.Range(-45.0f, 45.0f);
  }
}

}  // namespace

void ShowDamageCracks(engine::GameObject& building) {
  engine::Transform& t = building.transform();
  if (!building.activeInHierarchy()) return;
  engine::Transform* holder = t.Find(kDamageCracks);
  const int shown = holder ? static_cast<int>(holder->children().size()) : 0;
  if (shown >= kMostSegments) return;

  // The building's solid box, in its own frame.
  engine::Vector3 center{0, 0.5f, 0}, size{1, 1, 1};
  if (auto* box = building.GetComponent<engine::BoxCollider>()) {
    center = box->center();
    size = box->size();
  }
  engine::Engine& eng = building.scene().engine();
  if (!holder) {
    engine::GameObject& made = building.scene().CreateObject(kDamageCracks, &t);
    made.transform().SetLocalPosition(center);
    holder = &made.transform();
  }
  engine::Material* dark = eng.assets().Find<engine::Material>(kCrackMaterial);
  engine::Random random(static_cast<uint32_t>(std::hash<std::string>{}(building.name())) +
                        static_cast<uint32_t>(shown));
  for (int s = 0; s < 4; ++s) {
    const engine::Quaternion side = engine::Quaternion::Euler(0, 90.0f * static_cast<float>(s), 0);
    const float half = (s % 2 == 0 ? size.z : size.x) * 0.5f + 0.03f;
    const float across = (s % 2 == 0 ? size.x : size.z);
    const engine::Vector3 face{across, size.y, 0};
    for (int i = 0; i < kCracksPerHit; ++i) {
      const engine::Vector3 start{random.Range(-0.35f, 0.35f) * across,
                                  random.Range(0.0f, 0.45f) * size.y, -half};
      AddCrack(holder->gameObject(), random, dark, start, side, face);
    }
  }
}

}  // namespace silverback
