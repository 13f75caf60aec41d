#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class FieldVisitor;
struct FieldRef;

// A handle field of any handle type, seen without its type.
struct RefField {
  void* slot;
  const char* typeName;
  Object* (*get)(void* slot);
  bool (*accepts)(const Object* candidate);
  void (*set)(void* slot, Object* target);  // target must be accepted (or null)
};

// A list field (std::vector of any field type), seen without its element type.
struct ListField {
  void* list;
  size_t (*size)(void* list);
  void (*resize)(void* list, size_t n);
  FieldRef (*element)(void* list, size_t i);
};

// A plain record with its own field list.
struct RecordField {
  void* record;
  void (*visit)(void* record, FieldVisitor& visitor);
};

struct EnumName {
  std::string_view name;
  int32_t value;
};

// An enumeration field; names come from EnumNames<E> when the enum declares them.
struct EnumField {
  void* slot;
  int32_t (*get)(void* slot);
  void (*set)(void* slot, int32_t value);
  std::span<const EnumName> names;
};

// A typed reference to one field of a component or record.
struct FieldRef {
  std::variant<bool*, int32_t*, float*, std::string*, Vector2*, Vector3*, Quaternion*, Color*,
               RefField, ListField, RecordField, EnumField>
      target;
};

// Specialise to give an enumeration's member names to scene files and the console:
//   template <> struct EnumNames<AttacksType> { static constexpr std::array<EnumName, 2>
//   value{...}; };
template <class E>
struct EnumNames {
  static constexpr std::array<EnumName, 0> value{};
};

template <class T>
FieldRef MakeFieldRef(T& value);

// Walks the fields of a component or record, as their declarations list them (SB_FIELD below).
// One list serves scene files, template copies and the console.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(std::string_view name, FieldRef field) = 0;

  template <class T>
  void operator()(std::string_view name, T& value) {
    Visit(name, MakeFieldRef(value));
  }
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
  t.Fields(v);
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};

// Whether a value of type T can be a field: what MakeFieldRef takes.
template <class T>
constexpr bool IsFieldTypeOf() {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> ||
                std::is_same_v<T, Vector3> || std::is_same_v<T, Quaternion> ||
                std::is_same_v<T, Color> || std::is_enum_v<T> || IsRef<T>::value)
    return true;
  else if constexpr (IsVector<T>::value)
    return !std::is_same_v<T, std::vector<bool>> && IsFieldTypeOf<typename IsVector<T>::Element>();
  else
    return HasFields<T>;
}
template <class T>
inline constexpr bool IsFieldType = IsFieldTypeOf<T>();

template <class T>
FieldRef MakeFieldRef(T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> ||
                std::is_same_v<T, Vector3> || std::is_same_v<T, Quaternion> ||
                std::is_same_v<T, Color>) {
    return {&value};
  } else if constexpr (std::is_enum_v<T>) {
    return {EnumField{&value, [](void* s) { return static_cast<int32_t>(*static_cast<T*>(s)); },
                      [](void* s, int32_t v) { *static_cast<T*>(s) = static_cast<T>(v); },
                      std::span<const EnumName>(EnumNames<T>::value)}};
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    return {RefField{&value, Target::kTypeName,
                     [](void* s) -> Object* { return static_cast<T*>(s)->get(); },
                     [](const Object* o) { return dynamic_cast<const Target*>(o) != nullptr; },
                     [](void* s, Object* o) {
                       *static_cast<T*>(s) = T(o ? dynamic_cast<Target*>(o) : nullptr);
                     }}};
  } else if constexpr (IsVector<T>::value) {
    static_assert(!std::is_same_v<T, std::vector<bool>>, "use a list of ints instead of bools");
    return {ListField{&value, [](void* l) { return static_cast<T*>(l)->size(); },
                      [](void* l, size_t n) { static_cast<T*>(l)->resize(n); },
                      [](void* l, size_t i) { return MakeFieldRef((*static_cast<T*>(l))[i]); }}};
  } else {
    static_assert(HasFields<T>, "a field must be a value, a handle, a list, an enum or a record");
    return {RecordField{&value, [](void* r, FieldVisitor& v) { static_cast<T*>(r)->Fields(v); }}};
  }
}

