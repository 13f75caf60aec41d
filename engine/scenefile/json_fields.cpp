/*
 * Reads JSON values into live fields and words the errors for values that do not fit. ReadField
 * builds a ValueReader, which picks an Into overload by the kind of field; lists call Read for
 * their elements, and records go through a JsonFieldReader whose Visit calls ReadField again. The
 * path grows on the way down, as in "wheels[2].radius", so a message can name the exact spot.
 * References are first resolved through the ReferenceResolver and then fitted to the type the
 * field accepts. The first mistake throws, and fields filled before it keep their new values.
 */
#include "engine/scenefile/json_fields.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/type.h"

namespace engine {

// Empty parts vanish together with their separators. File "a.json", subject "object '/Player'",
// field "speed" and problem "is missing" give "a.json: object '/Player', field 'speed': is
// missing"; without subject and field it is "a.json: is missing".
std::string SceneFileMessage(std::string_view file, std::string_view subject,
                             std::string_view field, std::string_view problem) {
  std::string m(file);
  m += ": ";
  if (!subject.empty()) m += subject;
  if (!field.empty()) {
    if (!subject.empty()) m += ", ";
    m += "field '";
    m += field;
    m += "'";
  }
  if (!subject.empty() || !field.empty()) m += ": ";
  m += problem;
  return m;
}

void FailAt(const ReadSite& site, std::string_view field, std::string_view problem) {
  throw SceneFileError(SceneFileMessage(site.file, site.subject, field, problem));
}

std::string Shown(const Json& value) {
  std::string s = value.dump();
  // 45 bytes and three dots make 48, so the result never exceeds the limit that is tested.
  if (s.size() > 48) s = s.substr(0, 45) + "...";
  return s;
}

namespace {

// The names PersistentCall lists, which is how a wired call is told from other records.
const std::vector<std::string>& CallFieldNames() {
  // Collected on first use from a default call, so the list follows the class when its fields
  // change.
  static const std::vector<std::string> names = [] {
    PersistentCall call;
    FieldCollector fields;
    call.Fields(fields);
    std::vector<std::string> n;
    for (const auto& [name, ref] : fields.fields)
      n.push_back(name);
    return n;
  }();
  return names;
}

// Count and order must match as well as the names; the field types are not compared.
bool IsCall(const FieldCollector& fields) {
  const auto& names = CallFieldNames();
  if (fields.fields.size() != names.size()) return false;
  for (size_t i = 0; i < names.size(); ++i)
    if (fields.fields[i].first != names[i]) return false;
  return true;
}

// The returned copy still points at the record's own slot, so Call can write into the record
// through it.
FieldRef Named(const FieldCollector& fields, std::string_view name) {
  for (const auto& [n, ref] : fields.fields)
    if (n == name) return ref;
  throw std::logic_error("no field " + std::string(name));
}

// The scene object itself, or the one a component belongs to; null for assets.
GameObject* OwnerOf(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
  return nullptr;
}

// Gives 0 to 15, or -1 for other characters, which the color reader uses to refuse a string before
// it computes with the digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Lives for one ReadField call and only refers to the resolver and the site, so both must outlast
// it.
class ValueReader {
 public:
  ValueReader(ReferenceResolver& refs, const ReadSite& site) : refs_(refs), site_(site) {}

  void Read(const Json& j, const FieldRef& field, const std::string& path) {
    std::visit([&](const auto& target) { Into(j, target, path); }, field.target);
  }

