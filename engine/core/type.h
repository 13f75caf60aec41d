#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/class_wide.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace engine {

class Component;
class Engine;

// An operation callable by its method name.
struct Method {
  std::string name;
  size_t arity = 0;
  std::vector<std::string> parameterKinds;
  // Throws BadCall when an argument does not fit its parameter.
  std::function<Value(Component& self, std::span<const Value> args)> call;
};

// A class-wide operation callable by its method name: it runs in an engine, on no instance.
struct ClassMethod {
  std::string name;
  size_t arity = 0;
  std::vector<std::string> parameterKinds;
  // Throws BadCall when an argument does not fit its parameter.
  std::function<Value(Engine& engine, std::span<const Value> args)> call;
};

class BadCall : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Starts a routine returned by an operation called by name on the component itself.
void StartRoutineOf(Component& self, Routine routine);

// What the engine knows of a component class: its name, base, factory and method table.
class TypeInfo {
 public:
  TypeInfo(std::string name, const TypeInfo* base,
           std::function<std::unique_ptr<Component>()> create)
      : name_(std::move(name)), base_(base), create_(std::move(create)) {}

  const std::string& name() const { return name_; }
  const TypeInfo* base() const { return base_; }
  bool IsA(const TypeInfo& other) const;
  bool CanCreate() const { return static_cast<bool>(create_); }
  std::unique_ptr<Component> Create() const;

  // The method of that name here or in a base class, or null.
  const Method* FindMethod(std::string_view name) const;
  std::vector<const Method*> Methods() const;

  void AddMethod(Method method) { methods_.emplace(method.name, std::move(method)); }

  // Class-wide fields (SB_CLASS_FIELD) and operations (SB_CLASS_METHOD), here or in a base class.
  const ClassFieldInfo* FindClassField(std::string_view name) const;
  std::vector<const ClassFieldInfo*> ClassFields() const;
  void AddClassField(ClassFieldInfo field) { classFields_.push_back(std::move(field)); }
  const ClassMethod* FindClassMethod(std::string_view name) const;
  std::vector<const ClassMethod*> ClassMethods() const;
  void AddClassMethod(ClassMethod method) { classMethods_.emplace(method.name, std::move(method)); }

  // Which per-frame calls the class overrides; the engine calls only those.
  struct FrameCalls {
    bool update = false;
    bool fixedUpdate = false;
    bool lateUpdate = false;
  };
  const FrameCalls& frameCalls() const { return frameCalls_; }
  void SetFrameCalls(FrameCalls calls) { frameCalls_ = calls; }

 private:
  std::string name_;
  const TypeInfo* base_;
  std::function<std::unique_ptr<Component>()> create_;
  std::map<std::string, Method, std::less<>> methods_;
  std::vector<ClassFieldInfo> classFields_;  // in declaration order
  std::map<std::string, ClassMethod, std::less<>> classMethods_;
  FrameCalls frameCalls_;
};

template <class T>
const char* ParameterKind() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>)
    return "bool";
  else if constexpr (std::is_same_v<U, int32_t>)
    return "int";
  else if constexpr (std::is_same_v<U, float>)
    return "float";
  else if constexpr (std::is_same_v<U, std::string>)
    return "string";
  else if constexpr (std::is_same_v<U, Vector3>)
    return "vector";
  else if constexpr (std::is_enum_v<U>)
    return "enum";
  else
    return "object";
}

// Fills a class's method table; SB_METHOD declarations add to it.
template <class T>
class MethodTable {
 public:
  explicit MethodTable(TypeInfo& type) : type_(type) {}

  template <class R, class... A>
  void Add(std::string name, R (T::*fn)(A...)) {
    AddImpl<R, A...>(std::move(name),
                     [fn](T& self, A... args) -> R { return (self.*fn)(args...); });
  }
  template <class R, class... A>
  void Add(std::string name, R (T::*fn)(A...) const) {
    AddImpl<R, A...>(std::move(name),
                     [fn](T& self, A... args) -> R { return (self.*fn)(args...); });
  }

