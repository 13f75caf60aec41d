#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/fields.h"

namespace engine {

// How an asset class declared in a data file is made: created empty, filled through its field
// list, then handed to the asset store under its name.
struct AssetType {
  std::string name;
  std::shared_ptr<Object> (*create)();
  void (*fields)(Object& asset, FieldVisitor& visitor);
  void (*store)(AssetStore& store, std::string name, std::shared_ptr<Object> asset);
};

// The asset classes that data files may declare, by type name.
class AssetTypeRegistry {
 public:
  // T: a default-constructible Object with `static constexpr kTypeName` and a
  // `void Fields(FieldVisitor&)` member.
  template <class T>
  void Add() {
    static_assert(std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>);
    static_assert(HasFields<T>, "an asset class declared in files lists its fields");
    Add(AssetType{T::kTypeName, []() -> std::shared_ptr<Object> { return std::make_shared<T>(); },
                  [](Object& asset, FieldVisitor& v) { static_cast<T&>(asset).Fields(v); },
                  [](AssetStore& s, std::string n, std::shared_ptr<Object> asset) {
                    s.Add<T>(std::move(n), std::static_pointer_cast<T>(std::move(asset)));
                  }});
  }
  void Add(AssetType type);
  // Null when no class of that name was added.
  const AssetType* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, AssetType, std::less<>> types_;
};

}  // namespace engine
