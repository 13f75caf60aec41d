#pragma once

#include <string>
#include <utility>

#include "engine/assets/texture.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {

// How a surface looks: a colour, optionally a picture. Renderers share materials; a change to one
// shows on every renderer that uses it.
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
};

}  // namespace engine
