/*
 * Turns the live value of a field into the text a scene file holds for it, and compares two fields
 * for equality. FieldText builds a Writer for one call; Write picks the Of overload that matches
 * what the field points at, and lists and records come back through Write until plain values are
 * reached. Records with the shape of a wired call take a path of their own. References are checked
 * while they are written, so that the text leads back to the same object, and a value that cannot
 * be written throws UnwritableValue instead of returning partial text.
 */
#include "engine/scenefile/field_text.h"

#include <charconv>
#include <cmath>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/type.h"
#include "engine/scenefile/json_fields.h"
#include "engine/scenefile/scene_files.h"

namespace engine {

namespace {

// Compares names, their count and their order with what a default PersistentCall lists, collected
// once and kept. Field types and values play no part, so another record that lists the same names
// in the same order would be written as a call too.
bool IsCallRecord(const FieldCollector& fields) {
  static const std::vector<std::string> names = [] {
    PersistentCall call;
    FieldCollector collected;
    call.Fields(collected);
    std::vector<std::string> n;
    for (const auto& [name, ref] : collected.fields)
      n.push_back(name);
    return n;
  }();
  if (fields.fields.size() != names.size()) return false;
  for (size_t i = 0; i < names.size(); ++i)
    if (fields.fields[i].first != names[i]) return false;
  return true;
}

// Holds references to the scene and the files, so it must not outlive them; FieldText uses it as a
// temporary.
class Writer {
 public:
  Writer(const Scene& scene, const SceneFiles& files) : scene_(scene), files_(files) {}

  std::string Write(const FieldRef& field) {
    return std::visit([&](const auto& target) { return Of(target); }, field.target);
  }

 private:
  // Without a precision, to_chars gives the fewest digits that read back as the same float: 0.1f
  // becomes "0.1". A whole value gets no decimal point, 5.0f becomes "5", which Call has to allow
  // for. Infinity and NaN are refused because JSON has no spelling for them.
  static std::string Number(float f) {
    if (!std::isfinite(f))
      throw UnwritableValue("the number " + std::to_string(f) + " is not finite");
    if (f == 0) f = 0;  // no "-0"
    // The shortest form of a float takes at most 15 characters, as in "-1.17549435e-38", so the
    // conversion cannot run out of room and its error code is not looked at.
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, result.ptr);
  }
  static std::string Numbers(std::initializer_list<float> values) {
    std::string s = "[";
    for (float v : values)
      s += (s.size() > 1 ? ", " : "") + Number(v);
    return s + "]";
  }
  // Json's dump does the escaping and throws on bytes that are not UTF-8; the exception is turned
  // into the one type callers of FieldText expect for bad values.
  static std::string Quoted(const std::string& s) {
    try {
      return Json(s).dump();
    } catch (const Json::exception&) {
      throw UnwritableValue("holds text that is not UTF-8, which a file cannot hold");
    }
  }