  // What a reference as written names, before it is fitted to the field's type.
  Object* Resolve(const Json& j, const std::string& path, std::string_view fieldType) {
    // A string needs its "#" or "/" here; a plain "door" falls through to the failure at the end,
    // though it is accepted as an id inside {"ref": ...}.
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      if (s.starts_with('#')) return ById(s.substr(1), path);
      if (s.starts_with('/')) return ByPath(s, path);
    } else if (j.is_object()) {
      // Checked before the form is worked out, so that a misspelt key is named in the message
      // instead of ending in the general one.
      for (const auto& [key, value] : j.items())
        if (key != "ref" && key != "component" && key != "asset" && key != "type" &&
            key != "prefab")
          Fail(path, "unknown key '" + key + "' in a reference");
      // Exactly one of the three kinds must be present. None, or two together, reaches the general
      // failure at the end.
      const int kinds = static_cast<int>(j.contains("ref")) +
                        static_cast<int>(j.contains("asset")) +
                        static_cast<int>(j.contains("prefab"));
      if (kinds == 1 && j.contains("ref")) return ByRef(j, path);
      if (kinds == 1 && j.contains("asset") && !j.contains("component")) {
        const std::string name = String(j["asset"], path + ".asset");
        // The field's type says which kind of asset is meant. A field of the base Object type
        // cannot say so, and neither can a call's target or argument, which pass that same type
        // name; there the "type" key is required.
        std::string type(fieldType);
        if (j.contains("type"))
          type = String(j["type"], path + ".type");
        else if (type == Object::kTypeName)
          Fail(path, "an asset reference here needs its \"type\"");
        Object* asset = refs_.FindAsset(type, name);
        if (!asset) Fail(path, "no " + type + " asset named '" + name + "'");
        return asset;
      }
      if (kinds == 1 && j.contains("prefab") && !j.contains("component") && !j.contains("type"))
        return &refs_.Template(String(j["prefab"], path + ".prefab"), site_, path);
    }
    // All forms that matched nothing above end here. Fail never returns, which is why no return
    // follows.
    Fail(path,
         "expects a reference (\"#id\", \"/path\", {\"ref\": ...}, {\"asset\": ...} or "
         "{\"prefab\": ...}), got " +
             Shown(j));
  }

  [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
    FailAt(site_, path, problem);
  }

  std::string String(const Json& j, const std::string& path) const {
    if (!j.is_string()) Fail(path, "expects a string, got " + Shown(j));
    return j.get<std::string>();
  }

  int32_t Int(const Json& j, const std::string& path) const {
    if (!j.is_number_integer()) Fail(path, "expects a whole number, got " + Shown(j));
    // The parser keeps non-negative whole numbers as unsigned, and one above the int64 range would
    // turn negative if it were read as int64, so each sign gets its own test. 3000000000 is
    // refused here, and 2.0 was already refused above as not whole.
    const bool fits = j.is_number_unsigned()
                          ? j.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                          : j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX;
    if (!fits) Fail(path, Shown(j) + " is out of range for a 32-bit whole number");
    return static_cast<int32_t>(j.get<int64_t>());
  }

  float Float(const Json& j, const std::string& path) const {
    if (!j.is_number()) Fail(path, "expects a number, got " + Shown(j));
    // A number may fit a double and still be too large for a float: 1e39 becomes infinity here and
    // is refused below.
    const float f = static_cast<float>(j.get<double>());
    if (!std::isfinite(f)) Fail(path, Shown(j) + " is out of range for a number");
    return f;
  }

  // Fits an object to what the field accepts: itself, its scene object or one of its components.
  Object* Fit(Object* target, const Json& written, const RefField& field,
              const std::string& path) const {
    // Null from AdaptObject means the object neither is nor has what the field accepts. A JSON
    // null does not come this way, as the reference overload of Into handles it first.
    Object* fitted = target ? AdaptObject(target, field.accepts) : nullptr;
    if (!fitted)
      Fail(path, "expects a " + std::string(field.typeName) + ", and " + Shown(written) +
                     " neither is one nor has one");
    return fitted;
  }

 private:
  Object* ById(const std::string& id, const std::string& path) {
    Object* o = refs_.FindId(id);
    if (!o) Fail(path, "no object or component with id '" + id + "' in this file");
    return o;
  }

  Object* ByPath(const std::string& p, const std::string& path) {
    GameObject* o = refs_.FindPath(p);
    if (!o) Fail(path, "no object at path '" + p + "' in this file");
    return o;
  }

