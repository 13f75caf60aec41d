/*
 * Builds, searches, moves and frees trees of scene objects. Ownership and hierarchy are kept
 * apart: objects_ owns the objects in a flat list, while roots_ and the transforms' parent and
 * child links are plain pointers. A linked transform stands either in roots_ or in its parent's
 * children_, so code that moves or frees a tree must update both sides. SubtreeOf reads the child
 * links, and therefore runs before they are cut.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex, bool live)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}

Scene::~Scene() {
  // Break the links first so no transform points at a freed neighbour while objects die.
  for (auto& o : objects_) {
    o->transform_->parent_ = nullptr;
    o->transform_->children_.clear();
  }
  roots_.clear();
  objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent, bool activeSelf) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject& o = *objects_.back();
  o.activeSelf_ = activeSelf;
  // A parent from another scene is not linked to: the new object becomes a root here instead.
  if (parent && &parent->gameObject().scene() == this) {
    o.transform_->parent_ = parent;
    o.transform_->PoseStale();
    parent->children_.push_back(o.transform_);
  } else {
    roots_.push_back(o.transform_);
  }
  // Comes last, so the engine finds the object already linked in its place.
  engine_.ObjectActivationChanged(o);
  return o;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (Transform* t : roots_)
    roots.push_back(&t->gameObject());
  return roots;
}

namespace {
void Visit(Transform& t, const std::function<void(GameObject&)>& visit) {
  visit(t.gameObject());
  // Copy: the visitor may re-parent.
  auto children = t.children();
  for (Transform* c : children)
    Visit(*c, visit);
}
}  // namespace

void Scene::ForEach(const std::function<void(GameObject&)>& visit) const {
  // A copy, because a visitor that creates or re-parents objects changes roots_ during the walk.
  auto roots = roots_;
  for (Transform* t : roots)
    Visit(*t, visit);
}

// For "/Root/Child/Object", first is "Root" and Transform::Find gets "Child/Object". When a
// matching root lacks the rest of the path, the search goes on, since several roots may share a
// name.
GameObject* Scene::FindByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/')
    path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (Transform* t : roots_) {
    if (t->gameObject().name() != first) continue;
    if (slash == std::string_view::npos) return &t->gameObject();
    if (Transform* found = t->Find(path.substr(slash + 1))) return &found->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> SubtreeOf(GameObject& root) {
  std::vector<GameObject*> tree{&root};
  // Goes by index because the vector grows while it is read; an iterator into it would not survive
  // push_back.
  for (size_t i = 0; i < tree.size(); ++i)
    for (Transform* child : tree[i]->transform().children())
      tree.push_back(&child->gameObject());
  return tree;
}

void Scene::RemoveRoot(Transform& t) {
  std::erase(roots_, &t);
}

void Scene::Adopt(GameObject& root) {
  Scene& from = root.scene();
  if (&from == this) return;
  if (root.transform_->parent_) {
    std::erase(root.transform_->parent_->children_, root.transform_);
    root.transform_->parent_ = nullptr;
    root.transform_->PoseStale();
  } else {
    // SetParent has already unlinked the transform when it comes here, and then this removes
    // nothing.
    from.RemoveRoot(*root.transform_);
  }
  const std::vector<GameObject*> tree = SubtreeOf(root);
  for (GameObject* o : tree) {
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                           [o](const auto& p) { return p.get() == o; });
    // Only the owning pointer moves. The object keeps its address, so links and references to it
    // stay valid.
    objects_.push_back(std::move(*it));
    from.objects_.erase(it);
    o->scene_ = this;
  }
  roots_.push_back(root.transform_);
}

void Scene::Free(GameObject& root) {
  // Gathered first: the loop below clears the child links this walk needs.
  const std::vector<GameObject*> tree = SubtreeOf(root);
  if (root.transform_->parent_) {
    std::erase(root.transform_->parent_->children_, root.transform_);
    root.transform_->parent_ = nullptr;
  } else {
    RemoveRoot(*root.transform_);
  }
  for (GameObject* o : tree) {
    o->transform_->parent_ = nullptr;
    o->transform_->children_.clear();
  }
  // Shots and effects were made lately and sit near the end: the search goes from the end and
  // stops at the last of the tree's objects; the others keep their order.
  std::vector<const GameObject*> doomed(tree.begin(), tree.end());
  std::sort(doomed.begin(), doomed.end(), std::less<>());
  const auto isDoomed = [&](const auto& p) {
    return std::binary_search(doomed.begin(), doomed.end(), p.get(), std::less<>());
  };
  // With 100 objects and the doomed ones at 97 and 99, first stops at 97; only 97 to 99 are
  // compacted, and object 98 moves to place 97.
  size_t first = objects_.size();
  for (size_t found = 0; first > 0 && found < doomed.size();)
    found += isDoomed(objects_[--first]) ? 1 : 0;
  objects_.erase(std::remove_if(objects_.begin() + static_cast<std::ptrdiff_t>(first),
                                objects_.end(), isDoomed),
                 objects_.end());
}

}  // namespace engine
