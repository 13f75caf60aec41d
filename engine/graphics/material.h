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
 public:
  static constexpr const char* kTypeName = "Material";

  Material() = default;
  explicit Material(std::string materialName, Color materialColor = {},
                    Ref<Texture2D> texture = nullptr)
      : name(std::move(materialName)), color(materialColor), mainTexture(std::move(texture)) {}

  std::string name;
  Color color;
  Ref<Texture2D> mainTexture;

  void Fields(FieldVisitor& v) {
    v("name", name);
    v("color", color);
    v("mainTexture", mainTexture);
  }
};

}  // namespace engine