  Object* ByRef(const Json& j, const std::string& path) {
    // Resolve lets "type" through because asset references use it, so it has to be refused here
    // for a "ref".
    if (j.contains("type")) Fail(path, "unknown key 'type' in a reference");
    const std::string ref = String(j["ref"], path + ".ref");
    // A leading slash means a path; the rest is an id with or without its "#", so "#door" and
    // "door" name the same thing.
    Object* o = ref.starts_with('/') ? ByPath(ref, path)
                                     : ById(ref.starts_with('#') ? ref.substr(1) : ref, path);
    if (!j.contains("component")) return o;
    const std::string typeName = String(j["component"], path + ".component");
    const TypeInfo* type = refs_.types().Find(typeName);
    if (!type) Fail(path + ".component", "unknown component type '" + typeName + "'");
    // The id may name a component, in which case the lookup runs on the object that component
    // belongs to. It relies on FindId giving objects and components, never assets, because OwnerOf
    // returns null for those.
    Component* c = OwnerOf(o)->GetComponent(*type);
    if (!c) Fail(path + ".component", "'" + ref + "' has no " + typeName);
    return c;
  }

  std::vector<float> Numbers(const Json& j, size_t least, size_t most, const char* form,
                             const std::string& path) const {
    // Once this test and the one on the elements pass, the result has between `least` and `most`
    // numbers, which lets the callers index it without checks of their own.
    bool ok = j.is_array() && j.size() >= least && j.size() <= most;
    if (ok)
      for (const auto& e : j)
        ok = ok && e.is_number();
    if (!ok) Fail(path, std::string("expects ") + form + ", got " + Shown(j));
    std::vector<float> n;
    for (size_t i = 0; i < j.size(); ++i)
      n.push_back(Float(j[i], path));
    return n;
  }

