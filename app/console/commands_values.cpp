// Reading, writing and calling: get, set, call, fields, methods, list.

#include <algorithm>
#include <cctype>
#include <set>

#include "app/console/engine_fields.h"
#include "app/console/session.h"
#include "engine/core/transform.h"

namespace console {

using engine::Value;

namespace {

// The script's word, typed like the value it replaces; a word that does not fit is passed on as
// a text, for the setter to accept (a layer by name) or refuse with its own message.
Value Like(const Value& current, const Token& token) {
  // Quoting is the script's way to force a text: over a current int of 5, the word 7 becomes the
  // int 7, while "7" in quotes stays a string. A current value of another alternative, such as a
  // string or an object, also gets the word unchanged.
  const std::string& text = token.text;
  if (!token.quoted) {
    if (std::holds_alternative<bool>(current))
      if (auto b = ParseBool(text)) return *b;
    if (std::holds_alternative<int32_t>(current))
      if (auto i = ParseInt(text)) return *i;
    if (std::holds_alternative<float>(current))
      if (auto f = ParseFloat(text)) return *f;
    if (std::holds_alternative<engine::Vector3>(current))
      if (auto v = ParseVector3(text)) return *v;
  }
  return text;
}

std::string Members(std::span<const engine::EnumName> names) {
  std::vector<std::string> list;
  for (const engine::EnumName& n : names)
    list.emplace_back(n.name);
  return JoinNames(list, 20);
}

// Tells a plain value from a REF before anything is resolved. The words for a bool count too, so
// true written to a handle field goes to the object's plain value instead of being looked up as a
// name.
bool Numeric(const Token& token) {
  return !token.quoted && (ParseFloat(token.text) || ParseBool(token.text));
}

// A template because instance and class-wide operations are separate types that both carry
// parameterKinds. Kinds of int and string give "int, string"; no parameters give an empty string.
template <class Operation>
std::string KindsOf(const Operation& method) {
  std::string out;
  for (size_t i = 0; i < method.parameterKinds.size(); ++i)
    out += (i ? ", " : "") + method.parameterKinds[i];
  return out;
}

// Admits one bare identifier, so a target holding a slash, colon or dot goes straight to REF
// resolution in Call. The casts to unsigned char are needed because the ctype functions have
// undefined behaviour for negative char values.
bool IsClassName(std::string_view text) {
  if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_'))
    return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// Takes only fields that are enumerations themselves; those inside lists or records are not
// searched.
void CollectEnums(const engine::FieldRef& field,
                  std::vector<std::span<const engine::EnumName>>& out) {
  if (auto* e = std::get_if<engine::EnumField>(&field.target)) out.push_back(e->names);
}

}  // namespace

// Writes one script word to a resolved place. Objects and engine-held values go through Like and
// their setter, which has the last word on the type. Field slots are written by Writer below,
// which parses by the slot's own type and throws before it touches the slot if the word does not
// fit.
void Session::Assign(const Place& place, const Token& value) const {
  const std::string& what = place.text;
  const std::string& text = value.text;
  switch (place.kind) {
    case Place::Kind::Object: {
      // The handle is read again here because a place can name an object that is null or has gone.
      engine::Object* object = place.object.get();
      if (!object) throw ScriptError(what + " is null or no longer exists");
      // An object written as a whole takes its plain value: a text its string, an object its
      // active flag.
      auto plain = PlainPseudo(*object);
      if (!plain || !plain->set)
        throw ScriptError(what + " is " + PathOf(*object) +
                          "; set one of its fields instead (fields " + what + " lists them)");
      plain->set(Like(plain->get(), value));
      return;
    }
    case Place::Kind::Pseudo:
      if (!place.pseudo.set) throw ScriptError(what + " is read-only");
      place.pseudo.set(Like(place.pseudo.get(), value));
      return;
    case Place::Kind::Field:
      break;
  }

  // Builds the error without throwing it, so each writer keeps a visible throw. The word is shown
  // as the script wrote it, with quotes if it had them, which tells a refused "5" from a 5.
  auto bad = [&](const std::string& wanted) {
    return ScriptError(what + " is " + wanted + ", so it cannot take " +
                       (value.quoted ? Quote(text) : text));
  };
  // One overload for each kind of slot a field can have; std::visit picks it. Pointer slots are
  // overwritten in place, while enumerations and handles go through the field's own set function.
  // A new alternative in the field's target type needs an overload here or the visit does not
  // compile.
  struct Writer {
    const Session& session;
    const Token& value;
    const std::string& what;
    const std::function<ScriptError(const std::string&)>& bad;

    void operator()(bool* b) const {
      // A quoted word is a text, so it never fits a bool, int or float slot, even when its
      // characters would parse.
      auto v = value.quoted ? std::nullopt : ParseBool(value.text);
      if (!v) throw bad("a bool (true or false)");
      *b = *v;
    }
    void operator()(int32_t* i) const {
      auto v = value.quoted ? std::nullopt : ParseInt(value.text);
      if (!v) throw bad("an int");
      *i = *v;
    }
    void operator()(float* f) const {
      auto v = value.quoted ? std::nullopt : ParseFloat(value.text);
      if (!v) throw bad("a float");
      *f = *v;
    }
    void operator()(std::string* s) const { *s = value.text; }
    void operator()(engine::Vector2* v) const {
      // Vectors, rotations and colours do not look at the quoted flag, so their numbers may also
      // stand in quotes.
      auto n = ParseNumbers(value.text, 2);
      if (!n) throw bad("a vector (x,y)");
      *v = {(*n)[0], (*n)[1]};
    }
    void operator()(engine::Vector3* v) const {
      auto n = ParseVector3(value.text);
      if (!n) throw bad("a vector (x,y,z)");
      *v = *n;
    }
    void operator()(engine::Quaternion* q) const {
      // Four numbers are taken as x,y,z,w and normalized, so a script need not give a unit
      // quaternion. Three are Euler angles: 0,90,0 is a quarter turn about y.
      if (auto n = ParseNumbers(value.text, 4)) {
        *q = engine::Quaternion{(*n)[0], (*n)[1], (*n)[2], (*n)[3]}.normalized();
      } else if (auto e = ParseVector3(value.text)) {
        *q = engine::Quaternion::Euler(*e);
      } else {
        throw bad("a rotation (Euler angles x,y,z in degrees, or x,y,z,w)");
      }
    }
    // With three numbers the slot keeps the alpha it had: 1,0,0 written over 0,0,1,0.5 gives
    // 1,0,0,0.5.
    void operator()(engine::Color* c) const {
      if (auto n = ParseNumbers(value.text, 4))
        *c = {(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
      else if (auto m = ParseNumbers(value.text, 3))
        *c = {(*m)[0], (*m)[1], (*m)[2], c->a};
      else
        throw bad("a colour (r,g,b or r,g,b,a)");
    }
    void operator()(const engine::EnumField& e) const {
      // Names are tried before numbers. A number is passed on without being compared with the
      // members, so a value that has no name can still be set.
      for (const engine::EnumName& n : e.names)
        if (n.name == value.text) {
          e.set(e.slot, n.value);
          return;
        }
      if (auto i = ParseInt(value.text)) {
        e.set(e.slot, *i);
        return;
      }
      throw ScriptError(what + " takes a member of its enumeration (" + Members(e.names) +
                        ") or a number, not " + value.text);
    }
    void operator()(const engine::RefField& ref) const {
      // Only the bare word null clears the handle; "null" in quotes is a text and goes on to the
      // plain value.
      if (!value.quoted && value.text == "null") {
        ref.set(ref.slot, nullptr);
        return;
      }
      // This must come before Resolve, which would take the word for a REF. The handle itself
      // stays as it is: a text written to a field that refers to a label changes the label's
      // string, not which label the field refers to.
      if (value.quoted || Numeric(value)) {
        // A text or number goes to the plain value of the object the handle names.
        engine::Object* current = ref.get(ref.slot);
        auto plain = current ? PlainPseudo(*current) : std::nullopt;
        // An empty handle has no object to pass the value to, so it ends in the same error as an
        // object without a settable plain value.
        if (!plain || !plain->set)
          throw ScriptError(what + " is a reference to a " + ref.typeName + "; give a REF or null");
        plain->set(Like(plain->get(), value));
        return;
      }
      Place target = session.Resolve(value);
      engine::Object* object = ObjectOf(target);
      // Copying from a handle that is empty now is allowed and clears this one; a REF that can
      // never name an object is an error.
      if (!object) {
        if (!NamesObject(target)) throw ScriptError(value.text + " does not name an object");
        ref.set(ref.slot, nullptr);
        return;
      }
      // An object of the wrong type is not refused at once: AdaptObject may find an acceptable one
      // that goes with it, and that one is then stored in its place. Null means there was none.
      if (!ref.accepts(object)) object = engine::AdaptObject(object, ref.accepts);
      if (!object)
        throw ScriptError(what + " takes a " + ref.typeName + "; " + value.text +
                          " is not one and carries none");
      ref.set(ref.slot, object);
    }
    void operator()(const engine::ListField&) const {
      throw ScriptError(what + " is a list; set its elements (" + what + ".0) or its length (" +
                        what + ".count)");
    }
    void operator()(const engine::RecordField&) const {
      throw ScriptError(what + " is a record; set its fields one by one (fields " + what +
                        " lists them)");
    }
  };
  // Writer holds only a reference to the function, so the wrapper is kept in a local that outlives
  // the visit.
  std::function<ScriptError(const std::string&)> badFn = bad;
  std::visit(Writer{*this, value, what, badFn}, place.field.target);
}

// Looks first at the enumerations among the target's own fields, then in the registry of the
// options. A null target, as in class-wide calls, leaves only the registry.
std::optional<int32_t> Session::EnumMember(std::string_view name, engine::Component* target) const {
  std::vector<std::span<const engine::EnumName>> enums;
  engine::FieldCollector fields;
  if (target) target->Fields(fields);
  for (auto& [fieldName, field] : fields.fields)
    CollectEnums(field, enums);
  // Values are collected, not matches: two enumerations that both have Walking as 1 still agree on
  // 1. If one says 1 and the other 3, the fields decide nothing and the registry is asked.
  std::set<int32_t> values;
  for (const auto& names : enums)
    for (const engine::EnumName& n : names)
      if (n.name == name) values.insert(n.value);
  if (values.size() == 1) return *values.begin();
  return options_.enums.Find(name);
}

// Shared by instance and class-wide calls, which differ only in the target and in what invoke
// does. args[0] is the operation's own word, so args must not be empty and argument i of the
// operation is args[i + 1].
template <class Operation, class Invoke>
void Session::CallOperation(const Args& args, const std::string& name, const Operation& method,
                            engine::Component* target, Invoke invoke) {
  // For "call GameManager.EnemyKill 3" args holds two words, so one argument is compared with the
  // arity.
  if (args.size() - 1 != method.arity)
    throw ScriptError(name + " takes " + std::to_string(method.arity) + " argument" +
                      (method.arity == 1 ? "" : "s") +
                      (method.arity ? " (" + KindsOf(method) + ")" : "") + ", got " +
                      std::to_string(args.size() - 1));
  // Every argument is converted before the operation runs, so a bad last argument means that
  // nothing was called.
  std::vector<Value> values;
  for (size_t i = 0; i < method.arity; ++i)
    values.push_back(Argument(args[i + 1], method.parameterKinds[i], target,
                              name + ": argument " + std::to_string(i + 1)));
  Value returned;
  try {
    returned = invoke(values);
  } catch (const engine::BadCall& ex) {
    // BadCall already carries a complete message; other exceptions get the operation's name in
    // front. Both become script errors, and result_ keeps its earlier value because it is assigned
    // only after the call returns.
    throw ScriptError(ex.what());
  } catch (const std::exception& ex) {
    throw ScriptError(name + " failed: " + ex.what());
  }
  // An operation that returns nothing still replaces the stored result with an empty one, but
  // prints no line.
  result_ = returned;
  if (!std::holds_alternative<std::monostate>(returned))
    out_ << JoinTokens(args, 0) << " = " << Format(ReadValue(returned)) << "\n";
}

// Converts by the declared kind, with no guessing from the word: for a string parameter a bare 12
// is the text "12". A word that does not parse, or a kind not listed here, falls through to the
// common error at the end.
Value Session::Argument(const Token& token, const std::string& kind, engine::Component* target,
                        const std::string& what) const {
  const std::string& text = token.text;
  auto bad = [&] {
    return ScriptError(what + " should be " + kind + ", not " +
                       (token.quoted ? Quote(text) : text));
  };
  if (kind == "string") return text;
  if (kind == "object") {
    if (!token.quoted && text == "null") return engine::Ref<engine::Object>();
    // Texts and numbers are refused before Resolve, so the message names the expected kind instead
    // of reporting a failed lookup.
    if (token.quoted || Numeric(token)) throw bad();
    Place place = Resolve(token);
    engine::Object* object = ObjectOf(place);
    // A handle field that is empty passes as a null argument; only a place that names no object is
    // an error.
    if (!object && !NamesObject(place))
      throw ScriptError(what + ": " + text + " does not name an object");
    return engine::Ref<engine::Object>(object);
  }
  if (token.quoted) throw bad();
  if (kind == "bool") {
    if (auto b = ParseBool(text)) return *b;
  } else if (kind == "int") {
    if (auto i = ParseInt(text)) return *i;
  } else if (kind == "float") {
    if (auto f = ParseFloat(text)) return *f;
  } else if (kind == "vector") {
    if (auto v = ParseVector3(text)) return *v;
  } else if (kind == "enum") {
    // The number is tried first and is not compared with any member list, so values without a name
    // can be passed.
    if (auto i = ParseInt(text)) return *i;
    if (auto member = EnumMember(text, target)) return *member;
    throw ScriptError(what + " should be a member of an enumeration; \"" + text +
                      "\" is not one the console knows (write its number, or Enum.Member for "
                      "enumerations registered with the console)");
  }
  throw bad();
}

void Session::Get(const Args& args) {
  Arity(args, 1, 1, "get REF");
  // The whole value is formatted before anything is printed, so a REF that fails leaves no
  // half-written line.
  const std::string value = Format(Read(Resolve(args[0])));
  out_ << args[0].text << " = " << value << "\n";
}

void Session::Set(const Args& args) {
  // Checked ahead of the general arity test because surplus words usually come from a text without
  // quotes, and this message says how to write it.
  if (args.size() > 2)
    throw ScriptError("set takes one value; put a text with spaces in \"quotes\"");
  Arity(args, 2, 2, "set REF VALUE");
  Assign(Resolve(args[0]), args[1]);
}

// Splits the word into target and operation, then tries a class-wide operation, then an object. On
// an object the lookup ends in one of three ways: SetActive handled on the spot, a method with the
// component that has it, or an error listing what can be called.
void Session::Call(const Args& args) {
  if (args.empty()) throw ScriptError("usage: call TARGET.Operation [ARG ...]");
  const std::string& callText = args[0].text;
  // The last dot separates the operation, so the target may hold dots itself: A.b.Run calls Run on
  // what A.b names. A dot at either end would leave one half empty.
  const size_t dot = callText.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == callText.size())
    throw ScriptError("call needs TARGET.Operation, such as GameManager.EnemyKill");
  const std::string operation = callText.substr(dot + 1);
  const std::string targetText = callText.substr(0, dot);
  // A bare name may be a class or something the resolver knows. The class wins only if it has this
  // class-wide operation; otherwise the same text is resolved as a REF.
  if (IsClassName(targetText) && CallClassWide(args, targetText, operation)) return;
  const Place place = resolver().Resolve(std::string_view(callText).substr(0, dot));
  engine::Object* object = ObjectOf(place);
  if (!object) throw ScriptError(place.text + " is null or names no object");

  engine::Component* component = dynamic_cast<engine::Component*>(object);
  auto* go = dynamic_cast<engine::GameObject*>(object);
  const engine::Method* method = nullptr;
  if (component) {
    method = component->GetType().FindMethod(operation);
  } else if (go) {
    // SetActive belongs to the scene object and is in no component's type information, so it is
    // handled before the components are searched and returns early.
    if (operation == "SetActive") {
      Arity(args, 2, 2, "call /Path.SetActive true|false");
      auto active = ParseBool(args[1].text);
      if (!active) throw ScriptError("SetActive takes true or false, not " + args[1].text);
      go->SetActive(*active);
      result_ = {};
      return;
    }
    // The first component in the object's order that has the operation is called; later ones with
    // the same name are not reached. The assignment in the condition leaves method null when none
    // matches.
    for (const auto& c : go->components())
      if ((method = c->GetType().FindMethod(operation))) {
        component = c.get();
        break;
      }
  } else {
    throw ScriptError(place.text + " is " + PathOf(*object) + ", which has no operations");
  }
  // Here component is set only if the target was a component itself. If it is null the target was
  // a scene object, so go can be dereferenced.
  if (!method) {
    std::vector<std::string> names;
    if (component) {
      for (const engine::Method* m : component->GetType().Methods())
        names.push_back(m->name);
    } else {
      for (const auto& c : go->components())
        for (const engine::Method* m : c->GetType().Methods())
          names.push_back(m->name);
      // Added by hand since no component lists it, so that the suggestion for a misspelt name can
      // find it.
      names.push_back("SetActive");
    }
    const std::string owner = component ? component->GetType().name() : go->path();
    throw ScriptError(owner + " has no operation \"" + operation + "\" (operations: " +
                      JoinNames(names, 20) + ")" + DidYouMean(operation, names));
  }
  // The lambda captures locals by reference, which holds because CallOperation runs it before
  // returning.
  CallOperation(args, component->GetType().name() + "." + method->name, *method, component,
                [&](const std::vector<Value>& values) { return method->call(*component, values); });
}

// Returns false when the class or the operation is unknown, so that Call can go on to resolve the
// text as a REF. Once the operation is found, errors are thrown and there is no falling back.
bool Session::CallClassWide(const Args& args, const std::string& className,
                            const std::string& operation) {
  const engine::TypeInfo* type = resolver().FindType(className);
  const engine::ClassMethod* method = type ? type->FindClassMethod(operation) : nullptr;
  if (!method) return false;
  CallOperation(args, className + "." + method->name, *method, nullptr,
                [&](const std::vector<Value>& values) { return method->call(engine_, values); });
  return true;
}

// A record field lists its own members, a scene object its engine-held values and components, and
// a component its engine-held values followed by its fields. A handle field is followed to its
// object first. Records and components share the closing loop over the collected fields.
void Session::Fields(const Args& args) {
  Arity(args, 1, 1, "fields REF");
  const Place place = Resolve(args[0]);
  engine::FieldCollector fields;
  if (place.kind == Place::Kind::Field &&
      std::holds_alternative<engine::RecordField>(place.field.target)) {
    auto& record = std::get<engine::RecordField>(place.field.target);
    record.visit(record.record, fields);
    out_ << place.text << ":\n";
  } else {
    engine::Object* object = ObjectOf(place);
    if (auto* go = dynamic_cast<engine::GameObject*>(object)) {
      out_ << go->path() << ":\n";
      for (const std::string& name : ObjectPseudoNames(*go)) {
        // Children are shown as a count instead of being read and formatted like the other names.
        if (name == "children") {
          out_ << "  children = " << go->transform().childCount() << "\n";
          continue;
        }
        // The lookup result is dereferenced unchecked, so each name ObjectPseudoNames returns,
        // apart from children, must be one ObjectPseudo finds. The component loop below relies on
        // the same pairing.
        out_ << "  " << name << " = " << Format(ReadValue(ObjectPseudo(*go, name)->get())) << "\n";
      }
      std::vector<std::string> components;
      for (const auto& c : go->components())
        components.push_back(c->GetType().name());
      out_ << "  components: " << JoinNames(components, 50) << "\n";
      return;
    }
    auto* c = dynamic_cast<engine::Component*>(object);
    if (!c) throw ScriptError(args[0].text + " is not a component, record or scene object");
    c->Fields(fields);
    out_ << PathOf(*c) << ":\n";
    for (const std::string& name : ComponentPseudoNames(*c))
      out_ << "  " << name << " = " << Format(ReadValue(ComponentPseudo(*c, name)->get())) << "\n";
  }
  for (auto& [name, field] : fields.fields)
    out_ << "  " << name << " = " << Format(ReadField(field)) << "\n";
}

// Gathers one component or all those of a scene object. A null object fails both casts and ends in
// the error about an empty list.
void Session::Methods(const Args& args) {
  Arity(args, 1, 1, "methods TARGET");
  engine::Object* object = ObjectOf(Resolve(args[0]));
  std::vector<engine::Component*> components;
  if (auto* c = dynamic_cast<engine::Component*>(object)) components.push_back(c);
  if (auto* go = dynamic_cast<engine::GameObject*>(object))
    for (const auto& c : go->components())
      components.push_back(c.get());
  if (components.empty()) throw ScriptError(args[0].text + " is not a component or scene object");
  for (engine::Component* c : components) {
    const auto methods = c->GetType().Methods();
    // Among several components, those without operations are left out to keep the listing short; a
    // component asked for alone still gets its heading and a note.
    if (methods.empty() && components.size() > 1) continue;
    out_ << PathOf(*c) << ":\n";
    if (methods.empty()) out_ << "  (no operations)\n";
    for (const engine::Method* m : methods)
      out_ << "  " << m->name << "(" << KindsOf(*m) << ")\n";
    for (const engine::ClassMethod* m : c->GetType().ClassMethods())
      out_ << "  " << m->name << "(" << KindsOf(*m) << "), class-wide\n";
  }
}

namespace {

// Prints parents before their children, two spaces deeper per level: depth 2 starts after four
// spaces. The caller supplies the label so that the top line can show a full path and the lines
// below it only names.
void PrintTree(std::ostream& out, const engine::GameObject& object, int depth,
               const std::string& label) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << label;
  // This is the object's own flag; a child that is off only because of its parent carries no mark.
  if (!object.activeSelf()) out << " (inactive)";
  std::string components;
  for (const auto& c : object.components()) {
    // The Transform is left out because the indentation already shows what it would tell.
    if (dynamic_cast<const engine::Transform*>(c.get())) continue;
    components += (components.empty() ? "" : ", ") + c->GetType().name();
    if (!c->enabled()) components += " (disabled)";
  }
  if (!components.empty()) out << " [" << components << "]";
  out << "\n";
  for (const engine::Transform* child : object.transform().children())
    PrintTree(out, child->gameObject(), depth + 1, child->gameObject().name());
}

}  // namespace

void Session::List(const Args& args) {
  Arity(args, 0, 1, "list [REF]");
  if (!args.empty()) {
    engine::GameObject& root = ResolveObject(args[0]);
    PrintTree(out_, root, 0, root.path());
    return;
  }
  for (engine::Scene* scene : engine_.scenes().loadedScenes()) {
    const auto roots = scene->GetRootGameObjects();
    // Empty scenes are skipped, except the active one, so a listing still shows which scene is
    // active when it holds nothing.
    if (roots.empty() && scene != &engine_.scenes().GetActiveScene()) continue;
    out_ << "scene " << Quote(scene->name());
    // A negative index is not printed; zero is a valid index and is.
    if (scene->buildIndex() >= 0) out_ << " (build index " << scene->buildIndex() << ")";
    out_ << "\n";
    for (const engine::GameObject* root : roots)
      PrintTree(out_, *root, 1, root->name());
  }
}

}  // namespace console