 private:
  template <class R, class... A, class F>
  void AddImpl(std::string name, F f) {
    Method m;
    m.name = name;
    m.arity = sizeof...(A);
    (m.parameterKinds.push_back(ParameterKind<A>()), ...);
    m.call = [f, name](Component& self, std::span<const Value> args) -> Value {
      if (args.size() != sizeof...(A))
        throw BadCall(name + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                      std::to_string(args.size()));
      return Invoke<R, A...>(f, static_cast<T&>(self), args, std::index_sequence_for<A...>{}, name);
    };
    type_.AddMethod(std::move(m));
  }

 public:
  // Class-wide operations: a static member function, given the engine when its first parameter
  // takes one.
  template <class R, class... A>
  void AddClassWide(std::string name, R (*fn)(Engine&, A...)) {
    AddClassWideImpl<R, A...>(std::move(name),
                              [fn](Engine& engine, A... args) -> R { return fn(engine, args...); });
  }
  template <class R, class... A>
  void AddClassWide(std::string name, R (*fn)(A...)) {
    AddClassWideImpl<R, A...>(std::move(name),
                              [fn](Engine&, A... args) -> R { return fn(args...); });
  }

 private:
  template <class R, class... A, class F>
  void AddClassWideImpl(std::string name, F f) {
    static_assert(!std::is_same_v<R, Routine>,
                  "a class-wide operation has no owner to run a routine");
    ClassMethod m;
    m.name = name;
    m.arity = sizeof...(A);
    (m.parameterKinds.push_back(ParameterKind<A>()), ...);
    m.call = [f, name](Engine& engine, std::span<const Value> args) -> Value {
      if (args.size() != sizeof...(A))
        throw BadCall(name + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                      std::to_string(args.size()));
      return InvokeClassWide<R, A...>(f, engine, args, std::index_sequence_for<A...>{}, name);
    };
    type_.AddClassMethod(std::move(m));
  }

  template <class R, class... A, class F, size_t... I>
  static Value InvokeClassWide(F& f, Engine& engine, std::span<const Value> args,
                               std::index_sequence<I...>, const std::string& name) {
    if constexpr (std::is_same_v<R, void>) {
      f(engine, Arg<A>(args, I, name)...);
      return {};
    } else {
      return ValueCodec<std::remove_cvref_t<R>>::To(f(engine, Arg<A>(args, I, name)...));
    }
  }

  template <class A>
  static std::remove_cvref_t<A> Arg(std::span<const Value> args, size_t i,
                                    const std::string& name) {
    auto v = ValueCodec<std::remove_cvref_t<A>>::From(args[i]);
    if (!v)
      throw BadCall(name + ": argument " + std::to_string(i + 1) + " should be " +
                    ParameterKind<A>() + ", got " + KindName(args[i]));
    return *std::move(v);
  }

  template <class R, class... A, class F, size_t... I>
  static Value Invoke(F& f, T& self, std::span<const Value> args, std::index_sequence<I...>,
                      const std::string& name) {
    if constexpr (std::is_same_v<R, void>) {
      f(self, Arg<A>(args, I, name)...);
      return {};
    } else if constexpr (std::is_same_v<R, Routine>) {
      StartRoutineOf(self, f(self, Arg<A>(args, I, name)...));
      return {};
    } else {
      return ValueCodec<std::remove_cvref_t<R>>::To(f(self, Arg<A>(args, I, name)...));
    }
  }

  TypeInfo& type_;
};

// Declaring operations. An operation callable by name is declared once, where its member is:
//
//   SB_METHOD(void, EnemyKill)();
//   SB_METHOD(engine::Routine, Typer)(std::string instruction);
//
// enters it in the class's method table under its own name (counted as fields are, see
// SB_FIELD). The name must not be overloaded.
#define SB_DETAIL_METHOD_LIST                                                                      \
  static auto SbMethodSlot(::engine::DeclarationRank<0>)->std::integral_constant<int, 0>;          \
  template <class Table, int... I>                                                                 \
  static void SbDescribeMethods([[maybe_unused]] Table& table, std::integer_sequence<int, I...>) { \
    static_assert(sizeof...(I) < ::engine::kMaxDeclarations, "too many methods");                  \
    (SbDescribeMethod(table, std::integral_constant<int, I>{}), ...);                              \
  }                                                                                                \
  template <class Table>                                                                           \
  static void SbDescribeOwnMethods(Table& table) {                                                 \
    SbDescribeMethods(table, std::make_integer_sequence<int, SB_DETAIL_COUNT(SbMethodSlot)>{});    \
  }

