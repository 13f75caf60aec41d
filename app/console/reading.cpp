/*
 * Turns what a REF resolved to into a Reading, and Readings into text. Read chooses between
 * ReadField and ReadValue by the kind of place; ReadField calls itself for the elements of lists
 * and records, so a Reading can be a tree. Plain values are copied, but an object stays a handle,
 * and its plain value is looked up only when Plain or the formatting asks for it. Format and
 * Substitution share FormatWith and differ in its two flags.
 */
#include "app/console/reading.h"

#include <cmath>

#include "app/console/engine_fields.h"
#include "app/console/script_text.h"
#include "engine/assets/texture.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace console {

Reading::Reading() = default;
Reading::Reading(const Reading&) = default;
Reading::Reading(Reading&&) noexcept = default;
Reading& Reading::operator=(const Reading&) = default;
Reading& Reading::operator=(Reading&&) noexcept = default;
Reading::~Reading() = default;

// Follows handles one step. Null covers several cases: an empty handle, a field that is no handle,
// and an engine-held value of another type. Callers that must tell these apart also ask
// NamesObject.
engine::Object* ObjectOf(const Place& place) {
  switch (place.kind) {
    case Place::Kind::Object:
      return place.object.get();
    case Place::Kind::Field:
      if (auto* ref = std::get_if<engine::RefField>(&place.field.target))
        return ref->get(ref->slot);
      return nullptr;
    case Place::Kind::Pseudo: {
      // Calls the getter, so the answer is the value at this moment.
      engine::Value v = place.pseudo.get();
      if (auto* ref = std::get_if<engine::Ref<engine::Object>>(&v)) return ref->get();
      return nullptr;
    }
  }
  return nullptr;
}

// A handle field is judged by its type, so it counts even when empty. An engine-held value shows
// its type only through what it yields, so it counts only while it yields an object.
bool NamesObject(const Place& place) {
  if (place.kind == Place::Kind::Object) return true;
  if (place.kind == Place::Kind::Field)
    return std::holds_alternative<engine::RefField>(place.field.target);
  return ObjectOf(place) != nullptr;
}

namespace {

Reading Vector(std::initializer_list<float> values) {
  Reading r;
  r.kind = Reading::Kind::Vector;
  r.v = values;
  return r;
}

Reading OfObject(engine::Object* object) {
  Reading r;
  r.kind = Reading::Kind::Object;
  r.object = engine::Ref<engine::Object>(object);
  return r;
}

// Receives a record's fields one by one from the record's own visit function and appends them in
// that order. It writes into a Reading it does not own, which must outlive the visit.
class RecordReader final : public engine::FieldVisitor {
 public:
  explicit RecordReader(Reading& out) : out_(out) {}
  void Visit(std::string_view name, engine::FieldRef field) override {
    out_.items.emplace_back(std::string(name), ReadField(field));
  }

 private:
  Reading& out_;
};

}  // namespace

