#pragma once

#include <concepts>
#include <filesystem>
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
  std::shared_ptr<Object> (*create)() = nullptr;
  void (*fields)(Object& asset, FieldVisitor& visitor) = nullptr;
  void (*store)(AssetStore& store, std::string name, std::shared_ptr<Object> asset) = nullptr;
  // Reads the files the asset names, below the asset folder, once its fields are set; returns
  // the problem, or an empty string. Null for assets made of their fields alone.
  std::string (*load)(Object& asset, const std::filesystem::path& root) = nullptr;
};

// An asset class whose fields name files to read.
template <class T>
concept LoadsFiles = requires(T& asset, const std::filesystem::path& root) {
  { asset.LoadFiles(root) } -> std::same_as<std::string>;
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
    AssetType type;
    type.name = T::kTypeName;
    type.create = []() -> std::shared_ptr<Object> { return std::make_shared<T>(); };
    type.fields = [](Object& asset, FieldVisitor& v) { static_cast<T&>(asset).Fields(v); };
    type.store = [](AssetStore& s, std::string n, std::shared_ptr<Object> asset) {
      s.Add<T>(std::move(n), std::static_pointer_cast<T>(std::move(asset)));
    };
    if constexpr (LoadsFiles<T>)
      type.load = [](Object& asset, const std::filesystem::path& root) {
        return static_cast<T&>(asset).LoadFiles(root);
      };
    Add(std::move(type));
  }
  void Add(AssetType type);
  // Null when no class of that name was added.
  const AssetType* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, AssetType, std::less<>> types_;
};

}  // namespace engine
