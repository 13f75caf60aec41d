/*
 * Walks the descendants of its object with an explicit stack and groups their enabled mesh
 * renderers by material, storing each pose relative to the root. Combine can be run again: it
 * first switches its earlier sources back on, then rebuilds the batches, and switches sources off
 * only after the walk.
 */
#include "kits/combine/static_mesh_combiner.h"

#include <algorithm>
#include <iterator>

namespace kits::combine {

using engine::Transform;
using engine::Vector3;

SB_DEFINE_COMPONENT(StaticMeshCombiner);

namespace {

// Divides per axis and leaves an axis as it is where the divisor is zero, so a flattened root
// gives no infinities: 6 over 2 is 3, 6 over 0 stays 6.
Vector3 Divide(Vector3 a, Vector3 b) {
  auto safe = [](float x, float y) { return y != 0 ? x / y : x; };
  return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

}  // namespace

void StaticMeshCombiner::Combine() {
  batches_.clear();
  // Sources switched off by an earlier combine still belong to their batches.
  for (const auto& source : switchedOff_)
    if (auto* mesh = source.get()) mesh->SetEnabled(true);
  switchedOff_.clear();
  const Transform& root = transform();
  const engine::Quaternion toLocal = engine::Quaternion::Inverse(root.rotation());
  const Vector3 rootScale = root.lossyScale();
  std::vector<engine::MeshRenderer*> merged;

  // Depth first, children in order.
  std::vector<const Transform*> open(root.children().rbegin(), root.children().rend());
  while (!open.empty()) {
    const Transform* t = open.back();
    open.pop_back();
    // Skipping here also skips the whole subtree, as the children are pushed only at the end of
    // the loop.
    if (!t->gameObject().activeInHierarchy()) continue;
    for (auto* mesh : t->gameObject().GetComponents<engine::MeshRenderer>()) {
      if (!mesh->enabled()) continue;
      auto batch = std::find_if(batches_.begin(), batches_.end(), [&](const CombinedBatch& b) {
        return b.material == mesh->sharedMaterial();
      });
      if (batch == batches_.end()) {
        batches_.push_back({mesh->sharedMaterial(), {}});
        batch = std::prev(batches_.end());
      }
      batch->parts.push_back({mesh, mesh->shape(), root.InverseTransformPoint(t->position()),
                              toLocal * t->rotation(), Divide(t->lossyScale(), rootScale)});
      merged.push_back(mesh);
    }
    // Pushed in reverse so that the first child is popped first: A and B go on as B, A, and all of
    // A's subtree is visited before B.
    open.insert(open.end(), t->children().rbegin(), t->children().rend());
  }
  if (!disableSources) return;
  for (auto* mesh : merged) {
    mesh->SetEnabled(false);
    switchedOff_.emplace_back(mesh);
  }
}

size_t StaticMeshCombiner::partCount() const {
  size_t n = 0;
  for (const CombinedBatch& b : batches_)
    n += b.parts.size();
  return n;
}

}  // namespace kits::combine
