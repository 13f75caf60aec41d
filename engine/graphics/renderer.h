#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/model.h"
#include "engine/core/component.h"
#include "engine/graphics/material.h"

namespace engine {

enum class PrimitiveShape : int32_t { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

template <>
struct EnumNames<PrimitiveShape> {
  static constexpr std::array<EnumName, 6> value{
      {{"Cube", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5}}};
};

// A node of a renderer's model that keeps turning about its own axis (a wheel, a rotor).
struct SpinningNode {
  SB_RECORD();

  SB_FIELD(std::string, node);
  SB_FIELD(Vector3, axis){1, 0, 0};
  // Degrees a second.
  SB_FIELD(float, speed) = 360;
};

// A material of a renderer's model whose light flashes on and off (a light bar's lamps).
struct BlinkingMaterial {
  SB_RECORD();

  SB_FIELD(std::string, material);
  // Flashes a second, and how late in its period it starts (0 to 1).
  SB_FIELD(float, rate) = 2;
  SB_FIELD(float, phase) = 0;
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

  // A model drawn instead of the shape, when set. The renderer's material, when it has one,
  // paints the model's first material (a car's body, a gorilla's fur); the others stay as the
  // model gives them.
  const Ref<Model>& model() const { return model_; }
  void SetModel(Ref<Model> model) { model_ = std::move(model); }

  // Of the model: the nodes that keep turning, the materials that flash, and, when any are
  // named, the only nodes drawn (a part of a model laid over another).
  SB_FIELD(std::vector<SpinningNode>, spinning);
  SB_FIELD(std::vector<BlinkingMaterial>, blinking);
  SB_FIELD(std::vector<std::string>, onlyNodes);
  // Farther from the camera than this, the model is drawn as the box around it in its first
  // material's colour (or the renderer's own): far off, the detail is smaller than a pixel and
  // costs a software renderer most. 0: always in full.
  SB_FIELD(float, detailDistance) = 0;

 protected:
  explicit Renderer(PrimitiveShape shape = PrimitiveShape::Cube) : shape_(shape) {}

 private:
  SB_FIELD(PrimitiveShape, shape_);
  SB_FIELD(Ref<Material>, material_);
  SB_FIELD(Ref<Model>, model_);

 public:
  // This renderer's own change to the shared material: its colour times `tint` (fading,
  // darkening), then mixed towards white by `flash` (0 to 1).
  SB_FIELD(Color, tint){1, 1, 1, 1};
  SB_FIELD(float, flash) = 0;
};

// A static mesh: one of the primitive shapes, or a model. A model's clips play on their own,
// looping (rotors, wheels, lights).
class MeshRenderer final : public Renderer {
  SB_COMPONENT(MeshRenderer, Renderer)
 public:
  MeshRenderer() : Renderer(PrimitiveShape::Cube) {}
};

// A character's body: a skinned model posed by the nearest `Animator` on its object or a
// parent. Its skin is swapped by giving it another material. Without a model it is drawn as a
// capsule.
class SkinnedMeshRenderer final : public Renderer {
  SB_COMPONENT(SkinnedMeshRenderer, Renderer)
 public:
  SkinnedMeshRenderer() : Renderer(PrimitiveShape::Capsule) {}
};

}  // namespace engine
