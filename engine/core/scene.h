#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Engine;

// A loaded scene: it owns its scene objects. A scene that is not live (being built, or holding
// templates) runs no lifecycle calls.
class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex, bool live);
  Scene(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool live() const { return live_; }
  // From the moment a loaded scene goes live until its behaviours have started in the next frame:
  // its controls do not answer yet (a press then would reach behaviours that have not set up).
  bool arriving() const { return arriving_; }
  Engine& engine() const { return engine_; }

  // A new object at the root, or under the given parent (which must be in this scene).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr, bool activeSelf = true);

  std::vector<GameObject*> GetRootGameObjects() const;
  // Every object, depth first from the roots in order.
  void ForEach(const std::function<void(GameObject&)>& visit) const;
  // "/Root/Child/Object" (or without the leading slash); inactive objects are found too.
  GameObject* FindByPath(std::string_view path) const;
  size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Lifecycle;
  friend class SceneManager;
  friend class Transform;

  void AddRoot(Transform& t) { roots_.push_back(&t); }
  void RemoveRoot(Transform& t);
  // Moves a whole tree from its scene into this one, as a root.
  void Adopt(GameObject& root);
  // Frees a tree that has been unlinked from its parent; its lifecycle calls are done.
  void Free(GameObject& root);
  void SetLive(bool live) { live_ = live; }

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  bool live_;
  bool arriving_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
};

// An object and all its descendants, parents before children.
std::vector<GameObject*> SubtreeOf(GameObject& root);

}  // namespace engine