// Reads a slot by the type it holds. The slot pointers are dereferenced unchecked, so the
// component or record behind the field must still be alive.
Reading ReadField(const engine::FieldRef& field) {
  struct Reader {
    Reading operator()(bool* b) const {
      Reading r;
      r.kind = Reading::Kind::Bool;
      r.b = *b;
      return r;
    }
    Reading operator()(int32_t* i) const {
      Reading r;
      r.kind = Reading::Kind::Int;
      r.i = *i;
      return r;
    }
    Reading operator()(float* f) const {
      Reading r;
      r.kind = Reading::Kind::Float;
      r.f = *f;
      return r;
    }
    Reading operator()(std::string* s) const {
      Reading r;
      r.kind = Reading::Kind::String;
      r.s = *s;
      return r;
    }
    Reading operator()(engine::Vector2* v) const { return Vector({v->x, v->y}); }
    Reading operator()(engine::Vector3* v) const { return Vector({v->x, v->y, v->z}); }
    Reading operator()(engine::Quaternion* q) const { return Vector({q->x, q->y, q->z, q->w}); }
    Reading operator()(engine::Color* c) const { return Vector({c->r, c->g, c->b, c->a}); }
    Reading operator()(const engine::RefField& ref) const { return OfObject(ref.get(ref.slot)); }
    Reading operator()(const engine::ListField& list) const {
      Reading r;
      r.kind = Reading::Kind::List;
      const size_t n = list.size(list.list);
      // Elements get an empty name, since FormatWith prints names only for records. Each is read
      // like a field of its own, so lists of records or of lists work too.
      for (size_t i = 0; i < n; ++i)
        r.items.emplace_back("", ReadField(list.element(list.list, i)));
      return r;
    }
    Reading operator()(const engine::RecordField& record) const {
      Reading r;
      r.kind = Reading::Kind::Record;
      RecordReader reader(r);
      record.visit(record.record, reader);
      return r;
    }
    Reading operator()(const engine::EnumField& e) const {
      Reading r;
      r.kind = Reading::Kind::Enum;
      r.i = e.get(e.slot);
      r.members = e.names;
      // The text stays empty when no member has the value, and the formatting then shows the
      // number. If two members share the value, the last one in the list gives the name.
      for (const engine::EnumName& n : e.names)
        if (n.value == r.i) r.s = std::string(n.name);
      return r;
    }
  };
  return std::visit(Reader{}, field.target);
}

// The counterpart of ReadField for values passed by copy, such as operation results and
// engine-held values. The empty alternative becomes a default Reading.
Reading ReadValue(const engine::Value& value) {
  struct Reader {
    Reading operator()(std::monostate) const { return {}; }
    Reading operator()(bool b) const {
      Reading r;
      r.kind = Reading::Kind::Bool;
      r.b = b;
      return r;
    }
    Reading operator()(int32_t i) const {
      Reading r;
      r.kind = Reading::Kind::Int;
      r.i = i;
      return r;
    }
    Reading operator()(float f) const {
      Reading r;
      r.kind = Reading::Kind::Float;
      r.f = f;
      return r;
    }
    Reading operator()(const std::string& s) const {
      Reading r;
      r.kind = Reading::Kind::String;
      r.s = s;
      return r;
    }
    Reading operator()(engine::Vector3 v) const { return Vector({v.x, v.y, v.z}); }
    Reading operator()(const engine::Ref<engine::Object>& ref) const { return OfObject(ref.get()); }
  };
  return std::visit(Reader{}, value);
}

Reading Read(const Place& place) {
  switch (place.kind) {
    case Place::Kind::Object:
      return OfObject(place.object.get());
    case Place::Kind::Field:
      return ReadField(place.field);
    case Place::Kind::Pseudo:
      return ReadValue(place.pseudo.get());
  }
  return {};
}

// Replaces an object by the value that stands for it, such as a text's string. Readings of other
// kinds, null objects and objects without such a value come back unchanged, so callers can apply
// it to any Reading.
Reading Plain(const Reading& reading) {
  if (reading.kind != Reading::Kind::Object || !reading.object) return reading;
  auto plain = PlainPseudo(*reading.object.get());
  return plain ? ReadValue(plain->get()) : reading;
}

// Gives a scene object its path, a component that path with a colon and its class name, and a
// texture its quoted name. Other objects share one fixed word, so this text does not always
// identify an object.
std::string PathOf(const engine::Object& object) {
  if (auto* go = dynamic_cast<const engine::GameObject*>(&object)) return go->path();
  if (auto* c = dynamic_cast<const engine::Component*>(&object))
    return c->gameObject().path() + ":" + c->GetType().name();
  if (auto* texture = dynamic_cast<const engine::Texture2D*>(&object))
    return "Texture2D " + Quote(texture->name());
  return "(asset)";
}

namespace {

std::string FormatVector(const std::vector<float>& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i)
    out += (i ? "," : "") + FormatFloat(v[i]);
  return out;
}

