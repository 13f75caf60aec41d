/*
 * Turns loosely typed values into text and into the C++ types that methods called by name expect.
 * Each From yields an empty optional when the held kind does not fit, which MethodTable reports as
 * BadCall. Among the conversions here, only ints and floats stand in for each other.
 */
#include "engine/core/value.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string ToString(const Value& value) {
  struct Printer {
    std::string operator()(std::monostate) const { return "(none)"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      char buf[64];
      // %g keeps six significant digits: 0.5 prints as 0.5, 1234567 as 1.23457e+06.
      std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
      return buf;
    }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(Vector3 v) const {
      return (*this)(v.x) + "," + (*this)(v.y) + "," + (*this)(v.z);
    }
    std::string operator()(const Ref<Object>& r) const { return r ? "(object)" : "(null)"; }
  };
  return std::visit(Printer{}, value);
}

const char* KindName(const Value& value) {
  // Indexed by the variant's alternative, so the order must match Value: index 3 is float.
  static constexpr const char* kNames[] = {"nothing", "bool",   "int",   "float",
                                           "string",  "vector", "object"};
  return kNames[value.index()];
}

std::optional<bool> ValueCodec<bool>::From(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  return std::nullopt;
}

std::optional<int32_t> ValueCodec<int32_t>::From(const Value& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) {
    // A float passes only if it is whole and below 2^31 in magnitude: 3.0 gives 3, 2.5 gives
    // nothing. NaN fails the first test and infinity the second, which keeps the cast defined.
    if (std::floor(*f) == *f && std::fabs(*f) < 2147483648.0f) return static_cast<int32_t>(*f);
  }
  return std::nullopt;
}

std::optional<float> ValueCodec<float>::From(const Value& v) {
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* i = std::get_if<int32_t>(&v)) return static_cast<float>(*i);
  return std::nullopt;
}

std::optional<std::string> ValueCodec<std::string>::From(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return std::nullopt;
}

std::optional<Vector3> ValueCodec<Vector3>::From(const Value& v) {
  if (auto* x = std::get_if<Vector3>(&v)) return *x;
  return std::nullopt;
}

}  // namespace engine
