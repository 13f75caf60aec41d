/*
 * Looks up component classes and their members by name. Each type holds only what its own class
 * declares and links to its base, so look-ups climb from the class to its root and the nearest
 * declaration wins. The listing methods ask the matching look-up about each entry, which leaves
 * out those hidden by a derived class. The pointers handed out refer to entries inside the types,
 * not to copies.
 */
#include "engine/core/type.h"

#include "engine/core/component.h"

namespace engine {

std::unique_ptr<Component> TypeInfo::Create() const {
  // Abstract classes and those without a default constructor have no factory; calling the empty
  // function would throw.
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

// Lists the class's own methods first, then each base's, by name within a class.
std::vector<const Method*> TypeInfo::Methods() const {
  std::vector<const Method*> all;
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const auto& [name, m] : t->methods_)
      if (FindMethod(name) == &m) all.push_back(&m);
  return all;
}

const ClassFieldInfo* TypeInfo::FindClassField(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const ClassFieldInfo& f : t->classFields_)
      if (f.name == name) return &f;
  return nullptr;
}

std::vector<const ClassFieldInfo*> TypeInfo::ClassFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base_)
    chain.insert(chain.begin(), t);
  std::vector<const ClassFieldInfo*> all;
  for (const TypeInfo* t : chain)
    for (const ClassFieldInfo& f : t->classFields_)
      if (FindClassField(f.name) == &f) all.push_back(&f);
  return all;
}

const ClassMethod* TypeInfo::FindClassMethod(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    auto it = t->classMethods_.find(name);
    if (it != t->classMethods_.end()) return &it->second;
  }
  return nullptr;
}

std::vector<const ClassMethod*> TypeInfo::ClassMethods() const {
  std::vector<const ClassMethod*> all;
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const auto& [name, m] : t->classMethods_)
      if (FindClassMethod(name) == &m) all.push_back(&m);
  return all;
}

const TypeInfo* TypeRegistry::FindWithBases(std::string_view name) const {
  if (const TypeInfo* found = Find(name)) return found;
  // Reaches bases that were not registered themselves, such as abstract ones, through the classes
  // derived from them.
  for (const auto& [registered, type] : types_)
    for (const TypeInfo* t = type; t; t = t->base())
      if (t->name() == name) return t;
  return nullptr;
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
