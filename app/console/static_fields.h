#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/value.h"

namespace console {

// Class-wide fields the console can name as `Class::field`. C++ class-wide members are not part
// of a class's field list, so each one the console should see is registered here once, when the
// game's types are registered:
//
//   classFields.Add("LevelStats", "instance", LevelStats::instance);   // a writable slot
//   classFields.AddGetter("Handler", "count", [] { return engine::Value(Handler::count); });
class StaticFieldRegistry {
 public:
  struct Entry {
    std::function<engine::FieldRef()> slot;  // set for a slot that can be read and written
    std::function<engine::Value()> get;      // set for a read-only value
  };

  template <class T>
  void Add(std::string className, std::string field, T& slot) {
    AddSlot(std::move(className), std::move(field), [&slot] { return engine::MakeFieldRef(slot); });
  }
  void AddSlot(std::string className, std::string field, std::function<engine::FieldRef()> slot);
  void AddGetter(std::string className, std::string field, std::function<engine::Value()> get);

  const Entry* Find(std::string_view className, std::string_view field) const;
  // "Class::field" for every entry, sorted.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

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