// One entry of the method table: its slot in declaration order, and how the table takes it.
#define SB_DETAIL_METHOD_ENTRY(name, add)                                                     \
  static constexpr int SB_DETAIL_CAT(sbMethod_, name) = SB_DETAIL_COUNT(SbMethodSlot);        \
  static auto SbMethodSlot(::engine::DeclarationRank<SB_DETAIL_CAT(sbMethod_, name) + 1>)     \
      ->std::integral_constant<int, SB_DETAIL_CAT(sbMethod_, name) + 1>;                      \
  template <class Table>                                                                      \
  static void SbDescribeMethod(Table& table,                                                  \
                               std::integral_constant<int, SB_DETAIL_CAT(sbMethod_, name)>) { \
    table.add(#name, &Self::name);                                                            \
  }

#define SB_METHOD(Return, name)     \
  SB_DETAIL_METHOD_ENTRY(name, Add) \
  Return name

// A class-wide operation callable by name (a static member function), counted with the methods:
//
//   SB_CLASS_METHOD(void, ResetTiers)(engine::Engine& engine);
//
// `call Class.Operation` runs it in the console's engine; a first parameter `engine::Engine&`
// receives the engine the call runs in.
#define SB_CLASS_METHOD(Return, name)        \
  SB_DETAIL_METHOD_ENTRY(name, AddClassWide) \
  static Return name

// Builds the type of a component class once, the first time it is asked for.
template <class T, class Base>
TypeInfo MakeTypeInfo() {
  std::function<std::unique_ptr<Component>()> create;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    create = [] { return std::make_unique<T>(); };
  TypeInfo type(T::kTypeName, Base::kIsRootType ? nullptr : &Base::StaticType(), std::move(create));
  // `&T::Update` names the most derived declaration: Component's own unless a class overrides it.
  using Call = void (Component::*)();
  type.SetFrameCalls({!std::is_same_v<decltype(&T::Update), Call>,
                      !std::is_same_v<decltype(&T::FixedUpdate), Call>,
                      !std::is_same_v<decltype(&T::LateUpdate), Call>});
  MethodTable<T> table(type);
  T::SbDescribeOwnMethods(table);
  T::SbDescribeOwnClassFields(type);
  return type;
}

// Every component class starts with this line: SB_COMPONENT(GameManager, engine::Behaviour). It
// opens the class's field list and method table (SB_FIELD, SB_METHOD).
#define SB_COMPONENT(Class, BaseClass)                 \
 public:                                               \
  using Base = BaseClass;                              \
  using Self = Class;                                  \
  static constexpr const char* kTypeName = #Class;     \
  static constexpr bool kIsRootType = false;           \
  static const ::engine::TypeInfo& StaticType();       \
  const ::engine::TypeInfo& GetType() const override { \
    return StaticType();                               \
  }                                                    \
  void Fields(::engine::FieldVisitor& v) override {    \
    Base::Fields(v);                                   \
    SB_DETAIL_VISIT_OWN_FIELDS(v);                     \
  }                                                    \
  SB_DETAIL_FIELD_LIST                                 \
  SB_DETAIL_METHOD_LIST                                \
  SB_DETAIL_CLASS_FIELD_LIST                           \
                                                       \
 private:

// In the class's source file: SB_DEFINE_COMPONENT(GameManager);
#define SB_DEFINE_COMPONENT(Class)                                                       \
  const ::engine::TypeInfo& Class::StaticType() {                                        \
    static const ::engine::TypeInfo type = ::engine::MakeTypeInfo<Class, Class::Base>(); \
    return type;                                                                         \
  }                                                                                      \
  static_assert(true)

// Names every creatable component class, for scene files and the console.
class TypeRegistry {
 public:
  template <class T>
  void Add() {
    Add(T::StaticType());
  }
  void Add(const TypeInfo& type) { types_[type.name()] = &type; }
  const TypeInfo* Find(std::string_view name) const;
  // That class or one of the registered classes' base classes (an abstract base, say), or null.
  const TypeInfo* FindWithBases(std::string_view name) const;
  std::vector<const TypeInfo*> All() const;

 private:
  std::map<std::string, const TypeInfo*, std::less<>> types_;
};

}  // namespace engine
