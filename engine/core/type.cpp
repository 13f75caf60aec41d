/*
 * Answers questions about component classes by walking from a type up through its bases, and looks
 * registered types up by name. Types are compared by address, so IsA relies on there being one
 * TypeInfo per class, which StaticType keeps.
 */
#include "engine/core/type.h"

#include "engine/core/component.h"

namespace engine {

std::unique_ptr<Component> TypeInfo::Create() const {
  return create_ ? create_() : nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

const Method* TypeInfo::FindMethod(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    auto it = t->methods_.find(name);
    if (it != t->methods_.end()) return &it->second;
  }
  return nullptr;
}

std::vector<const Method*> TypeInfo::Methods() const {
  std::vector<const Method*> all;
  // An entry is kept only if FindMethod, which searches the most derived class first, would return
  // it; a name redeclared in a derived class is thus listed once.
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const auto& [name, m] : t->methods_)
      if (FindMethod(name) == &m) all.push_back(&m);
  return all;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> all;
  for (const auto& [name, t] : types_)
    all.push_back(t);
  return all;
}

}  // namespace engine
