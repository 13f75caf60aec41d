#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// A system told of every change to the transforms it follows.
class TransformFollower {
 public:
  virtual void FollowedTransformChanged(uint64_t token) = 0;
  // The transform's object changed in a way that does not move it (its layer).
  virtual void FollowedObjectEdited(uint64_t token) { (void)token; }

 protected:
  ~TransformFollower() = default;
};

// Position, rotation and scale of a scene object, and its place in the hierarchy. Every scene
// object has exactly one, created with it.
class Transform final : public Component {
  SB_COMPONENT(Transform, Component)
 public:
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Changed();
  }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    Changed();
  }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Changed();
  }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  // Turns about the object's own axes by Euler angles in degrees.
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }
  void LookAt(Vector3 worldTarget);

  Transform* parent() const { return parent_; }
  // Re-parents; keeps the world position and rotation unless worldPositionStays is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Null when the index is out of range.
  Transform* GetChild(int index) const;
  // Direct child by name, active or not; a path such as "Panel/Text" walks down.
  Transform* Find(std::string_view nameOrPath) const;
  int GetSiblingIndex() const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  const std::vector<Transform*>& children() const { return children_; }

  // Goes up with every write that may move this transform in the world: to its own position,
  // rotation or scale, to an ancestor's, or a change of parent. Systems that mirror world poses
  // (physics) keep the count they last saw and skip the transforms that still show it.
  uint64_t changeCount() const { return changeCount_; }
  // Such a system follows the transforms it mirrors; while at least one follows this transform,
  // each of those changes also counts in the engine's followedTransformChanges(). A follower
  // given here is also told of each change, with its token; it stops following before it goes.
  void AddFollower(TransformFollower* follower = nullptr, uint64_t token = 0);
  void RemoveFollower(TransformFollower* follower = nullptr, uint64_t token = 0);
  uint32_t followerCount() const { return followers_; }
  // Tells the followers given to this transform (not those of the transforms below) that its
  // object changed without moving: GameObject::SetLayer calls it.
  void ObjectEdited();

 private:
  friend class GameObject;
  friend class Scene;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  // Links within one scene; the scene owns both ends and unlinks them before either is freed.
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t changeCount_ = 0;
  uint32_t followers_ = 0;
  struct Told {
    TransformFollower* follower;
    uint64_t token;
    bool operator==(const Told&) const = default;
  };
  std::vector<Told> told_;
  // World pose as last worked out from the parent chain; every change here or above marks it
  // stale, and the next read works it out again.
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_ = Vector3::one();
  mutable bool poseStale_ = true;

  // Counts a change here and below.
  void Changed();
  // Marks the world pose stale here and below without counting a change (the scene unlinking a
  // parent on its own).
  void PoseStale();
  void UpdatePose() const;
};

}  // namespace engine