// Declaring fields. A field is declared once, where its member is:
//
//   SB_FIELD(int32_t, health) = 0;
//   SB_FIELD(Ref<Image>, HealthFiller);
//
// declares the member and enters it in the class's field list under the member's name, in
// declaration order; a trailing underscore (a private member's mark) is not part of the name, so
// `SB_FIELD(float, mass_) = 1;` is the field "mass". `SB_FIELD_OF("center", shape_.center);`
// lists a part of a member that is declared elsewhere. Components get their field list from
// SB_COMPONENT, with the base class's fields first; plain records open theirs with SB_RECORD().
//
// Each declaration counts itself with an overload of `SbFieldSlot` on a rank of its own: a
// static member's initialiser sees only the declarations above it, so the overload that matches
// best is the latest, and its result is the next index.

template <int N>
struct DeclarationRank : DeclarationRank<N - 1> {};
template <>
struct DeclarationRank<0> {};
inline constexpr int kMaxDeclarations = 200;

constexpr std::string_view FieldName(std::string_view member) {
  return member.ends_with('_') ? member.substr(0, member.size() - 1) : member;
}

#define SB_DETAIL_CAT_(a, b) a##b
#define SB_DETAIL_CAT(a, b) SB_DETAIL_CAT_(a, b)
#define SB_DETAIL_COUNT(slot) \
  decltype(slot(::engine::DeclarationRank<::engine::kMaxDeclarations>{}))::value

// The members every field list needs; SB_COMPONENT and SB_RECORD open one.
#define SB_DETAIL_FIELD_LIST                                                                  \
  static auto SbFieldSlot(::engine::DeclarationRank<0>)->std::integral_constant<int, 0>;      \
  template <int... I>                                                                         \
  void SbVisitFields([[maybe_unused]] ::engine::FieldVisitor& v,                              \
                     std::integer_sequence<int, I...>) {                                      \
    static_assert(sizeof...(I) < ::engine::kMaxDeclarations, "too many fields in one class"); \
    (SbVisitField(v, std::integral_constant<int, I>{}), ...);                                 \
  }
#define SB_DETAIL_VISIT_OWN_FIELDS(v) \
  SbVisitFields(v, std::make_integer_sequence<int, SB_DETAIL_COUNT(SbFieldSlot)>{})

#define SB_DETAIL_FIELD_ENTRY(index, name, member)                                   \
  static constexpr int index = SB_DETAIL_COUNT(SbFieldSlot);                         \
  static auto SbFieldSlot(::engine::DeclarationRank<index + 1>)                      \
      ->std::integral_constant<int, index + 1>;                                      \
  void SbVisitField(::engine::FieldVisitor& v, std::integral_constant<int, index>) { \
    v(name, member);                                                                 \
  }

#define SB_FIELD(Type, member)                                                                 \
  SB_DETAIL_FIELD_ENTRY(SB_DETAIL_CAT(sbField_, member), ::engine::FieldName(#member), member) \
  Type member

#define SB_FIELD_OF(name, expression) \
  SB_DETAIL_FIELD_ENTRY(SB_DETAIL_CAT(sbFieldLine_, __LINE__), name, expression) static_assert(true)

// Opens the field list of a plain record (a struct listed inside components' fields, or an
// asset). Leaves the access public.
#define SB_RECORD()                        \
 public:                                   \
  SB_DETAIL_FIELD_LIST                     \
  void Fields(::engine::FieldVisitor& v) { \
    SB_DETAIL_VISIT_OWN_FIELDS(v);         \
  }                                        \
  static_assert(true)

// Collects the top-level fields of a record or component, in declaration order.
class FieldCollector final : public FieldVisitor {
 public:
  void Visit(std::string_view name, FieldRef field) override {
    fields.emplace_back(std::string(name), field);
  }
  std::vector<std::pair<std::string, FieldRef>> fields;
};

}  // namespace engine
