/*
 * Keeps asset types in a map ordered by name, so adding a name again replaces its entry and Names
 * returns them sorted.
 */
#include "engine/assets/asset_types.h"

namespace engine {

void AssetTypeRegistry::Add(AssetType type) {
  // Copied before the call, because type itself is moved from there.
  std::string name = type.name;
  types_.insert_or_assign(std::move(name), std::move(type));
}

const AssetType* AssetTypeRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetTypeRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, type] : types_)
    names.push_back(name);
  return names;
}

}  // namespace engine
