#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"

namespace console {

// Enumerations whose members the console should know by name where nothing else names them (the
// arguments of operations; fields carry their own names):
//
//   enums.Add<AttacksType>("AttacksType");
// Members are then written as `Walking` or, where two enumerations share a member name,
// `AttacksType.Walking`.
class EnumRegistry {
 public:
  template <class E>
  void Add(std::string name) {
    Add(std::move(name), std::span<const engine::EnumName>(engine::EnumNames<E>::value));
  }
  void Add(std::string name, std::span<const engine::EnumName> members);

  // The value of "Member" (when only one enumeration has it) or "Enum.Member".
  std::optional<int32_t> Find(std::string_view member) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::span<const engine::EnumName>, std::less<>> enums_;
};

}  // namespace console