  void Into(const Json& j, bool* out, const std::string& path) {
    if (!j.is_boolean()) Fail(path, "expects true or false, got " + Shown(j));
    *out = j.get<bool>();
  }
  void Into(const Json& j, int32_t* out, const std::string& path) { *out = Int(j, path); }
  void Into(const Json& j, float* out, const std::string& path) { *out = Float(j, path); }
  void Into(const Json& j, std::string* out, const std::string& path) { *out = String(j, path); }
  void Into(const Json& j, Vector2* out, const std::string& path) {
    auto n = Numbers(j, 2, 2, "[x, y]", path);
    *out = {n[0], n[1]};
  }
  // Applies to each Vector3 field, whatever it is used for, while Vector2 has no such limit.
  // Exactly 100000 still passes. The test comes before the assignment, so a refused vector leaves
  // the field as it was.
  void Into(const Json& j, Vector3* out, const std::string& path) {
    auto n = Numbers(j, 3, 3, "[x, y, z]", path);
    // Positions, sizes and scales past this reach no level, and the navigation bake and physics
    // cannot work with them.
    for (const float v : n)
      if (std::fabs(v) > kMaxSceneCoordinate)
        Fail(path, Shown(j) + " lies beyond what a level can use (each number within " +
                       std::to_string(static_cast<int>(kMaxSceneCoordinate)) + " either way)");
    *out = {n[0], n[1], n[2]};
  }
  // The count of numbers decides the meaning: three are Euler degrees, four are the quaternion
  // itself. The four are normalized, so a hand-written [0, 0, 0, 2] becomes [0, 0, 0, 1].
  void Into(const Json& j, Quaternion* out, const std::string& path) {
    auto n = Numbers(j, 3, 4, "Euler angles [x, y, z] in degrees or [x, y, z, w]", path);
    *out = n.size() == 3 ? Quaternion::Euler(n[0], n[1], n[2])
                         : Quaternion{n[0], n[1], n[2], n[3]}.normalized();
  }
  void Into(const Json& j, Color* out, const std::string& path) {
    static constexpr const char* kForm = "[r, g, b], [r, g, b, a] or \"#RRGGBBAA\"";
    if (!j.is_string()) {
      // Numbers are taken as they stand, with no limit to the range 0 to 1. Three numbers give an
      // alpha of 1.
      auto n = Numbers(j, 3, 4, kForm, path);
      *out = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
      return;
    }
    const std::string s = j.get<std::string>();
    // Seven characters are "#" and three channels, nine add the alpha.
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    for (size_t i = 1; ok && i < s.size(); ++i)
      ok = HexDigit(s[i]) >= 0;
    if (!ok) Fail(path, std::string("expects ") + kForm + ", got " + Shown(j));
    // Channel i sits at characters 1 + 2i and 2 + 2i. In "#FF8000" channel 1 reads "80", which is
    // 128 / 255 or about 0.5; channel 3 would start at character 7, past the end, and so becomes
    // 1.
    auto channel = [&](size_t i) {
      if (1 + 2 * i >= s.size()) return 1.0f;
      return static_cast<float>(HexDigit(s[1 + 2 * i]) * 16 + HexDigit(s[2 + 2 * i])) / 255.0f;
    };
    *out = {channel(0), channel(1), channel(2), channel(3)};
  }
  void Into(const Json& j, const RefField& f, const std::string& path) {
    // Null clears the reference whatever type the field accepts, so it must be handled before
    // Resolve, which would refuse it.
    if (j.is_null()) {
      f.set(f.slot, nullptr);
      return;
    }
    f.set(f.slot, Fit(Resolve(j, path, f.typeName), j, f, path));
  }
  void Into(const Json& j, const ListField& f, const std::string& path) {
    if (!j.is_array()) Fail(path, "expects a list, got " + Shown(j));
    // The list takes the length of the JSON list before elements are asked for, so each index
    // exists and an empty list empties the field.
    f.resize(f.list, j.size());
    for (size_t i = 0; i < j.size(); ++i)
      Read(j[i], f.element(f.list, i), path + "[" + std::to_string(i) + "]");
  }
  void Into(const Json& j, const RecordField& f, const std::string& path) {
    FieldCollector fields;
    // A first visit only gathers the fields to learn the shape of the record; the visit that fills
    // them comes further down.
    f.visit(f.record, fields);
    if (IsCall(fields)) {
      Call(j, fields, path);
      return;
    }
    // A record of a single list (an event and its calls) may be written as the list itself.
    if (j.is_array() && fields.fields.size() == 1 &&
        std::holds_alternative<ListField>(fields.fields[0].second.target)) {
      Read(j, fields.fields[0].second, path);
      return;
    }
    if (!j.is_object()) Fail(path, "expects an object of fields, got " + Shown(j));
    // The added dot makes messages name nested fields, as in "motor.speed". Fields whose key is
    // absent keep their values.
    JsonFieldReader reader(j, refs_, site_, path + ".");
    f.visit(f.record, reader);
    // Has to follow the visit, since it refuses the keys that no visited field has taken.
    reader.Finish();
  }
  void Into(const Json& j, const EnumField& f, const std::string& path) {
    // The number is not compared with the members, so a value that has no name can be read back
    // from the number the writer gives for it.
    if (j.is_number_integer()) {
      f.set(f.slot, Int(j, path));
      return;
    }
    if (!j.is_string()) Fail(path, "expects a member name or a number, got " + Shown(j));
    const std::string name = j.get<std::string>();
    // Gathered during the search so that a failed one can list the choices. If it is still empty
    // afterwards, the enum has no names at all.
    std::string members;
    for (const EnumName& e : f.names) {
      if (e.name == name) {
        f.set(f.slot, e.value);
        return;
      }
      members += (members.empty() ? "" : ", ") + std::string(e.name);
    }
    if (members.empty())
      Fail(path, "expects a number (its members have no names), got " + Shown(j));
    Fail(path, "unknown member '" + name + "' (one of " + members + ")");
  }

