/*
 * Builds a scene node around its list of components and answers lookups from that list. The
 * constructor puts the transform in first, and later additions go through Attach, which sets the
 * back pointer before the engine hears of the component. Lookups scan from the front, so the first
 * match wins.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  // Wired by hand instead of through Attach, so the engine gets no ComponentAttached call for the
  // transform.
  transform->gameObject_ = this;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Components die before the object so that their handles expire first.
  while (!components_.empty())
    components_.pop_back();
}

Engine& GameObject::engine() const {
  return scene_->engine();
}

std::string GameObject::path() const {
  std::string p;
  // Walks upwards and prepends: "/Text", then "/Panel/Text", then "/Canvas/Panel/Text".
  for (const Transform* t = transform_; t; t = t->parent())
    p = "/" + t->gameObject().name() + p;
  return p;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine().ObjectActivationChanged(*this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  auto component = type.Create();
  if (!component) return nullptr;
  Component* raw = component.get();
  Attach(std::move(component));
  return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->GetType().IsA(type)) return c.get();
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  // Taken before the move, which leaves the pointer null.
  Component& ref = *component;
  components_.push_back(std::move(component));
  engine().ComponentAttached(ref);
}

int GameObject::SendMessage(std::string_view method, const Value& argument) {
  if (!activeInHierarchy_) return 0;
  int called = 0;
  // Snapshot: an operation may add components.
  std::vector<Ref<Component>> targets;
  for (const auto& c : components_)
    targets.emplace_back(c.get());
  // A called operation may also destroy a component further on; its handle then reads null and is
  // skipped.
  for (const auto& ref : targets) {
    Component* c = ref.get();
    if (!c) continue;
    const Method* m = c->GetType().FindMethod(method);
    if (!m || m->arity > 1) continue;
    if (m->arity == 0) {
      m->call(*c, {});
    } else {
      m->call(*c, std::span<const Value>(&argument, 1));
    }
    ++called;
  }
  return called;
}

// Tries the object itself, then its game object, then that object's components in order, so a
// component can lead to its sibling.
Object* AdaptObject(Object* object, bool (*accepts)(const Object*)) {
  if (accepts(object)) return object;
  GameObject* owner = dynamic_cast<GameObject*>(object);
  if (!owner)
    if (auto* c = dynamic_cast<Component*>(object)) owner = &c->gameObject();
  if (!owner) return nullptr;
  if (accepts(owner)) return owner;
  for (const auto& c : owner->components())
    if (accepts(c.get())) return c.get();
  return nullptr;
}

}  // namespace engine
