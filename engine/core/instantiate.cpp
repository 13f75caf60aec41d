// Copying templates: a deep copy of an object tree, its components and their field values.

#include <unordered_map>

#include "engine/core/engine.h"

namespace engine {

namespace {

using Remap = std::unordered_map<const Object*, Object*>;

// Declared ahead because the functions call each other: a record field expands into a list of
// fields, and each of those may itself be a record or a list.
void CopyField(const FieldRef& from, const FieldRef& to, const Remap& remap);

// The fields of a record or component in declaration order; a copy needs no names.
class FieldList final : public FieldVisitor {
 public:
  void Visit(std::string_view, FieldRef field) override { fields.push_back(field); }
  std::vector<FieldRef> fields;
};

void CopyFields(const std::vector<FieldRef>& from, const std::vector<FieldRef>& to,
                const Remap& remap) {
  for (size_t i = 0; i < from.size() && i < to.size(); ++i)
    CopyField(from[i], to[i], remap);
}

void CopyField(const FieldRef& from, const FieldRef& to, const Remap& remap) {
  // A pair of different kinds is skipped, so the copy keeps the value it already has. The check
  // also guarantees that the std::get below finds the kind it asks for.
  if (from.target.index() != to.target.index()) return;
  std::visit(
      [&](const auto& src) {
        using T = std::decay_t<decltype(src)>;
        const auto& dst = std::get<T>(to.target);
        if constexpr (std::is_pointer_v<T>) {
          *dst = *src;
        } else if constexpr (std::is_same_v<T, RefField>) {
          // A reference into the copied tree is redirected to its counterpart, while one to an
          // outside object keeps naming that object. If A and its child B are copied to A2 and B2,
          // a field naming B ends up naming B2. A target the destination slot does not accept
          // becomes null.
          Object* target = src.get(src.slot);
          if (target) {
            auto it = remap.find(target);
            if (it != remap.end()) target = it->second;
            if (!dst.accepts(target)) target = nullptr;
          }
          dst.set(dst.slot, target);
        } else if constexpr (std::is_same_v<T, ListField>) {
          const size_t n = src.size(src.list);
          dst.resize(dst.list, n);
          for (size_t i = 0; i < n; ++i)
            CopyField(src.element(src.list, i), dst.element(dst.list, i), remap);
        } else if constexpr (std::is_same_v<T, RecordField>) {
          FieldList a, b;
          src.visit(src.record, a);
          dst.visit(dst.record, b);
          CopyFields(a.fields, b.fields, remap);
        } else if constexpr (std::is_same_v<T, EnumField>) {
          dst.set(dst.slot, src.get(src.slot));
        }
      },
      from.target);
}

}  // namespace

namespace {
struct CopyPlan {
  Remap remap;
  std::vector<std::pair<Component*, Component*>> components;  // original, copy
};

// Builds the copy of one object and its descendants, inactive copies of behaviours included, with
// no lifecycle calls yet.
GameObject& CopyObject(const GameObject& original, Scene& scene, Transform* parent, bool activeSelf,
                       CopyPlan& plan) {
  GameObject& copy = scene.CreateObject(original.name(), parent, activeSelf);
  copy.SetTag(original.tag());
  copy.SetLayer(original.layer());
  Transform& t = copy.transform();
  const Transform& ot = original.transform();
  t.SetLocalPosition(ot.localPosition());
  t.SetLocalRotation(ot.localRotation());
  t.SetLocalScale(ot.localScale());
  plan.remap[&original] = &copy;
  plan.remap[&ot] = &t;
  for (const auto& c : original.components()) {
    // CreateObject has already supplied the copy's transform, filled in above, so no second one is
    // added.
    if (dynamic_cast<const Transform*>(c.get())) continue;
    Component* made = copy.AddComponent(c->GetType());
    if (!made) continue;
    plan.remap[c.get()] = made;
    plan.components.emplace_back(c.get(), made);
  }
  // Descendants keep their own active flag; only the root's is decided by the caller.
  for (Transform* child : ot.children())
    CopyObject(child->gameObject(), scene, &t, child->gameObject().activeSelf(), plan);
  return copy;
}
}  // namespace

// Works in two passes: the whole tree is built first, then the fields are copied. A field may
// refer to an object that comes later in the tree, so the remap table has to be complete before
// any reference is looked up.
GameObject& Engine::CopyInactive(const GameObject& original, Scene& scene, Transform* parent) {
  CopyPlan plan;
  GameObject& copy = CopyObject(original, scene, parent, false, plan);
  FieldList a, b;
  for (auto& [from, to] : plan.components) {
    a.fields.clear();
    b.fields.clear();
    from->Fields(a);
    to->Fields(b);
    CopyFields(a.fields, b.fields, plan.remap);
    to->enabled_ = from->enabled_;
  }
  return copy;
}

GameObject& Engine::Instantiate(const GameObject& original) {
  return Instantiate(original, original.transform().position(), original.transform().rotation());
}

GameObject& Engine::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation) {
  // The copy's root stays inactive until every field is in place.
  GameObject& copy = CopyInactive(original, scenes_->GetActiveScene(), nullptr);
  copy.transform().SetPositionAndRotation(position, rotation);
  // Takes the template's own flag, so a copy of an inactive template stays inactive.
  copy.SetActive(original.activeSelf());
  return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Transform& parent) {
  // No pose is set afterwards, so the copy keeps the original's local position, rotation and
  // scale, now relative to the new parent.
  GameObject& copy = CopyInactive(original, parent.gameObject().scene(), &parent);
  copy.SetActive(original.activeSelf());
  return copy;
}

}  // namespace engine
