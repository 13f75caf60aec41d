/*
 * Poses a loaded model's node tree over time and measures its size at rest. A caller looks up a
 * clip, fills a pose with SampleClip, and may mix two such poses with BlendPoses; none of these
 * change the model. Clear and FindBounds serve the loader instead: the first empties what a load
 * fills, the second needs the nodes, their order and the meshes in place.
 */
#include "engine/assets/model.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * t;
}

Vector3 Lowest(Vector3 a, Vector3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Highest(Vector3 a, Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// The key pair around `time` and how far between them it lies.
void Bracket(const std::vector<float>& times, float time, size_t& a, size_t& b, float& t) {
  // `times` must hold at least one key, as front() and back() are read unchecked. Outside the keys
  // both indices name the same end key, so a channel holds its end value instead of extrapolating.
  if (time <= times.front()) {
    a = b = 0, t = 0;
    return;
  }
  if (time >= times.back()) {
    a = b = times.size() - 1, t = 0;
    return;
  }
  // This finds the first key later than `time`. With keys 0, 1 and 3 and time 1.5, b is 2, a is 1
  // and t is 0.5 / 2 = 0.25.
  b = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
  a = b - 1;
  const float span = times[b] - times[a];
  t = span > 0 ? (time - times[a]) / span : 0;
}

}  // namespace

int Model::FindClip(std::string_view clipName) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == clipName) return static_cast<int>(i);
  return -1;
}

int Model::FindNode(std::string_view nodeName) const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].name == nodeName) return static_cast<int>(i);
  return -1;
}

void Model::RestPose(std::vector<NodePose>& pose) const {
  pose.resize(nodes_.size());
  for (size_t i = 0; i < nodes_.size(); ++i)
    pose[i] = nodes_[i].rest;
}

void Model::SampleClip(int clip, float time, bool loop, std::vector<NodePose>& pose) const {
  if (clip < 0 || static_cast<size_t>(clip) >= clips_.size()) return;
  const ModelClip& c = clips_[static_cast<size_t>(clip)];
  if (pose.size() != nodes_.size()) RestPose(pose);
  // With a duration of 2, time 5 becomes 1 when looping and 2 otherwise; a negative time counts as
  // 0.
  if (c.duration > 0)
    time = loop ? std::fmod(std::max(time, 0.0f), c.duration) : std::clamp(time, 0.0f, c.duration);
  for (const ModelChannel& channel : c.channels) {
    size_t a = 0, b = 0;
    float t = 0;
    Bracket(channel.times, time, a, b, t);
    // Holds key a's value until key b is reached.
    if (channel.step) t = 0;
    NodePose& p = pose[static_cast<size_t>(channel.node)];
    const float* va = channel.values.data();
    if (channel.path == ModelChannel::Path::Rotation) {
      const Quaternion qa{va[a * 4], va[a * 4 + 1], va[a * 4 + 2], va[a * 4 + 3]};
      const Quaternion qb{va[b * 4], va[b * 4 + 1], va[b * 4 + 2], va[b * 4 + 3]};
      p.rotation = Quaternion::Slerp(qa, qb, t);
    } else {
      const Vector3 xa{va[a * 3], va[a * 3 + 1], va[a * 3 + 2]};
      const Vector3 xb{va[b * 3], va[b * 3 + 1], va[b * 3 + 2]};
      (channel.path == ModelChannel::Path::Position ? p.position : p.scale) = Lerp(xa, xb, t);
    }
  }
}

void BlendPoses(const std::vector<NodePose>& a, const std::vector<NodePose>& b, float t,
                std::vector<NodePose>& out) {
  // `out` may be `a` or `b` itself: resizing drops only nodes past n, and each result is complete
  // before it is stored.
  const size_t n = std::min(a.size(), b.size());
  out.resize(n);
  for (size_t i = 0; i < n; ++i)
    out[i] = {Lerp(a[i].position, b[i].position, t),
              Quaternion::Slerp(a[i].rotation, b[i].rotation, t), Lerp(a[i].scale, b[i].scale, t)};
}

void Model::Clear() {
  meshes_.clear();
  materials_.clear();
  textures_.clear();
  nodes_.clear();
  order_.clear();
  skins_.clear();
  clips_.clear();
  boundsCenter_ = {};
  boundsRadius_ = 0;
  boundsSize_ = {};
}

void Model::FindBounds() {
  // The rest pose's node placements carry each mesh's corners into the model's space.
  std::vector<Vector3> origin(nodes_.size());
  std::vector<Quaternion> turn(nodes_.size());
  std::vector<Vector3> scale(nodes_.size(), {1, 1, 1});
  Vector3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
  // Parents come first in order_, so a parent's placement is final by the time its children build
  // on it.
  for (int i : order_) {
    const ModelNode& node = nodes_[static_cast<size_t>(i)];
    const auto k = static_cast<size_t>(i);
    origin[k] = node.rest.position;
    turn[k] = node.rest.rotation;
    scale[k] = node.rest.scale;
    if (node.parent >= 0) {
      const auto p = static_cast<size_t>(node.parent);
      origin[k] = origin[p] + turn[p] * Vector3::Scale(scale[p], node.rest.position);
      turn[k] = turn[p] * node.rest.rotation;
      scale[k] = Vector3::Scale(scale[p], node.rest.scale);
    }
    if (node.mesh < 0) continue;
    for (const ModelPrimitive& primitive : meshes_[static_cast<size_t>(node.mesh)].primitives)
      for (const ModelVertex& v : primitive.vertices) {
        // Skinned vertices are already in the model's space at bind time.
        const Vector3 local{v.position[0], v.position[1], v.position[2]};
        const Vector3 p =
            primitive.skinned ? local : origin[k] + turn[k] * Vector3::Scale(scale[k], local);
        low = Lowest(low, p);
        high = Highest(high, p);
      }
  }
  // No vertex was seen, so both corners still hold their starting values and the bounds stay zero.
  if (low.x > high.x) return;
  boundsCenter_ = (low + high) * 0.5f;
  // Half the box's diagonal: a 2 by 2 by 1 box has a diagonal of 3 and a radius of 1.5.
  boundsRadius_ = (high - low).magnitude() * 0.5f;
  boundsSize_ = high - low;
}

}  // namespace engine
