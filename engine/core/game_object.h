#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/value.h"

namespace engine {

class Engine;
class Scene;

// A node of the scene graph: name, tag, physics layer, active flag, a transform and components.
// Its scene owns it; hold it elsewhere through Ref<GameObject>.
class GameObject final : public Object {
 public:
  static constexpr const char* kTypeName = "GameObject";

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // The physics world, which follows the transform, hears of a change.
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    if (transform_) transform_->ObjectEdited();
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  Engine& engine() const;

  // The object's path from its scene root, such as "/Canvas/Panel/Text".
  std::string path() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  // Adds a component made by its type's factory (scene files, copies). Null if it has none.
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = As<T>(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* t = As<T>(*c)) found.push_back(t);
    return found;
  }
  Component* GetComponent(const TypeInfo& type) const;
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the operation of that name on every component of this object that defines it, with one
  // argument (or none, for operations without parameters). Only while the object is active.
  // Returns how many were called.
  int SendMessage(std::string_view method, const Value& argument = {});

 private:
  // The component as a T, or null. Component classes are told apart by their type records (far
  // cheaper than a failing dynamic_cast, which compares type names); other types by the cast.
  template <class T>
  static T* As(Component& c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return c.GetType().IsA(T::StaticType()) ? static_cast<T*>(&c) : nullptr;
    else
      return dynamic_cast<T*>(&c);
  }

  friend class Scene;
  friend class Engine;
  friend class Lifecycle;
  GameObject(Scene& scene, std::string name);
  void Attach(std::unique_ptr<Component> component);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  Scene* scene_;  // the owning scene; updated when the object moves to another
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
