#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/console/place.h"
#include "engine/core/fields.h"
#include "engine/core/value.h"

namespace console {

// A value read from a place, in a form the console can print and compare.
struct Reading {
  enum class Kind { None, Bool, Int, Float, String, Vector, Enum, Object, List, Record };
  Kind kind = Kind::None;
  bool b = false;
  int32_t i = 0;  // also an enum's number
  float f = 0;
  std::string s;                              // also an enum's member name (empty when unnamed)
  std::span<const engine::EnumName> members;  // an enum's members
  std::vector<float> v;
  engine::Ref<engine::Object> object;
  std::vector<std::pair<std::string, Reading>> items;  // list elements (unnamed) or record fields

  // Defined where Reading is complete: clang does not take a list of pairs holding the type
  // being defined otherwise.
  Reading();
  Reading(const Reading&);
  Reading(Reading&&) noexcept;
  Reading& operator=(const Reading&);
  Reading& operator=(Reading&&) noexcept;
  ~Reading();
};

Reading Read(const Place& place);
Reading ReadField(const engine::FieldRef& field);
Reading ReadValue(const engine::Value& value);

// The plain value of an object: a text's string, an image's fill, a button's interactable flag, a
// slider's value, a scene object's active flag. Other readings are returned as they are.
Reading Plain(const Reading& reading);

// As `get` prints it: texts quoted, scene objects with their path and state.
std::string Format(const Reading& reading);
// As {REF} puts it into a line: inside a quoted text the bare text, outside it a word the console
// reads back (texts quoted, objects by path).
std::string Substitution(const Reading& reading, bool insideQuotes);

// "/Canvas/Panel" for a scene object, "/Canvas/Panel:Image" for a component.
std::string PathOf(const engine::Object& object);
const char* KindName(Reading::Kind kind);

}  // namespace console
