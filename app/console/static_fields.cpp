/*
 * Stores what the console can name: class-wide fields under the joined key Class::field, and
 * enumerations under their own names. Registering a key again replaces its earlier entry. Lookups
 * report an unknown name with a null pointer or an empty optional and do not throw for it.
 */
#include "app/console/static_fields.h"

namespace console {

void StaticFieldRegistry::AddSlot(std::string className, std::string field,
                                  std::function<engine::FieldRef()> slot) {
  entries_[className + "::" + field] = Entry{std::move(slot), nullptr};
}

void StaticFieldRegistry::AddGetter(std::string className, std::string field,
                                    std::function<engine::Value()> get) {
  entries_[className + "::" + field] = Entry{nullptr, std::move(get)};
}

const StaticFieldRegistry::Entry* StaticFieldRegistry::Find(std::string_view className,
                                                            std::string_view field) const {
  auto it = entries_.find(std::string(className) + "::" + std::string(field));
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> StaticFieldRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_)
    names.push_back(name);
  return names;
}

void EnumRegistry::Add(std::string name, std::span<const engine::EnumName> members) {
  // The span only borrows the members, so the array behind it must outlive the registry.
  enums_[std::move(name)] = members;
}

std::optional<int32_t> EnumRegistry::Find(std::string_view member) const {
  std::string_view enumName;
  if (size_t dot = member.find('.'); dot != std::string_view::npos) {
    enumName = member.substr(0, dot);
    member = member.substr(dot + 1);
  }
  // Counting goes on after a hit, so a member found in two enumerations gives nothing instead of
  // whichever came first. AttacksType.Walking is split at the dot and matched in that one
  // enumeration; plain Walking is matched against them all.
  std::optional<int32_t> found;
  int matches = 0;
  for (const auto& [name, members] : enums_) {
    if (!enumName.empty() && name != enumName) continue;
    for (const engine::EnumName& m : members)
      if (m.name == member) {
        found = m.value;
        ++matches;
      }
  }
  return matches == 1 ? found : std::nullopt;
}

std::vector<std::string> EnumRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, members] : enums_)
    names.push_back(name);
  return names;
}

}  // namespace console