  std::string Of(bool* b) { return *b ? "true" : "false"; }
  std::string Of(int32_t* i) { return std::to_string(*i); }
  std::string Of(float* f) { return Number(*f); }
  std::string Of(std::string* s) { return Quoted(*s); }
  std::string Of(Vector2* v) { return Numbers({v->x, v->y}); }
  std::string Of(Vector3* v) { return Numbers({v->x, v->y, v->z}); }
  std::string Of(Quaternion* q) {
    // Angles from a rotation carry rounding noise (9.999998); a ten-thousandth of a degree is
    // finer than any level needs.
    auto angle = [](float a) { return static_cast<float>(std::round(a * 1e4) / 1e4); };
    // Three angles are written, which the reader takes as Euler degrees. An angle of 9.999998
    // becomes 99999.98, rounds to 100000 and is written as 10.
    const Vector3 e = q->eulerAngles();
    return Numbers({angle(e.x), angle(e.y), angle(e.z)});
  }
  // An alpha of exactly 1 is left out, since the reader fills in 1 when it gets three numbers.
  std::string Of(Color* c) {
    return c->a == 1 ? Numbers({c->r, c->g, c->b}) : Numbers({c->r, c->g, c->b, c->a});
  }
  // When two names share a value, the earlier one is written. A value without a name is written as
  // a number, which the reader also accepts.
  std::string Of(const EnumField& f) {
    const int32_t value = f.get(f.slot);
    for (const EnumName& e : f.names)
      if (e.value == value) return Quoted(std::string(e.name));
    return std::to_string(value);
  }
  std::string Of(const RefField& f) { return Reference(f.get(f.slot), f.accepts, f.typeName); }
  std::string Of(const ListField& f) {
    std::string s = "[";
    for (size_t i = 0; i < f.size(f.list); ++i)
      s += (i ? ", " : "") + Write(f.element(f.list, i));
    return s + "]";
  }
  std::string Of(const RecordField& f) {
    FieldCollector fields;
    f.visit(f.record, fields);
    // Tested before the general forms, because a call is written with keys of its own and not with
    // its field names.
    if (IsCallRecord(fields)) return Call(fields);
    // An event and its calls: written as the list itself.
    if (fields.fields.size() == 1 &&
        std::holds_alternative<ListField>(fields.fields[0].second.target))
      return Write(fields.fields[0].second);
    std::string s = "{";
    for (const auto& [name, ref] : fields.fields)
      s += (s.size() > 1 ? ", " : "") + Quoted(name) + ": " + Write(ref);
    return s + "}";
  }

  // An object, a component or a template as a reference that reads back as that same thing in
  // a field that takes what `accepts` takes (null: any object).
  std::string Reference(Object* target, bool (*accepts)(const Object*),
                        std::string_view fieldType = Object::kTypeName) {
    if (!target) return "null";
    // Only game objects have a path, so a component is first written as its object; the tests
    // further down decide whether that is enough to find the component again.
    auto* component = dynamic_cast<Component*>(target);
    auto* object = component ? &component->gameObject() : dynamic_cast<GameObject*>(target);
    if (!object) {
      const SceneFiles::AssetName* asset = files_.AssetNameOf(*target);
      if (!asset) throw UnwritableValue("refers to an asset that no manifest declares");
      std::string s = "{\"asset\": " + Quoted(asset->name);
      // The reader falls back on the field's own type name when "type" is absent, so the key is
      // needed only where the two differ.
      if (asset->type != fieldType) s += ", \"type\": " + Quoted(asset->type);
      return s + "}";
    }
    std::string written;
    // Objects that share a path cannot be told apart in a file, so the path is looked up again and
    // must lead back to this very object.
    if (&object->scene() == &scene_) {
      written = object->path();
      if (scene_.FindByPath(written) != object)
        throw UnwritableValue("refers to " + written + ", which another object's path names too");
      written = Quoted(written);
    } else {
      // A prefab reference names just the file and reads back as the template itself, so an object
      // with a parent cannot be written this way.
      const std::string file = files_.TemplateFileOf(*object);
      if (file.empty() || object->transform().parent())
        throw UnwritableValue("refers to " + object->path() + ", an object outside this scene");
      written = "{\"prefab\": " + Quoted(file) + "}";
    }
    // The reader passes the object it finds through AdaptObject with the same `accepts`. Doing so
    // here shows whether the short form lands on the target: a field for some component type can
    // hold the bare path of an object if that picks this component.
    const bool fits = accepts ? AdaptObject(object, accepts) == target : object == target;
    if (fits) return written;
    // The longer form is looked up by component type, so it works only for the component
    // GetComponent returns, not for a second one of that type. A leading brace marks a prefab
    // reference, which has no room for a component name.
    if (component && object->GetComponent(component->GetType()) == component) {
      if (written.front() == '{')
        throw UnwritableValue("refers to a component of a template, which a file cannot name");
      return "{\"ref\": " + written + ", \"component\": " + Quoted(component->GetType().name()) +
             "}";
    }
    throw UnwritableValue("refers to a " + (component ? component->GetType().name() : "object") +
                          " on " + object->path() + " that a file cannot name");
  }

