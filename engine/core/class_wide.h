#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/core/fields.h"
#include "engine/core/value.h"

namespace engine {

class Engine;
class ClassWideTable;

// The class-wide table of an engine: made with the engine, gone with it.
ClassWideTable& ClassWideOf(Engine& engine);

class ClassFieldBase {
 public:
  virtual ~ClassFieldBase() = default;
  // A slot holding the field's starting value.
  virtual std::shared_ptr<void> MakeSlot() const = 0;
};

// One class-wide field, as its class declares it (SB_CLASS_FIELD): the value every engine's slot
// starts with. The descriptor itself never changes; the values live in each engine's table.
template <class T>
class ClassField final : public ClassFieldBase {
 public:
  ClassField() = default;
  // Implicit, so that a declaration reads `SB_CLASS_FIELD(bool, Logs) = true;`.
  ClassField(T initial) : initial_(std::move(initial)) {}

  // This engine's value.
  T& In(Engine& engine) const;
  std::shared_ptr<void> MakeSlot() const override { return std::make_shared<T>(initial_); }

 private:
  T initial_{};
};

// The values of every class-wide field in one engine. A slot is made with the field's starting
// value the first time it is asked for, and keeps its address until the engine goes, so a
// reference to it may be held (also on another thread) for as long as the engine lives.
class ClassWideTable {
 public:
  ClassWideTable() = default;
  ClassWideTable(const ClassWideTable&) = delete;
  ClassWideTable& operator=(const ClassWideTable&) = delete;

  template <class T>
  T& Slot(const ClassField<T>& field) {
    return *static_cast<T*>(Find(field));
  }
  // Drops every value (the engine does this last, when it shuts down).
  void Clear();

 private:
  void* Find(const ClassFieldBase& field);

  std::mutex mutex_;
  std::unordered_map<const ClassFieldBase*, std::shared_ptr<void>> slots_;
};

template <class T>
T& ClassField<T>::In(Engine& engine) const {
  return ClassWideOf(engine).Slot(*this);
}

// What the type information knows of a class-wide field: its name and how to reach its value in
// an engine. `field` is set for a value of a field type; otherwise `read` gives a read-only value
// that stands for it (the length of a list of callbacks), or neither is set.
struct ClassFieldInfo {
  std::string name;
  std::function<FieldRef(Engine&)> field;
  std::function<Value(Engine&)> read;
};

template <class T>
ClassFieldInfo DescribeClassField(std::string_view name, const ClassField<T>& descriptor) {
  ClassFieldInfo info{std::string(name), nullptr, nullptr};
  if constexpr (IsFieldType<T>) {
    info.field = [&descriptor](Engine& engine) { return MakeFieldRef(descriptor.In(engine)); };
  } else if constexpr (IsVector<T>::value) {
    info.read = [&descriptor](Engine& engine) {
      return Value(static_cast<int32_t>(descriptor.In(engine).size()));
    };
  }
  return info;
}

// Declaring class-wide state. A class-wide field is declared once, beside the class's fields:
//
//   SB_CLASS_FIELD(engine::Ref<GameManager>, instance);
//   SB_CLASS_FIELD(bool, Logs) = true;
//
// records "instance" in the class's type information and gives two accessors to the value,
// which lives in each engine's class-wide table, never in the process: `instance(engine)`
// anywhere, and `instance()` inside the class's components (their own engine). Two engines in
// one process thus share nothing. The class must open its lists with SB_COMPONENT.
#define SB_DETAIL_CLASS_FIELD_LIST                                                               \
  static auto SbClassFieldSlot(::engine::DeclarationRank<0>)->std::integral_constant<int, 0>;    \
  template <int... I>                                                                            \
  static void SbDescribeClassFields([[maybe_unused]] ::engine::TypeInfo& type,                   \
                                    std::integer_sequence<int, I...>) {                          \
    static_assert(sizeof...(I) < ::engine::kMaxDeclarations, "too many class-wide fields");      \
    (SbDescribeClassField(type, std::integral_constant<int, I>{}), ...);                         \
  }                                                                                              \
  static void SbDescribeOwnClassFields(::engine::TypeInfo& type) {                               \
    SbDescribeClassFields(type,                                                                  \
                          std::make_integer_sequence<int, SB_DETAIL_COUNT(SbClassFieldSlot)>{}); \
  }

#define SB_CLASS_FIELD(Type, name)                                                               \
  static constexpr int SB_DETAIL_CAT(sbClassFieldIndex_, name) =                                 \
      SB_DETAIL_COUNT(SbClassFieldSlot);                                                         \
  static auto SbClassFieldSlot(                                                                  \
      ::engine::DeclarationRank<SB_DETAIL_CAT(sbClassFieldIndex_, name) + 1>)                    \
      ->std::integral_constant<int, SB_DETAIL_CAT(sbClassFieldIndex_, name) + 1>;                \
  static void SbDescribeClassField(                                                              \
      ::engine::TypeInfo& type,                                                                  \
      std::integral_constant<int, SB_DETAIL_CAT(sbClassFieldIndex_, name)>) {                    \
    type.AddClassField(::engine::DescribeClassField(#name, SB_DETAIL_CAT(sbClassField_, name))); \
  }                                                                                              \
  static Type& name(::engine::Engine& engine) {                                                  \
    return SB_DETAIL_CAT(sbClassField_, name).In(engine);                                        \
  }                                                                                              \
  template <class SbOwner = Self>                                                                \
  Type& name() const {                                                                           \
    return name(static_cast<const SbOwner*>(this)->engine());                                    \
  }                                                                                              \
  static inline const ::engine::ClassField<Type> SB_DETAIL_CAT(sbClassField_, name)

}  // namespace engine
