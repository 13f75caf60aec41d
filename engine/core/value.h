#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {

// A loosely typed value passed to operations called by name (delayed calls, messages, controls
// wired in scene files, the console) and returned from them.
using Value = std::variant<std::monostate, bool, int32_t, float, std::string, Vector3, Ref<Object>>;

std::string ToString(const Value& value);
const char* KindName(const Value& value);

// Conversions between Value and C++ parameter types. FromValue returns nothing when the value
// cannot stand for the type; ints widen to floats, and a component stands for its object.
template <class T>
struct ValueCodec;

template <>
struct ValueCodec<bool> {
  static std::optional<bool> From(const Value& v);
  static Value To(bool b) { return b; }
};
template <>
struct ValueCodec<int32_t> {
  static std::optional<int32_t> From(const Value& v);
  static Value To(int32_t i) { return i; }
};
template <>
struct ValueCodec<float> {
  static std::optional<float> From(const Value& v);
  static Value To(float f) { return f; }
};
template <>
struct ValueCodec<std::string> {
  static std::optional<std::string> From(const Value& v);
  static Value To(std::string s) { return s; }
};
template <>
struct ValueCodec<Vector3> {
  static std::optional<Vector3> From(const Value& v);
  static Value To(Vector3 x) { return x; }
};

// Resolves an object handle to the wanted type: the object itself, its scene object, or a
// component of that scene object. Defined with the scene object.
Object* AdaptObject(Object* object, bool (*accepts)(const Object*));

template <class T>
struct ValueCodec<Ref<T>> {
  static std::optional<Ref<T>> From(const Value& v) {
    if (std::holds_alternative<std::monostate>(v)) return Ref<T>();
    auto* ref = std::get_if<Ref<Object>>(&v);
    if (!ref) return std::nullopt;
    if (!ref->get()) return Ref<T>();
    Object* adapted = AdaptObject(
        ref->get(), [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; });
    if (!adapted) return std::nullopt;
    return Ref<T>(dynamic_cast<T*>(adapted));
  }
  static Value To(const Ref<T>& r) { return Ref<Object>(r.get()); }
};

template <class T>
requires std::is_enum_v<T>
struct ValueCodec<T> {
  static std::optional<T> From(const Value& v) {
    auto i = ValueCodec<int32_t>::From(v);
    if (!i) return std::nullopt;
    return static_cast<T>(*i);
  }
  static Value To(T e) { return static_cast<int32_t>(e); }
};

}  // namespace engine
