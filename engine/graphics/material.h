#pragma once

#include <string>
#include <utility>

#include "engine/assets/texture.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {

// How a surface looks: a colour, optionally a picture, and the light it gives off. Renderers
// share materials; a change to one shows on every renderer that uses it.
class Material final : public Object {
  SB_RECORD();

 public:
  static constexpr const char* kTypeName = "Material";

  Material() = default;
  explicit Material(std::string materialName, Color materialColor = {},
                    Ref<Texture2D> texture = nullptr)
      : name(std::move(materialName)), color(materialColor), mainTexture(std::move(texture)) {}

  SB_FIELD(std::string, name);
  SB_FIELD(Color, color);
  SB_FIELD(Ref<Texture2D>, mainTexture);
  // On a shape, the pictures repeat every `tiling` units across (x) and up (y) each side face
  // (a facade's bays and storeys, from the bottom), and across and along its top from the
  // middle (a street), instead of stretching over it. 0: stretched.
  SB_FIELD(Vector2, tiling);
  // Light given off, added to the lit colour (lamps, windows), times `emissionTexture` if any.
  SB_FIELD(Color, emission){0, 0, 0, 1};
  SB_FIELD(Ref<Texture2D>, emissionTexture);
  // Flashes that many times a second, `blinkPhase` of a period late (a light bar's lamps).
  SB_FIELD(float, blinkRate) = 0;
  SB_FIELD(float, blinkPhase) = 0;
  // Glows only in the dark (lit windows).
  SB_FIELD(bool, nightLight) = false;
};

}  // namespace engine
