/*
 * Keeps named member lists and finds the value of a member in them, answering only when the name
 * is unambiguous.
 */
#include "app/console/enum_names.h"

namespace console {

// The lists are stored as views, so the arrays behind them must outlive the registry. Adding a
// name again replaces its list.
void EnumRegistry::Add(std::string name, std::span<const engine::EnumName> members) {
  enums_[std::move(name)] = members;
}

// Counts matches across all lists: Walking in two enumerations gives nothing, even with equal
// values, while AttacksType.Walking searches that one list.
std::optional<int32_t> EnumRegistry::Find(std::string_view member) const {
  std::string_view enumName;
  if (size_t dot = member.find('.'); dot != std::string_view::npos) {
    enumName = member.substr(0, dot);
    member = member.substr(dot + 1);
  }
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
