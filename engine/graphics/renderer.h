#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/graphics/material.h"

namespace engine {

enum class PrimitiveShape : int32_t { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

template <>
struct EnumNames<PrimitiveShape> {
  static constexpr std::array<EnumName, 6> value{
      {{"Cube", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5}}};
};

// What draws a scene object: a shape in a material. A disabled renderer is not drawn.
// `material` and `sharedMaterial` name the same slot: materials are never copied per renderer.
class Renderer : public Behaviour {
  SB_COMPONENT(Renderer, Behaviour)
 public:
  const Ref<Material>& material() const { return material_; }
  SB_METHOD(void, SetMaterial)(Ref<Material> material) { material_ = std::move(material); }
  const Ref<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(Ref<Material> material) { material_ = std::move(material); }

  PrimitiveShape shape() const { return shape_; }
  void SetShape(PrimitiveShape shape) { shape_ = shape; }

 protected:
  explicit Renderer(PrimitiveShape shape = PrimitiveShape::Cube) : shape_(shape) {}

 private:
  SB_FIELD(PrimitiveShape, shape_);
  SB_FIELD(Ref<Material>, material_);

 public:
  // This renderer's own change to the shared material: its colour times `tint` (fading,
  // darkening), then mixed towards white by `flash` (0 to 1).
  SB_FIELD(Color, tint){1, 1, 1, 1};
  SB_FIELD(float, flash) = 0;
};

// A static mesh, one of the primitive shapes.
class MeshRenderer final : public Renderer {
  SB_COMPONENT(MeshRenderer, Renderer)
 public:
  MeshRenderer() : Renderer(PrimitiveShape::Cube) {}
};

// A character's body. Its skin is swapped by giving it another material; it is drawn as a
// capsule until meshes are loaded.
class SkinnedMeshRenderer final : public Renderer {
  SB_COMPONENT(SkinnedMeshRenderer, Renderer)
 public:
  SkinnedMeshRenderer() : Renderer(PrimitiveShape::Capsule) {}
};

}  // namespace engine