  // A control's wired call: {"target": ..., "component": ..., "method": ..., "argument": ...}.
  void Call(const Json& j, const FieldCollector& fields, const std::string& path) {
    if (!j.is_object())
      Fail(path, "expects a call {\"target\": ..., \"method\": ...}, got " + Shown(j));
    // These are the keys of the file form, not the field names of PersistentCall: the single
    // "argument" is later stored in the slot that fits its kind.
    for (const auto& [key, value] : j.items())
      if (key != "target" && key != "component" && key != "method" && key != "argument" &&
          key != "passValue")
        Fail(path + "." + key, "unknown key");
    if (!j.contains("target")) Fail(path + ".target", "is missing");
    if (!j.contains("method")) Fail(path + ".method", "is missing");

    Object* target = Resolve(j["target"], path + ".target", Object::kTypeName);
    if (j.contains("component")) {
      const std::string typeName = String(j["component"], path + ".component");
      const TypeInfo* type = refs_.types().Find(typeName);
      if (!type) Fail(path + ".component", "unknown component type '" + typeName + "'");
      // The target may name the object or one of its components; either way the component is
      // looked up on the owner. An asset has no owner and is refused.
      GameObject* owner = OwnerOf(target);
      if (!owner)
        Fail(path + ".target", "expects a scene object or a component, got " + Shown(j["target"]));
      target = owner->GetComponent(*type);
      if (!target) Fail(path + ".component", Shown(j["target"]) + " has no " + typeName);
    }
    // Needed for calls without "component", where Resolve may have returned an asset.
    if (!dynamic_cast<Component*>(target) && !dynamic_cast<GameObject*>(target))
      Fail(path + ".target", "expects a scene object or a component, got " + Shown(j["target"]));

    const std::string method = String(j["method"], path + ".method");
    std::string parameter;  // the kind of the one parameter, empty for none
    if (auto* c = dynamic_cast<Component*>(target)) {
      // The method is looked up in the type's reflection data, so a wrong name or too many
      // parameters is reported when the file is read, not when the call is made.
      const TypeInfo& type = c->GetType();
      const Method* m = type.FindMethod(method);
      if (!m) Fail(path + ".method", type.name() + " has no method '" + method + "'");
      if (m->arity > 1)
        Fail(path + ".method", type.name() + "." + method + " takes " + std::to_string(m->arity) +
                                   " arguments; a wired call passes at most one");
      if (m->arity == 1) parameter = m->parameterKinds[0];
    } else {
      // Game objects have no method lookup here. Their one method is fixed, and its parameter kind
      // is set by hand below.
      if (method != "SetActive")
        Fail(path + ".method",
             "a scene object offers only SetActive; name the \"component\" "
             "that has '" +
                 method + "'");
      parameter = "bool";
    }

    bool passValue = false;
    if (j.contains("passValue")) {
      if (!j["passValue"].is_boolean())
        Fail(path + ".passValue", "expects true or false, got " + Shown(j["passValue"]));
      passValue = j["passValue"].get<bool>();
    }
    std::string kind;
    if (j.contains("argument")) {
      const Json& arg = j["argument"];
      const std::string argPath = path + ".argument";
      if (passValue) Fail(argPath, "give either an argument or passValue, not both");
      if (parameter.empty()) Fail(argPath, method + " takes no argument");
      // The kind comes from the JSON value, with one exception: a whole number given to a float
      // parameter counts as a float, so 5 will do for 5.0, but 5.0 is refused for an int. Whole
      // numbers are tested before numbers in general, because is_number is true for both. Null,
      // lists and objects all count as "object".
      kind = arg.is_boolean()          ? "bool"
             : arg.is_number_integer() ? (parameter == "float" ? "float" : "int")
             : arg.is_number()         ? "float"
             : arg.is_string()         ? "string"
                                       : "object";
      // An enum parameter takes a whole number, and the stored kind stays "int", so the writer
      // later finds the value in the int slot.
      const bool fits = kind == parameter || (kind == "int" && parameter == "enum");
      if (!fits) Fail(argPath, method + " takes " + Article(parameter) + ", got " + Shown(arg));
      if (kind == "bool") *std::get<bool*>(Named(fields, "boolArgument").target) = arg.get<bool>();
      if (kind == "int")
        *std::get<int32_t*>(Named(fields, "intArgument").target) = Int(arg, argPath);
      if (kind == "float")
        *std::get<float*>(Named(fields, "floatArgument").target) = Float(arg, argPath);
      if (kind == "string")
        *std::get<std::string*>(Named(fields, "stringArgument").target) = arg.get<std::string>();
      if (kind == "object") {
        const RefField slot = std::get<RefField>(Named(fields, "objectArgument").target);
        // Null is stored as it is, since Resolve would refuse it. A list passes the kind test for
        // an object parameter but fails in Resolve.
        slot.set(slot.slot, arg.is_null() ? nullptr : Resolve(arg, argPath, Object::kTypeName));
      }
    } else if (passValue && parameter.empty()) {
      Fail(path + ".passValue", method + " takes no argument");
    } else if (!passValue && !parameter.empty()) {
      Fail(path + ".argument", method + " takes " + Article(parameter) +
                                   "; give an \"argument\" or \"passValue\": true");
    }

    // The checks are all done by now and the argument slot was written after its own, so a refused
    // call leaves the record as it was. Slots of other kinds keep their old content; argumentKind
    // tells which one counts, and it is empty when no argument was given.
    const RefField targetSlot = std::get<RefField>(Named(fields, "target").target);
    targetSlot.set(targetSlot.slot, target);
    *std::get<std::string*>(Named(fields, "method").target) = method;
    *std::get<std::string*>(Named(fields, "argumentKind").target) = kind;
    *std::get<bool*>(Named(fields, "passValue").target) = passValue;
  }

