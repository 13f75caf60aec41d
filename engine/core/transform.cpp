/*
 * Keeps local position, rotation and scale as the source, and works out the world pose from them
 * when it is read. Writes end in Changed, which marks this transform and all below it stale; the
 * world getters go through UpdatePose, which refreshes the parent chain first. Setters that take
 * world values turn them into local ones through the parent. SetParent changes the links and, when
 * asked to, recomputes the local values so the world pose stays.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

SB_DEFINE_COMPONENT(Transform);

void Transform::UpdatePose() const {
  // Returning early relies on a rule: whatever marks a transform stale also marks its descendants,
  // so a fresh one has fresh ancestors.
  if (!poseStale_) return;
  if (parent_) {
    parent_->UpdatePose();
    // With an unrotated parent at x = 10 and scale 2, a local x of 1 gives 10 + 2 * 1 = 12.
    worldPosition_ = parent_->worldPosition_ +
                     parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    // Normalized at each level, so rounding errors do not build up down a deep chain.
    worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  poseStale_ = false;
}

Vector3 Transform::position() const {
  UpdatePose();
  return worldPosition_;
}

Quaternion Transform::rotation() const {
  UpdatePose();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  UpdatePose();
  return worldScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  UpdatePose();
  return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

// Undoes TransformPoint in reverse order: position, rotation, then scale. An axis scaled to almost
// zero cannot be undone and yields 0 instead of a huge or infinite number.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 s = lossyScale();
  Vector3 v = Quaternion::Inverse(rotation()) * (world - position());
  auto div = [](float a, float b) { return std::fabs(b) < 1e-8f ? 0.0f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::Changed() {
  ++changeCount_;
  // Set before the followers are told, so one that reads this pose in its callback gets the new
  // one. Callbacks must not add or remove followers here, as told_ is being walked.
  poseStale_ = true;
  if (followers_ > 0) {
    engine().CountFollowedTransformChange();
    for (const Told& t : told_)
      t.follower->FollowedTransformChanged(t.token);
  }
  for (Transform* child : children_)
    child->Changed();
}

void Transform::AddFollower(TransformFollower* follower, uint64_t token) {
  // Counts followers without an object too; only those with one enter told_.
  ++followers_;
  if (follower) told_.push_back({follower, token});
}

// Takes the same pair that AddFollower got: the count drops even when no entry in told_ matches.
void Transform::RemoveFollower(TransformFollower* follower, uint64_t token) {
  if (followers_ > 0) --followers_;
  if (follower) std::erase(told_, Told{follower, token});
}

void Transform::ObjectEdited() {
  for (const Told& t : told_)
    t.follower->FollowedObjectEdited(t.token);
}

void Transform::PoseStale() {
  poseStale_ = true;
  for (Transform* child : children_)
    child->PoseStale();
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

void Transform::SetRotation(Quaternion q) {
  // World rotation is parent times local, so local is the parent's inverse times world.
  localRotation_ =
      parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
  Changed();
}

// Writes both values before a single Changed, so followers hear of one change, where two separate
// setters would report two.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(p);
    localRotation_ = (Quaternion::Inverse(parent_->rotation()) * q).normalized();
  } else {
    localPosition_ = p;
    localRotation_ = q.normalized();
  }
  Changed();
}

// Turns to face the target with no roll: a turn about the vertical (yaw) after one about the
// right axis (pitch), as Quaternion::Euler(pitch, yaw, 0) gives it, with the half angles' sines
// and cosines worked out from the direction instead of through the angles.
void Transform::LookAt(Vector3 target) {
  Vector3 dir = (target - position()).normalized();
  // A target at the transform's own position gives no direction, and the rotation stays.
  if (dir.sqrMagnitude() < 1e-10f) return;
  const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  const auto half = [](float cosine, float sine, float& halfCos, float& halfSin) {
    // Half-angle formulas, for angles from -180 to 180 degrees, where the half cosine is not
    // negative. The max keeps rounding from putting a negative number under the root. For a target
    // along +x, cosine 0 and sine 1 give about 0.707 for both, a yaw of 90 degrees.
    halfCos = std::sqrt(std::max(0.0f, (1 + cosine) * 0.5f));
    halfSin = std::copysign(std::sqrt(std::max(0.0f, (1 - cosine) * 0.5f)), sine);
  };
  // Straight up or down there is no heading to divide out, and the yaw stays 0.
  float cy = 1, sy = 0;
  if (flat > 1e-6f) half(dir.z / flat, dir.x / flat, cy, sy);
  float cx, sx;
  // The sine is negated because a positive pitch turns the view downwards.
  half(flat, -dir.y, cx, sx);
  SetRotation(Quaternion{cy * sx, sy * cx, -sy * sx, cy * cx});
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Skips empty parts, so "Panel//Text" finds the same object as "Panel/Text". An empty path
    // never leaves this transform and gives null.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : at->children_)
      if (child->gameObject().name() == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : gameObject().scene().roots_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at the transform itself, so it counts as its own child; SetParent relies on this to
  // refuse itself as parent.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_)
    t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // Read before the links change, while the old parent chain still gives the old pose.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  GameObject& self = gameObject();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    self.scene().RemoveRoot(*this);
  }
  parent_ = nullptr;
  if (newParent) {
    Scene& target = newParent->gameObject().scene();
    if (&target != &self.scene()) target.Adopt(self);
    // Adopt has just listed this transform as a root of the target scene, and that entry must go
    // before it gets a parent. Within one scene nothing is found.
    target.RemoveRoot(*this);
    parent_ = newParent;
    newParent->children_.push_back(this);
  } else {
    self.scene().AddRoot(*this);
  }

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return std::fabs(b) < 1e-8f ? a : a / b; };
    // World scale 6 under a parent scale of 2 gives local 3. Where the parent's scale is almost
    // zero, the world value is used undivided.
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // Still needed after the setters: the scale was written directly, and without worldPositionStays
  // nothing has marked the pose stale yet.
  Changed();
  engine().ObjectActivationChanged(self);
}

}  // namespace engine
