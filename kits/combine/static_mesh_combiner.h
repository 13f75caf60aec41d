#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/graphics/renderer.h"

namespace kits::combine {

// One mesh of a batch: its shape and its pose relative to the combiner's object.
struct CombinedPart {
  engine::Ref<engine::MeshRenderer> source;
  engine::PrimitiveShape shape = engine::PrimitiveShape::Cube;
  engine::Vector3 localPosition;
  engine::Quaternion localRotation;
  engine::Vector3 localScale = engine::Vector3::one();
};

// The meshes that share one material, to be drawn together.
struct CombinedBatch {
  engine::Ref<engine::Material> material;
  std::vector<CombinedPart> parts;
};

// Merges the static meshes below its object by material when it starts: every enabled mesh
// renderer on an active descendant (not on the object itself) joins the batch of its material.
// Batches keep the order in which their materials are first met, depth first. A renderer may draw
// the batches in place of the sources; with `disableSources` the sources' own renderers are
// switched off once combined, which only makes sense for a renderer that does.
class StaticMeshCombiner final : public engine::Behaviour {
  SB_COMPONENT(StaticMeshCombiner, engine::Behaviour)
 public:
  SB_FIELD(bool, disableSources) = false;

  void Start() override { Combine(); }

  // Builds the batches afresh from the meshes there are now (those it switched off included).
  SB_METHOD(void, Combine)();
  const std::vector<CombinedBatch>& batches() const { return batches_; }
  // Number of meshes merged, over all batches.
  size_t partCount() const;

 private:
  std::vector<CombinedBatch> batches_;
  std::vector<engine::Ref<engine::MeshRenderer>> switchedOff_;
};

}  // namespace kits::combine
