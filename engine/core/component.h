#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/routine_runner.h"
#include "engine/core/type.h"
#include "engine/core/value.h"
#include "engine/math/quaternion.h"

namespace engine {

class Clock;
class Collider;
class Engine;
class GameObject;
class Log;
class Random;
class SceneManager;
class SettingsStore;
class Transform;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;
};

// What a collision entry call receives: the other collider and the contact points.
struct Collision {
  Ref<Collider> collider;
  Ref<GameObject> gameObject;
  std::vector<ContactPoint> contacts;
  Vector3 relativeVelocity;
};

// A part of a scene object. The scene object owns its components; a component never outlives it.
// Lifecycle calls, in order: Awake (once, when the object is first active in the hierarchy),
// OnEnable (each time it becomes active and enabled), Start (once, before its first frame),
// FixedUpdate / Update / LateUpdate, OnDisable, OnDestroy.
class Component : public Object {
 public:
  static constexpr const char* kTypeName = "Component";
  static constexpr bool kIsRootType = true;
  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // The enabled flag; only behaviours can clear it.
  bool enabled() const { return enabled_; }
  bool isActiveAndEnabled() const;

  // The serialisable fields of the class, in declaration order.
  virtual void Fields(FieldVisitor&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Contact and trigger entry calls reach disabled behaviours too.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Engine services, reached through this component's scene.
  Clock& Time() const;
  engine::Random& Random() const;
  SettingsStore& Prefs() const;
  SceneManager& Scenes() const;
  // The engine's service of type T (physics, tweens, audio...): Engine::Service.
  template <class T>
  T& Service() const;
  void Log(std::string_view line) const;

  // Timed routines owned by this component; they end when its object is deactivated or destroyed.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed calls by method name, in scaled time.
  void Invoke(std::string_view method, float seconds);
  void InvokeRepeating(std::string_view method, float seconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // Calls an operation of this component by its method name.
  Value CallMethod(std::string_view method, std::span<const Value> args = {});

  GameObject& Instantiate(const GameObject& original) const;
  GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation) const;
  GameObject& Instantiate(const GameObject& original, Transform& parent) const;
  void Destroy(Object& object, float delay = 0) const;
  template <class T>
  T* FindObjectOfType() const;

 protected:
  Component() = default;
  void SetEnabledFlag(bool enabled);

 private:
  friend class Engine;
  friend class GameObject;
  friend class Lifecycle;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;
  bool destroyed_ = false;
  int updateSlots_[3] = {-1, -1, -1};  // place in each of the engine's per-frame lists
};

// A component that can be switched off: `enabled` false stops its frame calls (not its routines).
class Behaviour : public Component {
  SB_COMPONENT(Behaviour, Component)
 public:
  void SetEnabled(bool enabled) { SetEnabledFlag(enabled); }
};

}  // namespace engine