  // Words a parameter kind for messages; kinds not listed get a plain "a", as in "a string".
  static std::string Article(const std::string& kind) {
    if (kind == "int") return "an int";
    if (kind == "enum") return "an enum (as a number)";
    if (kind == "object") return "an object";
    return "a " + kind;
  }

  ReferenceResolver& refs_;
  const ReadSite& site_;
};

}  // namespace

// The way in for outside callers and also for JsonFieldReader::Visit, so nested records pass
// through here once for each field they fill.
void ReadField(const Json& value, const FieldRef& field, const std::string& fieldPath,
               ReferenceResolver& refs, const ReadSite& site) {
  ValueReader(refs, site).Read(value, field, fieldPath);
}

// Keeps references to the JSON object, the resolver and the site, so these must outlive the
// reader; the prefix and the reserved keys are its own copies.
JsonFieldReader::JsonFieldReader(const Json& object, ReferenceResolver& refs, const ReadSite& site,
                                 std::string fieldPrefix, std::vector<std::string> reservedKeys)
    : object_(object),
      refs_(refs),
      site_(site),
      prefix_(std::move(fieldPrefix)),
      reserved_(std::move(reservedKeys)) {}

void JsonFieldReader::Visit(std::string_view name, FieldRef field) {
  const std::string key(name);
  // Keys the file format itself uses (the component's class name, its id) never feed a field.
  for (const auto& r : reserved_)
    if (r == key) return;
  // A key that is absent is no error: the field keeps the value it had, so defaults set beforehand
  // stand.
  auto it = object_.find(key);
  if (it == object_.end()) return;
  // Recorded so that Finish can tell the keys that fed a field from those that nothing asked for.
  used_.insert(key);
  ReadField(*it, field, prefix_ + key, refs_, site_);
}

// Call it after the last Visit; earlier, keys whose fields are still to come would be reported as
// unknown. It goes through the keys in file order and throws at the first one that is neither used
// nor reserved, so a misspelt "sped" is reported instead of silently ignored.
void JsonFieldReader::Finish() const {
  for (const auto& [key, value] : object_.items()) {
    if (used_.contains(key)) continue;
    bool reserved = false;
    for (const auto& r : reserved_)
      reserved = reserved || r == key;
    if (!reserved) FailAt(site_, prefix_ + key, "unknown field");
  }
}

}  // namespace engine