  // {"target": ..., "component": ..., "method": ..., "argument": ...}
  std::string Call(const FieldCollector& fields) {
    auto named = [&](std::string_view name) -> const FieldRef& {
      for (const auto& [n, ref] : fields.fields)
        if (n == name) return ref;
      throw std::logic_error("no field " + std::string(name));
    };
    const RefField target = std::get<RefField>(named("target").target);
    Object* callee = target.get(target.slot);
    std::string s = "{\"target\": ";
    if (auto* c = dynamic_cast<Component*>(callee)) {
      // The object and the component go under separate keys here, so a component of a template can
      // be a target although Reference refuses to write one.
      s += Reference(&c->gameObject(), nullptr) + ", \"component\": " + Quoted(c->GetType().name());
      if (c->gameObject().GetComponent(c->GetType()) != c)
        throw UnwritableValue("a wired call on a second " + c->GetType().name() +
                              " of one object cannot be written");
    } else {
      s += Reference(callee, nullptr);
    }
    s += ", \"method\": " + Write(named("method"));
    const std::string kind = *std::get<std::string*>(named("argumentKind").target);
    if (kind == "bool") s += ", \"argument\": " + Write(named("boolArgument"));
    if (kind == "int") s += ", \"argument\": " + Write(named("intArgument"));
    if (kind == "float") {
      // A whole number would read back as an int.
      std::string n = Write(named("floatArgument"));
      // "5" becomes "5.0", while "2.5" and "1e+20" already show that they are not whole.
      if (n.find_first_of(".e") == std::string::npos) n += ".0";
      s += ", \"argument\": " + n;
    }
    if (kind == "string") s += ", \"argument\": " + Write(named("stringArgument"));
    if (kind == "object") {
      const RefField arg = std::get<RefField>(named("objectArgument").target);
      const std::string ref = Reference(arg.get(arg.slot), nullptr);
      // A bare quoted path would be read back as a string argument, so it is wrapped as a "ref".
      // Null and the brace forms already read as objects.
      s += ", \"argument\": " + (ref.front() == '"' ? "{\"ref\": " + ref + "}" : ref);
    }
    if (*std::get<bool*>(named("passValue").target)) s += ", \"passValue\": true";
    return s + "}";
  }

  const Scene& scene_;
  const SceneFiles& files_;
};

}  // namespace

std::string FieldText(const FieldRef& field, const Scene& scene, const SceneFiles& files) {
  return Writer(scene, files).Write(field);
}

// Works on live values without writing them as text. Floats are compared exactly, with no
// tolerance, and record fields are paired by position, not by name, so both sides should come from
// the same type.
bool SameValue(const FieldRef& a, const FieldRef& b) {
  if (a.target.index() != b.target.index()) return false;
  return std::visit(
      [&b](const auto& x) -> bool {
        using T = std::decay_t<decltype(x)>;
        // The equal indexes checked above guarantee that b holds the same alternative, so this get
        // cannot throw.
        const T& y = std::get<T>(b.target);
        if constexpr (std::is_same_v<T, RefField>) {
          return x.get(x.slot) == y.get(y.slot);
        } else if constexpr (std::is_same_v<T, EnumField>) {
          return x.get(x.slot) == y.get(y.slot);
        } else if constexpr (std::is_same_v<T, ListField>) {
          // Sizes are compared first, so each index below exists in both lists.
          if (x.size(x.list) != y.size(y.list)) return false;
          for (size_t i = 0; i < x.size(x.list); ++i)
            if (!SameValue(x.element(x.list, i), y.element(y.list, i))) return false;
          return true;
        } else if constexpr (std::is_same_v<T, RecordField>) {
          FieldCollector xs, ys;
          x.visit(x.record, xs);
          y.visit(y.record, ys);
          if (xs.fields.size() != ys.fields.size()) return false;
          for (size_t i = 0; i < xs.fields.size(); ++i)
            if (!SameValue(xs.fields[i].second, ys.fields[i].second)) return false;
          return true;
        } else {
          return *x == *y;
        }
      },
      a.target);
}

}  // namespace engine
