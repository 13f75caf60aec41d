#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// Owns the assets of a run: textures, materials, audio clips and the like. Fields and widgets
// hold them through Ref<T>; the store keeps them alive. Assets are found by name, which is how
// scene files name them.
class AssetStore {
 public:
  // Takes ownership; a later asset of the same name and type replaces the earlier one in
  // look-ups (the earlier one stays alive until Clear).
  template <class T>
  T& Add(std::string name, std::shared_ptr<T> asset) {
    T& ref = *asset;
    owned_.push_back(asset);
    byName_[Key(T::kTypeName, name)] = asset.get();
    return ref;
  }
  template <class T>
  T* Find(std::string_view name) const {
    auto it = byName_.find(Key(T::kTypeName, name));
    return it == byName_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // By type name, for scene files: null when there is none.
  Object* Find(std::string_view typeName, std::string_view name) const {
    auto it = byName_.find(Key(typeName, name));
    return it == byName_.end() ? nullptr : it->second;
  }
  void Clear() {
    byName_.clear();
    owned_.clear();
  }
  size_t size() const { return owned_.size(); }
  // Each asset of type T, in the order they came.
  template <class T, class F>
  void ForEach(F&& visit) const {
    for (const std::shared_ptr<Object>& asset : owned_)
      if (auto* t = dynamic_cast<T*>(asset.get())) visit(*t);
  }

 private:
  static std::string Key(std::string_view type, std::string_view name) {
    return std::string(type) + ":" + std::string(name);
  }
  std::vector<std::shared_ptr<Object>> owned_;
  std::map<std::string, Object*, std::less<>> byName_;
};

}  // namespace engine