// The active note is added only for Format; Substitution needs the bare path.
std::string FormatObject(engine::Object* object, bool forGet) {
  if (!object) return "null";
  if (auto* go = dynamic_cast<engine::GameObject*>(object)) {
    if (!forGet) return go->path();
    // Tells apart an object that is off itself from one whose own flag is on while the hierarchy
    // keeps it inactive.
    return go->path() + (go->activeInHierarchy() ? " (active)"
                         : go->activeSelf()      ? " (inactive: a parent is off)"
                                                 : " (inactive)");
  }
  return PathOf(*object);
}

// forGet adds the active note to scene objects, and quoteStrings puts texts in quotes. Both are
// passed down, except that list and record elements are always quoted.
std::string FormatWith(const Reading& r, bool forGet, bool quoteStrings) {
  switch (r.kind) {
    case Reading::Kind::None:
      return "(nothing)";
    case Reading::Kind::Bool:
      return r.b ? "true" : "false";
    case Reading::Kind::Int:
      return std::to_string(r.i);
    case Reading::Kind::Float:
      return FormatFloat(r.f);
    case Reading::Kind::String:
      return quoteStrings ? Quote(r.s) : r.s;
    case Reading::Kind::Vector:
      return FormatVector(r.v);
    case Reading::Kind::Enum:
      return r.s.empty() ? std::to_string(r.i) : r.s;
    case Reading::Kind::Object: {
      if (r.object) {
        // A component with a plain value prints as that value, so a handle to a label shows the
        // label's string. The recursion ends after one step, because it is entered only when the
        // plain value is not an object.
        Reading plain = Plain(r);
        // A scene object's plain value is its active flag; it still prints as itself.
        if (plain.kind != Reading::Kind::Object &&
            !dynamic_cast<engine::GameObject*>(r.object.get()))
          return FormatWith(plain, forGet, quoteStrings);
      }
      return FormatObject(r.object.get(), forGet);
    }
    case Reading::Kind::List: {
      // Strings inside are quoted whatever the caller asked for; otherwise a single element "a, b"
      // would look like two.
      std::string out = "[";
      for (size_t i = 0; i < r.items.size(); ++i)
        out += (i ? ", " : "") + FormatWith(r.items[i].second, forGet, true);
      return out + "]";
    }
    case Reading::Kind::Record: {
      std::string out = "{";
      for (size_t i = 0; i < r.items.size(); ++i)
        out +=
            (i ? ", " : "") + r.items[i].first + ": " + FormatWith(r.items[i].second, forGet, true);
      return out + "}";
    }
  }
  return "?";
}

}  // namespace

std::string Format(const Reading& reading) {
  return FormatWith(reading, true, true);
}

// Outside quotes, a text gets its own quotes so that it remains a text in the script line. Inside
// quotes it is first formatted bare.
std::string Substitution(const Reading& reading, bool insideQuotes) {
  std::string text = FormatWith(reading, false, !insideQuotes);
  if (!insideQuotes) return text;
  // Keep the surrounding quoted text well formed.
  std::string quoted = Quote(text);
  return quoted.substr(1, quoted.size() - 2);
}

// The words carry their article so that they fit straight into a message.
const char* KindName(Reading::Kind kind) {
  switch (kind) {
    case Reading::Kind::None:
      return "nothing";
    case Reading::Kind::Bool:
      return "a bool";
    case Reading::Kind::Int:
      return "an int";
    case Reading::Kind::Float:
      return "a float";
    case Reading::Kind::String:
      return "a text";
    case Reading::Kind::Vector:
      return "a vector";
    case Reading::Kind::Enum:
      return "an enum";
    case Reading::Kind::Object:
      return "an object";
    case Reading::Kind::List:
      return "a list";
    case Reading::Kind::Record:
      return "a record";
  }
  return "?";
}

}  // namespace console
