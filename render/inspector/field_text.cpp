/*
 * Turns a component's fields into text and back, and finds a field from a dotted path. FindField
 * walks from the component through records and lists to one FieldRef; FieldText and WriteFieldText
 * then visit that reference's variant, with an overload for each kind of field. The small Read
 * helpers return nothing unless the entire text fits, so the writer can refuse before it touches
 * the field. No state is kept here: writes go straight to the value or the setter that the
 * FieldRef carries.
 */
#include "render/inspector/field_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace render {

namespace {

std::string Number(float f) {
  if (f == 0) return "0";  // -0 too
  // The shortest text that reads back as the same float.
  char buffer[32];
  // to_chars gives 0.1f as "0.1", where to_string would give "0.100000". NaN and infinity come out
  // as words, which ReadFloat refuses to read back.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, f);
  return error == std::errc() ? std::string(buffer, end) : std::to_string(f);
}

// The comma goes in front of each number but the first: {1, 0.5, 0} becomes "1,0.5,0". Testing out
// for emptiness works because Number does not return an empty string.
std::string Numbers(std::initializer_list<float> values) {
  std::string out;
  for (float v : values)
    out += (out.empty() ? "" : ",") + Number(v);
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

// from_chars skips no spaces and refuses a leading plus, so both are removed first. It also stops
// quietly at the first character it cannot use, hence the check on end: "12" gives 12, "1.5" stops
// at the point and is refused, and "2147483648" fails as out of range.
std::optional<int32_t> ReadInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ReadFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts "inf" and "nan" as numbers; the isfinite test keeps them out of the fields.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

// "1,2,3" (or "1, 2, 3", "(1,2,3)") as exactly `count` numbers.
std::optional<std::vector<float>> ReadNumbers(std::string_view text, size_t count) {
  text = Trim(text);
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
    text = text.substr(1, text.size() - 2);
  std::vector<float> out;
  // A round reads up to the next comma, and the last one runs to the end. For "1, 2, 3" the parts
  // are "1", " 2" and " 3", which ReadFloat trims. An empty part, as in "1,,3" or "1,2,", makes
  // the entire text fail.
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    auto part =
        ReadFloat(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (!part) return std::nullopt;
    out.push_back(*part);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (out.size() != count) return std::nullopt;
  return out;
}

// The words are matched in lower case only, so "True" is refused.
std::optional<bool> ReadBool(std::string_view text) {
  text = Trim(text);
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

// A component is written as its object's path, a colon and its type name, the form FindObject
// takes apart again. An object that is neither null, a game object nor a component shows as
// "(asset)", whichever it is.
std::string ObjectText(const engine::Object* object) {
  if (!object) return "null";
  if (auto* go = dynamic_cast<const engine::GameObject*>(object)) return go->path();
  if (auto* c = dynamic_cast<const engine::Component*>(object))
    return c->gameObject().path() + ":" + c->GetType().name();
  return "(asset)";
}

// The object a path names in the loaded scenes: "/A/B" or "/A/B:Class".
engine::Object* FindObject(engine::Engine& engine, std::string_view text) {
  // Without a colon, find gives npos and substr(0, npos) is the whole text. "/A/B:Door" splits
  // into "/A/B" and "Door".
  const size_t colon = text.find(':');
  const std::string_view path = text.substr(0, colon);
  for (engine::Scene* scene : engine.scenes().loadedScenes()) {
    engine::GameObject* object = scene->FindByPath(path);
    if (!object) continue;
    if (colon == std::string_view::npos) return object;
    const std::string_view type = text.substr(colon + 1);
    for (const auto& c : object->components())
      if (c->GetType().name() == type) return c.get();
    // The first scene that has the path decides: if its object lacks the component, later scenes
    // are not tried.
    return nullptr;
  }
  return nullptr;
}

// Picks the field called wanted out of a walk over the fields. Visit has no way to end the walk,
// so the test on found keeps the first match if the name comes again. wanted is a view, so the
// string behind it must live until the walk is over.
struct Finder final : engine::FieldVisitor {
  std::string_view wanted;
  std::optional<engine::FieldRef> found;
  void Visit(std::string_view name, engine::FieldRef field) override {
    if (!found && name == wanted) found = field;
  }
};

// One step down a dotted path: a record's field or a list's element.
std::optional<engine::FieldRef> Step(const engine::FieldRef& field, std::string_view name) {
  if (auto* record = std::get_if<engine::RecordField>(&field.target)) {
    Finder finder;
    finder.wanted = name;
    record->visit(record->record, finder);
    return finder.found;
  }
  if (auto* list = std::get_if<engine::ListField>(&field.target)) {
    auto index = ReadInt(name);
    // A list step must be a whole number from 0 to size - 1: with three elements "2" is the last
    // that works, while "3", "-1" and "first" give nothing. The sign is tested before the cast,
    // which would turn a negative index into a huge size_t.
    if (!index || *index < 0 || static_cast<size_t>(*index) >= list->size(list->list))
      return std::nullopt;
    return list->element(list->list, static_cast<size_t>(*index));
  }
  // Plain values, references and enums have nothing to step into, so a path that goes on past one
  // finds nothing.
  return std::nullopt;
}

}  // namespace

// std::visit must be able to call Texts with each kind the variant can hold, so a new kind of
// field needs an overload both here and in WriteFieldText before the code compiles.
std::string FieldText(const engine::FieldRef& field) {
  struct Texts {
    std::string operator()(bool* b) const { return *b ? "true" : "false"; }
    std::string operator()(int32_t* i) const { return std::to_string(*i); }
    std::string operator()(float* f) const { return Number(*f); }
    std::string operator()(std::string* s) const { return *s; }
    std::string operator()(engine::Vector2* v) const { return Numbers({v->x, v->y}); }
    std::string operator()(engine::Vector3* v) const { return Numbers({v->x, v->y, v->z}); }
    // Shown as three Euler angles, not the four stored components; WriteFieldText takes the angles
    // back in the same order.
    std::string operator()(engine::Quaternion* q) const {
      const engine::Vector3 e = q->eulerAngles();
      return Numbers({e.x, e.y, e.z});
    }
    std::string operator()(engine::Color* c) const { return Numbers({c->r, c->g, c->b, c->a}); }
    std::string operator()(const engine::RefField& r) const { return ObjectText(r.get(r.slot)); }
    std::string operator()(const engine::ListField& l) const {
      return "[" + std::to_string(l.size(l.list)) + "]";
    }
    std::string operator()(const engine::RecordField&) const { return "{...}"; }
    std::string operator()(const engine::EnumField& e) const {
      const int32_t value = e.get(e.slot);
      // Where two names share a value, the first in the list is shown. A value without a name
      // shows as its number, which WriteFieldText accepts too.
      for (const engine::EnumName& n : e.names)
        if (n.value == value) return std::string(n.name);
      return std::to_string(value);
    }
  };
  return std::visit(Texts{}, field.target);
}

std::string WriteFieldText(const engine::FieldRef& field, std::string_view text,
                           engine::Engine& engine) {
  // The overloads parse first and assign only once the parse has succeeded, which is what leaves
  // the field untouched by a bad text. Keep that order when adding a kind.
  struct Writer {
    std::string_view text;
    engine::Engine& engine;

    std::string Takes(const std::string& what) const {
      return "the field takes " + what + ", not '" + std::string(text) + "'";
    }

    std::string operator()(bool* b) const {
      auto v = ReadBool(text);
      if (!v) return Takes("a bool: true or false");
      *b = *v;
      return "";
    }
    std::string operator()(int32_t* i) const {
      auto v = ReadInt(text);
      if (!v) return Takes("a whole number");
      *i = *v;
      return "";
    }
    std::string operator()(float* f) const {
      auto v = ReadFloat(text);
      if (!v) return Takes("a number");
      *f = *v;
      return "";
    }
    // Taken as typed, without trimming: spaces at either end become part of the value, and an
    // empty text empties the string.
    std::string operator()(std::string* s) const {
      *s = std::string(text);
      return "";
    }
    std::string operator()(engine::Vector2* v) const {
      auto n = ReadNumbers(text, 2);
      if (!n) return Takes("a vector: x,y");
      *v = {(*n)[0], (*n)[1]};
      return "";
    }
    std::string operator()(engine::Vector3* v) const {
      auto n = ReadNumbers(text, 3);
      if (!n) return Takes("a vector: x,y,z");
      *v = {(*n)[0], (*n)[1], (*n)[2]};
      return "";
    }
    std::string operator()(engine::Quaternion* q) const {
      auto n = ReadNumbers(text, 3);
      if (!n) return Takes("a rotation: Euler angles x,y,z in degrees");
      *q = engine::Quaternion::Euler({(*n)[0], (*n)[1], (*n)[2]});
      return "";
    }
    std::string operator()(engine::Color* c) const {
      auto n = ReadNumbers(text, 4);
      // Three numbers are a colour with alpha 1: "1,0.5,0" fails as four numbers, passes as three
      // and is stored as 1,0.5,0,1.
      if (!n && (n = ReadNumbers(text, 3))) n->push_back(1);
      if (!n) return Takes("a colour: r,g,b or r,g,b,a");
      *c = {(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
      return "";
    }
    std::string operator()(const engine::RefField& r) const {
      const std::string_view wanted = Trim(text);
      // An empty text clears the reference, just as "null" does.
      if (wanted == "null" || wanted.empty()) {
        r.set(r.slot, nullptr);
        return "";
      }
      engine::Object* object = FindObject(engine, wanted);
      if (!object) return "no object " + std::string(wanted) + " in the loaded scenes";
      // The object at the path need not be of the type the field accepts. It is what AdaptObject
      // returns, not the object found, that is stored; null is reported as a misfit and the slot
      // stays as it was.
      engine::Object* fitting = engine::AdaptObject(object, r.accepts);
      if (!fitting) return std::string(wanted) + " is no " + r.typeName;
      r.set(r.slot, fitting);
      return "";
    }
    std::string operator()(const engine::ListField&) const {
      return "a list: edit its elements one by one";
    }
    std::string operator()(const engine::RecordField&) const {
      return "a record: edit its fields one by one";
    }
    std::string operator()(const engine::EnumField& e) const {
      const std::string_view wanted = Trim(text);
      // Names are tried before numbers. A number is not checked against the names, so a value that
      // has none can be set.
      for (const engine::EnumName& n : e.names)
        if (n.name == wanted) {
          e.set(e.slot, n.value);
          return "";
        }
      if (auto v = ReadInt(wanted)) {
        e.set(e.slot, *v);
        return "";
      }
      std::string members;
      for (const engine::EnumName& n : e.names)
        members += (members.empty() ? "" : ", ") + std::string(n.name);
      return Takes(members.empty() ? "a number" : "one of " + members);
    }
  };
  return std::visit(Writer{text, engine}, field.target);
}

// The first name is looked up among the component's own fields, and the names after it go through
// Step. For "waypoints.2" dot is 9: the Finder looks for "waypoints", then Step gets "2".
std::optional<engine::FieldRef> FindField(engine::Component& component, std::string_view path) {
  const size_t dot = path.find('.');
  Finder finder;
  finder.wanted = path.substr(0, dot);
  component.Fields(finder);
  std::optional<engine::FieldRef> at = finder.found;
  // start is the position of the dot before the next name. For "a.b.c" it goes 1, 3, npos, handing
  // Step "b" and then "c"; a path without a dot skips the loop. A failed step empties at, which
  // ends the walk.
  for (size_t start = dot; at && start != std::string_view::npos;) {
    const size_t next = path.find('.', start + 1);
    at =
        Step(*at, path.substr(start + 1, next == std::string_view::npos ? next : next - start - 1));
    start = next;
  }
  return at;
}

}  // namespace render
